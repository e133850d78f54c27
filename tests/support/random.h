#pragma once

#include <random>

namespace flenvik::test {

/// Seeded numbers that are the same with every standard library, which its distributions are not.
class Random {
 public:
  explicit Random(unsigned seed) : engine(seed) {}

  double between(double low, double high) {
    return low + (high - low) * static_cast<double>(engine()) / std::mt19937::max();
  }

 private:
  std::mt19937 engine;
};

}  // namespace flenvik::test

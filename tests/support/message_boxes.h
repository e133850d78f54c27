#pragma once

#include <string>
#include <vector>

namespace flenvik::test {

struct ShownMessage {
  std::string text;
  std::string caption;
  unsigned style = 0;
};

/// The message boxes shown since the last call. Only in native programs, where a box is recorded
/// and answered with OK.
std::vector<ShownMessage> takeMessageBoxes();

}  // namespace flenvik::test

// Writes the sample parts, from the tests' shapes, into the folder that it is given. With shape
// names after the folder, writes those shapes instead, each to its name with dashes for spaces.

#include <algorithm>
#include <iostream>
#include <string>

#include "support/shapes.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: make_samples FOLDER [SHAPE...]\n";
    return 2;
  }
  const std::string folder = argv[1];
  if (argc > 2) {
    for (int k = 2; k < argc; ++k) {
      std::string file = argv[k];
      std::ranges::replace(file, ' ', '-');
      standin::writeStepFile(*flenvik::test::makeShape(argv[k]), folder + "/" + file + ".step");
    }
    return 0;
  }
  constexpr std::pair<const char*, const char*> kSamples[] = {
      {"cone", "frustum"},      {"tube", "tube with hole"}, {"dome", "sphere panel in two"},
      {"mitre", "mitred tube"}, {"duct", "bent sheet"},     {"panels", "sphere panels with gap"},
  };
  for (const auto& [file, shape] : kSamples) {
    standin::writeStepFile(*flenvik::test::makeShape(shape), folder + "/" + file + ".step");
  }
}

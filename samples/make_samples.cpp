// Writes the sample parts, from the tests' shapes, into the folder that it is given.

#include <iostream>

#include "support/shapes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_samples FOLDER\n";
    return 2;
  }
  constexpr std::pair<const char*, const char*> kSamples[] = {
      {"cone", "frustum"},      {"tube", "tube with hole"}, {"dome", "sphere panel in two"},
      {"mitre", "mitred tube"}, {"duct", "bent sheet"},     {"panels", "sphere panels with gap"},
  };
  for (const auto& [file, shape] : kSamples) {
    standin::writeStepFile(*flenvik::test::makeShape(shape),
                           std::string(argv[1]) + "/" + file + ".step");
  }
}

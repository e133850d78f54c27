// The benchmark's entry. With --part, counts the cells that the grid engine makes on a STEP part
// instead, and with -o also draws the pattern natively, as the tests do:
//     flenvik_bench --part PART.step --faces 1,2|all [--steps N] [-o OUT.svg]
// The request is the one that the stand-in host makes by default: the first face picked at its
// middle, the first edge that two faces share as the direction.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "faceunfold/unfold_command.h"
#include "geometry/host_watch.h"
#include "gridunfold/grid_unfolder.h"
#include "standin/document/svg.h"
#include "standin/geometry/step_file.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

int number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) throw std::invalid_argument("");
  return value;
}

FaceNumbers faceNumbers(std::string_view text) {
  FaceNumbers faces;
  if (text == "all") return faces;
  for (size_t start = 0; start <= text.size();) {
    const size_t comma = std::min(text.find(',', start), text.size());
    faces.push_back(number(text.substr(start, comma - start)));
    start = comma + 1;
  }
  return faces;
}

int countCells(const char* part, const FaceNumbers& faces, int steps) {
  TestHost host(standin::readStepFile(part));
  UnfoldOptions options = host.options(steps, faces);
  const UnfoldSelection selection = host.selection(faces);
  const HostWatch watch;
  GridUnfolder engine(host.app, selection, options);
  if (selection.faces.size() < 2 || !engine.createBasicPoints()) {
    std::puts("cells: none, the grid engine drew nothing");
    return 1;
  }
  std::printf("cells: %lld\n", static_cast<long long>(engine.cellCount()));
  return 0;
}

int drawPattern(const char* part, const FaceNumbers& faces, int steps, const char* svg) {
  TestHost host(standin::readStepFile(part));
  UnfoldOptions options = host.options(steps, faces);
  if (!unfoldSurfaces(host.app, host.selection(faces), options) || host.sketchCount() == 0 ||
      !standin::writeSvg(host.sketch(), svg)) {
    std::puts("no pattern was drawn");
    return 1;
  }
  std::printf("native pattern: %s\n", svg);
  return 0;
}

}  // namespace
}  // namespace flenvik::test

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--part") == 0) {
    using namespace flenvik::test;
    try {
      const char* svg = nullptr;
      if (argc >= 3 && std::strcmp(argv[argc - 2], "-o") == 0) {
        svg = argv[argc - 1];
        argc -= 2;
      }
      if (argc != 5 && argc != 7) throw std::invalid_argument("");
      if (std::strcmp(argv[3], "--faces") != 0) throw std::invalid_argument("");
      if (argc == 7 && std::strcmp(argv[5], "--steps") != 0) throw std::invalid_argument("");
      const int steps = argc == 7 ? number(argv[6]) : 100;
      const FaceNumbers faces = faceNumbers(argv[4]);
      const int counted = countCells(argv[2], faces, steps);
      return svg ? drawPattern(argv[2], faces, steps, svg) : counted;
    } catch (const std::invalid_argument&) {
      std::fputs("usage: flenvik_bench --part PART.step --faces 1,2|all [--steps N] [-o OUT.svg]\n",
                 stderr);
      return 2;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

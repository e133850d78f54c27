#include "gapunfold/surface_dump.h"

#include <filesystem>
#include <fstream>

namespace flenvik {
namespace {

constexpr const char* kFolder = R"(c:\tmp\vestrand)";
constexpr const char* kFileName = "nurbsPnts.txt";
constexpr int kSteps = 100;

}  // namespace

void dumpSurfaceGrid(const ON_NurbsSurface& surface) {
  // Joined as a path, so that the folder is a folder on every system and not part of a file name.
  std::ofstream file(std::filesystem::path(kFolder) / kFileName);
  if (file) writeSurfaceGrid(file, surface);
}

void writeSurfaceGrid(std::ostream& out, const ON_NurbsSurface& surface) {
  for (int i = 0; i <= kSteps; ++i) {
    const double u = surface.Domain(0).ParameterAt(static_cast<double>(i) / kSteps);
    for (int j = 0; j <= kSteps; ++j) {
      const double v = surface.Domain(1).ParameterAt(static_cast<double>(j) / kSteps);
      writePoint(out, surface.PointAt(u, v)) << '\n';
    }
  }
}

std::ostream& writePoint(std::ostream& out, const ON_3dPoint& point) {
  return out << point.x << ',' << point.y << ',' << point.z;
}

}  // namespace flenvik

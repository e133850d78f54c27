/*
 * Draws a sketch as an SVG page in millimetres. The extent fixes the page size, margin and stroke
 * width; then each spline, projected into the same plane as the extent, becomes one path of cubic
 * segments. `writeSvg` puts the finished text into a file.
 */
#include "standin/document/svg.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace standin {
namespace {

// As shares of the pattern's longer side.
constexpr double kMargin = 0.02;
constexpr double kStrokeWidth = 0.0015;

/// In millimetres: an empty sketch still gets a page.
constexpr double kSmallestSide = 0.1;

// Fixed notation with this many places resolves 0.00001 mm and avoids exponents.
constexpr int kDecimals = 5;

// Enough for text between tags. Quotes stay as they are, so the result does not suit an attribute
// value.
std::string escaped(const std::string& text) {
  std::string result;
  for (const char c : text) {
    switch (c) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      default: result += c;
    }
  }
  return result;
}

/// The page's y runs down from `topLeft`, so that the pattern is not mirrored.
void writePath(std::ostream& out, const Polyline& points, const Point& topLeft) {
  // A point at y = 30 under a top edge of 52 is written as 22. The points must not be empty, as
  // the path begins at the first.
  const auto write = [&](const char* command, const Point& point) {
    out << command << point.x - topLeft.x << ' ' << topLeft.y - point.y;
  };
  const std::vector<Bezier> segments = splineThrough(points);
  write("<path d=\"M ", points.front());
  // One segment is a straight line, and none means that all points coincide. Both are written as a
  // line, which for coinciding points shows as a dot thanks to the round caps.
  if (segments.size() < 2) {
    write(" L ", points.back());
  } else {
    // The first control point is left out, because a C command starts where the path has got to.
    for (const Bezier& segment : segments) {
      write(" C ", segment[1]);
      write(" ", segment[2]);
      write(" ", segment[3]);
    }
  }
  out << "\"/>\n";
}

}  // namespace

std::string toSvg(const Sketch& sketch) {
  const Extent extent = extentOf(sketch);
  // A pattern of 100 by 50 mm has side 100 and margin 2, which gives a page of 104 by 54 mm and a
  // stroke of 0.15 mm.
  const double side = std::max({extent.width(), extent.height(), kSmallestSide});
  const double margin = kMargin * side;
  const double width = extent.width() + 2 * margin;
  const double height = extent.height() + 2 * margin;

  std::ostringstream out;
  // The global locale might write a decimal comma, which would break the numbers in the paths.
  out.imbue(std::locale::classic());
  out << std::fixed << std::setprecision(kDecimals);
  out << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << width << R"(mm" height=")"
      << height << R"(mm" viewBox="0 0 )" << width << ' ' << height << "\">\n";
  out << "<title>" << escaped(sketch.name) << "</title>\n";
  out << R"(<rect width=")" << width << R"(" height=")" << height << "\" fill=\"white\"/>\n";
  out << R"(<g fill="none" stroke="black" stroke-linecap="round" stroke-width=")"
      << kStrokeWidth * side << "\">\n";
  for (const Polyline& spline : inOwnPlane(sketch)) {
    if (!spline.empty()) writePath(out, spline, {extent.low.x - margin, extent.high.y + margin});
  }
  out << "</g>\n</svg>\n";
  return out.str();
}

bool writeSvg(const Sketch& sketch, const std::string& path) {
  std::ofstream file(path, std::ios::binary);
  file << toSvg(sketch);
  // Closing flushes the buffer, so an error that shows up only then still counts in the result.
  file.close();
  return !file.fail();
}

}  // namespace standin

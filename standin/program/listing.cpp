/*
 * Prints two tables to standard output, faces first and then edges, each row led by the number by
 * which the commands pick that thing. The numbers run from 1 without gaps, so an edge that cannot
 * be picked still gets a line.
 */
#include "standin/program/listing.h"

#include <cmath>
#include <cstdio>

namespace standin {
namespace {

std::string commaList(const std::vector<int>& numbers) {
  std::string text;
  for (const int number : numbers) text += (text.empty() ? "" : ",") + std::to_string(number);
  return text;
}

// In the form that --at takes.
std::string positionText(const Point& point) {
  // Rounds to a thousandth of a millimetre. -0.0004 becomes -0 and, with 0.0 added, 0.
  const auto rounded = [](double x) { return std::round(x * 1000) / 1000 + 0.0; };  // Never -0.
  char text[128];
  std::snprintf(text, sizeof text, "%.12g,%.12g,%.12g", rounded(point.x), rounded(point.y),
                rounded(point.z));
  return text;
}

// The column widths must match those in printRow.
void printHeading(const char* thing, const char* size, const char* neighbours) {
  std::printf("%4s  %-14s %14s  %-30s %s\n", thing, "kind", size, "middle (x,y,z)", neighbours);
}

void printRow(int number, const std::string& kind, double size, const Point& middle,
              const std::vector<int>& neighbours) {
  std::printf("%4d  %-14s %14.3f  %-30s %s\n", number, kind.c_str(), size,
              positionText(middle).c_str(), commaList(neighbours).c_str());
}

}  // namespace

void printListing(const Part& part) {
  printHeading("face", "area (mm2)", "edges");
  for (int number = 1; number <= part.faceCount(); ++number) {
    const FaceSummary face = part.describeFace(number);
    printRow(number, face.kind, face.area, face.middle, face.edges);
  }

  std::printf("\n");
  printHeading("edge", "length (mm)", "faces");
  for (int number = 1; number <= part.edgeCount(); ++number) {
    if (const auto edge = part.describeEdge(number)) {
      // Full circles and arcs share the kind "circle", so the open ones are marked here.
      const bool openArc = edge->kind == "circle" && !edge->closed;
      printRow(number, openArc ? "circle (arc)" : edge->kind, edge->length, edge->middle,
               edge->faces);
    } else {
      std::printf("%4d  a seam or a point: it cannot be picked\n", number);
    }
  }
}

}  // namespace standin

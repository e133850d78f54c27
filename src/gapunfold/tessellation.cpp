#include "gapunfold/tessellation.h"

#include <algorithm>

#include "geometry/host_tessellation.h"

namespace flenvik {
namespace {

std::unique_ptr<SheetMetalSurface> pieceOf(const TrianglePoints& triangle) {
  const auto& [a, b, c] = triangle;
  auto piece = std::make_unique<SheetMetal_Planar>();
  piece->pieceBox = boxOfTriangle(a, b, c);
  piece->triangles.emplace_back(a, b, c);
  return piece;
}

}  // namespace

Tessellation tessellateFaces(const FaceList& faces) {
  Tessellation mesh;
  for (const auto& face : faces) {
    auto& triangles = mesh.faceTriangles.emplace_back();
    if (face) triangles = hostTrianglesOf(*face);
    for (const TrianglePoints& triangle : triangles) mesh.pieces.push_back(pieceOf(triangle));
  }
  return mesh;
}

}  // namespace flenvik

/*
 * Fetches the triangles the host shows for a face as one flat array of floats, nine to a triangle,
 * and turns them into corner points; a second function adds up the areas of such a list. A refused
 * call, or an array of the wrong type or shape, is noted with the watch and gives an empty list. A
 * count of zero gives an empty list too, but is not noted.
 */
#include "geometry/host_tessellation.h"

#include <algorithm>

#include "geometry/host_watch.h"
#include "platform/com/variant.h"

namespace flenvik {
namespace {

constexpr int kFloatsPerTriangle = 9;
constexpr VARIANT_BOOL kTessellationFlag = 1;

/// The first `count` triangles of a one-dimensional array of floats, or as many as it holds.
std::vector<TrianglePoints> readTriangles(SAFEARRAY* array, LONG count) {
  LONG lower = 0;
  LONG upper = -1;
  void* data = nullptr;
  if (SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
      FAILED(SafeArrayGetUBound(array, 1, &upper)) || FAILED(SafeArrayAccessData(array, &data))) {
    HostWatch::noteFailure();
    return {};
  }

  // The data starts with the element at the lower bound, whatever that is.
  const auto* next = static_cast<const float*>(data);
  // Both bounds are inclusive. Bounds 0 to 19 hold 20 floats, so two whole triangles are read and
  // the last two floats ignored.
  const LONG held = (upper - lower + 1) / kFloatsPerTriangle;
  std::vector<TrianglePoints> triangles(std::max<LONG>(0, std::min(count, held)));
  for (TrianglePoints& triangle : triangles) {
    for (ON_3dPoint& corner : triangle) {
      corner = ON_3dPoint(next[0], next[1], next[2]);
      next += 3;
    }
  }
  // Access is the last test in the condition above, so no early return leaves the array locked.
  SafeArrayUnaccessData(array);
  return triangles;
}

}  // namespace

std::vector<TrianglePoints> hostTrianglesOf(HostFace& face) {
  Variant block;
  LONG count = 0;
  if (!HostWatch::answered(face.getTessTriangles(kTessellationFlag, block.put())) ||
      !HostWatch::answered(face.getTessTriangleCount(&count)) || count <= 0) {
    return {};
  }
  // The type must match exactly, because the reader casts the data to float unchecked.
  if (V_VT(block.get()) != (VT_ARRAY | VT_R4) || !V_ARRAY(block.get())) {
    HostWatch::noteFailure();
    return {};
  }
  return readTriangles(V_ARRAY(block.get()), count);
}

double areaOf(const std::vector<TrianglePoints>& triangles) {
  double twice = 0;
  // The cross product's length is twice the area: legs of 3 and 4 give 12, for an area of 6.
  for (const auto& [a, b, c] : triangles) twice += ON_CrossProduct(b - a, c - a).Length();
  return twice / 2;
}

}  // namespace flenvik

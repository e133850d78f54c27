// What a page hands to a command.

#pragma once

#include <opennurbs.h>

#include <vector>

#include "host/topology.h"
#include "platform/com/com_ptr.h"

namespace flenvik {

/// The settings of one run.
struct UnfoldOptions {
  /// Divisions of a single face's (u, v) sample grid.
  int gridU = 0;
  int gridV = 0;

  /// Where the unfolding starts: the picked point, or one that the command works out.
  ON_3dPoint referencePoint{0, 0, 0};

  /// From the start of the reference edge to its end; a unit vector, or zero.
  ON_3dVector referenceDirection{0, 0, 0};

  /// Steps of the grid engine along the shorter of its two base sections.
  int stepNumber = 0;

  /// Draw the pattern in the tangent plane at the reference point instead of the XY plane.
  bool applyPlacement = true;

  /// The number in the sketch's name.
  int unfoldCounter = 0;

  /// Either one moves a single face's reference point to the middle of its parameter box.
  bool seedAtDomainMiddle = false;
  bool symmetric = false;

  /// The edge picked as the unfold direction, if any.
  ComPtr<HostEdge> referenceCurve;
};

using FaceList = std::vector<ComPtr<HostFace>>;

/// The selected objects, in the order of their selection. An entry may be empty.
struct UnfoldSelection {
  FaceList faces;
  FaceList secondFaces;  ///< Flattened one by one beside `faces`; no page fills it.
  std::vector<ComPtr<HostEdge>> edges;
  std::vector<ComPtr<HostRefCurve>> curves;
};

}  // namespace flenvik

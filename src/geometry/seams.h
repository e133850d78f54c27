// Faces that close on themselves.
//
// On such a face one line of points, the seam, lies at both ends of the range of u or of v. The
// host may answer with either end there, and a boundary that crosses the seam jumps through the
// whole domain. These functions put parameter points on the side where they belong.

#pragma once

#include <vector>

#include "geometry/host_queries.h"

namespace flenvik {

enum class Closure {
  kOpen = 0,
  kInU = 1,
  kInV = 2,  ///< Also every torus face, whether it closes or not.
};

struct SeamDomain {
  Closure closure = Closure::kOpen;
  UvBox box;
};

struct FaceDomain : SeamDomain {
  ComPtr<HostCurve> seam;  ///< The iso-curve along it; empty for an open face.
};

/// Finds the closure from the corners of the surface's parameter box.
FaceDomain domainCorners(HostFace& face);

/// Gives `uv` the end of the domain that its neighbours lie towards, if it is on the seam. It is
/// the next point of `current`, the image of `edges[edgeIndex]`; `finished` holds the images of
/// the edges before. The edges are a loop, head to tail.
void snapSeamParameter(HostSurface& surface, const SeamDomain& domain, ON_2dPoint& uv,
                       const std::vector<Polyline>& edges, const std::vector<UvPolyline>& finished,
                       size_t edgeIndex, const UvPolyline& current);

/// Whether the polyline runs along the seam, judged by four of its points.
bool isOnDomainBoundary(const SeamDomain& domain, const UvPolyline& polyline);

/// Moves an end on the seam to the side of the point next to it. True when an end is on the seam.
bool snapCurveEnds(const SeamDomain& domain, UvPolyline& polyline);

/// The two parts of a polyline that crosses the seam, each carried on to its end of the domain. A
/// polyline with an end on the seam only has that end snapped, and is not split.
std::optional<std::pair<UvPolyline, UvPolyline>> splitAtDomainBoundary(const SeamDomain& domain,
                                                                       UvPolyline& polyline);

/// Splits the polylines of a boundary that cross the seam, and puts those that run along it on the
/// side of the next one that does not.
void snapBoundaryCurves(const SeamDomain& domain, std::vector<UvPolyline>& polylines);

}  // namespace flenvik

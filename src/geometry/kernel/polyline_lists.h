// Putting chains together from pieces, and tidying them.

#pragma once

#include <vector>

#include "geometry/kernel/polyline3.h"

namespace flenvik {

/// Joins `other` to the end of `chain` that it touches, the front for choice, keeping the shared
/// point once. False when no ends meet.
bool joinChains(Vec3List& chain, const Vec3List& other, double tolerance);

/// Drops inner points that repeat a neighbour, or that the nearer neighbour sees less than twice
/// `degrees` off the chord.
void simplifyChain(Vec3List& chain, double degrees);

/// Extends the first polyline that the segment touches. Otherwise the segment starts a new one, and
/// its flag is true whatever `flag` says.
void addSegmentToChains(std::vector<Polyline3>& polylines, const Segment3& segment, bool flag,
                        double tolerance);

void appendPolylines(std::vector<Polyline3>& target, const std::vector<Polyline3>& source);

/// Joins polylines until no two have ends that meet. Each meeting point is kept from both.
void mergePolylines(std::vector<Polyline3>& polylines, double tolerance);

void removeShortPolylines(std::vector<Polyline3>& polylines, double minLength);

bool anyHasSegment(const std::vector<Polyline3>& polylines, const Segment3& segment);

std::vector<Segment3> polylineSegments(const std::vector<Polyline3>& polylines);

/// An empty polyline, like an empty list, counts as the origin.
Box3 polylinesBox(const std::vector<Polyline3>& polylines);

}  // namespace flenvik

// Turning the pieces of a chain head to tail.
//
// The pieces are already in order, but each may run either way. Afterwards each starts, within the
// tolerance, where the one before it ends. Pieces without points are passed over.

#pragma once

#include <vector>

#include "geometry/curve_pair_record.h"
#include "geometry/mesh_section.h"

namespace flenvik {

void orientPolylineChain(std::vector<Polyline>& chain, double tolerance);
void orientPolylineChain2d(std::vector<UvPolyline>& chain, double tolerance);
void orientSegmentChain(std::vector<SectionSegment>& chain, double tolerance);

/// Goes by the source points.
void orientCurveChain(CurveRecordLoop& chain, double tolerance);

}  // namespace flenvik

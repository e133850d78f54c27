// Filling nodes from the sections of the mesh instead of from other nodes. No command uses it.

#pragma once

#include <optional>
#include <span>

#include "gapunfold/extrapolation.h"
#include "gapunfold/section_grid.h"

namespace flenvik {

/// With `followSections`, fills each empty candidate from the first direction in which its section
/// can be extended; without, it is extrapolateGridNodes. Clears the flag.
void extrapolateAlongSections(SectionGrid& grid, std::span<const NodeIndex> candidates,
                              bool& followSections, const GridSections& sections);

/// Where the mesh ends between the node and its valid neighbour in `direction`: the line from that
/// neighbour along the section, continued to the node's grid plane.
std::optional<ON_3dPoint> extendNodeAlongSection(const SectionGrid& grid, NodeIndex index,
                                                 GridDirection direction,
                                                 const GridSections& sections);

/// Where section `index` passes halfway between two nodes, taken from the nearest segment end on
/// either side. `sectionAxis` is the normal of the sections' planes. An end counts when it is no
/// farther from the middle than the nodes are apart.
std::optional<ON_3dPoint> sectionCrossingAtMidPlane(const GridNode& a, const GridNode& b,
                                                    std::span<const PlaneSection> sections,
                                                    int index, GridAxis sectionAxis);

}  // namespace flenvik

#pragma once

#include <GeomAdaptor_Surface.hxx>
#include <array>
#include <gp_XY.hxx>
#include <optional>
#include <vector>

#include "standin/geometry/range.h"

namespace standin {

/// One parameter of a surface, as a face uses it.
struct SurfaceDirection {
  Range box;          ///< What the face covers.
  Range limits;       ///< Where the surface exists; it may be all but infinite.
  double period = 0;  ///< 0 unless the surface closes on itself.

  /// Whether the face goes all the way round.
  bool isFullPeriod() const;

  /// `t` in the period nearest the middle of the box. The seam of a full period is the low end.
  double canonical(double t) const;
};

/// u, then v.
using SurfaceDomain = std::array<SurfaceDirection, 2>;

/// Finds foot points on a free-form surface, some thousand times faster than the kernel does:
/// Newton's method, from the most promising points of a grid of seeds.
class Projector {
 public:
  Projector(const GeomAdaptor_Surface& surface, const SurfaceDomain& domain);

  gp_XY footParameters(const gp_Pnt& target) const;

 private:
  /// A square of seeds, and a sphere around them.
  struct Block {
    int firstRow;
    int firstColumn;
    gp_Pnt centre;
    double radius;
  };

  struct Start {
    double distance;
    gp_XY uv;
  };

  gp_XY seedParameters(int row, int column) const;
  const gp_Pnt& seed(int row, int column) const;
  Block makeBlock(int firstRow, int firstColumn) const;
  bool isNearestAmongNeighbours(int row, int column, const gp_Pnt& target) const;
  std::vector<Start> promisingStarts(const gp_Pnt& target) const;

  gp_XY confined(gp_XY uv) const;
  std::optional<gp_XY> descend(const gp_Pnt& target, gp_XY uv) const;

  const GeomAdaptor_Surface& surface;
  SurfaceDomain domain;
  std::vector<gp_Pnt> seeds;
  std::vector<Block> blocks;
  double reach = 0;  ///< No point of the face is farther than this from a seed.
};

}  // namespace standin

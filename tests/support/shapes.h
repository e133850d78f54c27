#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "standin/geometry/step_file.h"

namespace flenvik::test {

/// How a shape differs from its entry in the table. Lengths are millimetres, angles degrees.
struct Variation {
  /// Of a round shape. It is scaled as a whole, so it keeps its proportions.
  std::optional<double> radius = {};

  /// The angle that a panel, a sector, a cap or an elbow covers.
  std::optional<double> span = {};

  /// Chooses the rotation and the shift. Every seed moves the shape off the axes.
  unsigned seed = 0;

  /// The diagonal of the shape's box; in place of `radius`, for any shape.
  std::optional<double> size = {};

  /// From the origin; about the shape's own size by default.
  std::optional<double> distance = {};

  /// Multiplies every length, after `radius` or `size` set theirs.
  double scale = 1;
};

/// A shape from the table in shapes.cpp, such as "tube" or "two plates". Its faces are numbered in
/// the order that the table gives. Throws std::invalid_argument for an unknown name.
standin::KernelShape makeShape(std::string_view name, const Variation& variation = {});

std::vector<std::string> shapeNames();

/// "screw" or "linkrods": a real part from Open CASCADE's sample data.
standin::KernelShape realPart(const std::string& name);

/// Such as "CrankArm": a model in Open CASCADE's own format from its sample data. Its faces are
/// numbered as they are once the model is written as STEP and read back.
standin::KernelShape sampleModel(const std::string& name);

}  // namespace flenvik::test

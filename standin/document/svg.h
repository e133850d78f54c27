#pragma once

#include <string>

#include "standin/document/sketch.h"

namespace standin {

/// The sketch in its own plane at true scale (one unit is 1 mm), on a white ground. Each spline is
/// one path of absolute commands.
std::string toSvg(const Sketch& sketch);

/// False when the file cannot be written. The path is UTF-8.
bool writeSvg(const Sketch& sketch, const std::string& path);

}  // namespace standin

#pragma once

#include "standin/geometry/part.h"

namespace standin {

/// Prints a table of the faces and one of the edges.
void printListing(const Part& part);

}  // namespace standin

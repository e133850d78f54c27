// The part of openNURBS 7 that the add-in uses, written anew under the library's names.
//
// The add-in must also build against the real library (scripts/test --opennurbs). So add nothing
// here that the real one lacks, and do not rely on the value of a default-constructed point or
// vector: the real ones are uninitialised. Its points, vectors, intervals and two-point lines also
// have explicit constructors: pass and return ON_3dPoint(x, y, z), never a bare {x, y, z}.

#pragma once

#include "on_bounding_box.h"
#include "on_color.h"
#include "on_conics.h"
#include "on_linear.h"
#include "on_nurbs.h"
#include "on_point.h"
#include "on_xform.h"

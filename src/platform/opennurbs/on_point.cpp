/*
 * Defines the vector and point constants that on_point.h can only declare.
 */
#include "on_point.h"

const ON_3dVector ON_3dVector::ZeroVector(0, 0, 0);
const ON_3dVector ON_3dVector::XAxis(1, 0, 0);
const ON_3dVector ON_3dVector::YAxis(0, 1, 0);
const ON_3dVector ON_3dVector::ZAxis(0, 0, 1);
const ON_3dPoint ON_3dPoint::Origin(0, 0, 0);

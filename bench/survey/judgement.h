#pragma once

#include <string>

#include "support/test_host.h"
#include "survey/record.h"

namespace flenvik::survey {

/// A model as the survey runs it: the host holds it at `size` times the size of `fullSize`, whose
/// faces are numbered the same.
struct ScaledModel {
  std::string name;
  standin::KernelShape fullSize;
  double size = 1;
};

/// The diagonal of the box of the faces, without their tolerances, in millimetres.
double extentOf(const TopoDS_Shape& shape, const test::FaceNumbers& faces);

/// Runs the pick in a child process, as its page would start it on this host, and judges the
/// pattern with the tests' checker against the measures of the full-size part, scaled. The host is
/// left as it was, since the child has its own copy.
Record surveyPick(test::TestHost& host, const ScaledModel& model, const Pick& pick);

}  // namespace flenvik::survey

#pragma once

#include <gtest/gtest.h>

#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gapunfold/nurbsfit/errors.h"
#include "gapunfold/nurbsfit/memory.h"

namespace flenvik::test {

using namespace nurbsfit;

/// The code and the routine of each call of QKReportError.
using Reports = std::vector<std::pair<int, std::string>>;

/// Stands in for the library's hooks, and fails a test that leaves a block behind.
class FitFixture : public testing::Test {
 protected:
  FitFixture();
  ~FitFixture() override;

  /// The reports since the last call.
  static Reports takeReports();
  static int liveBlocks();

  /// Runs `fit` once for each allocation that it makes, with that one refused. It must fail, and
  /// hold nothing outside `context`. Returns the reports of each run.
  std::vector<Reports> refuseEachAllocation(const std::function<short()>& fit);

  QKMemContext context;
};

/// A knot vector as Open CASCADE takes it.
struct DistinctKnots {
  explicit DistinctKnots(const KnotVector& knots);

  TColStd_Array1OfReal values;
  TColStd_Array1OfInteger multiplicities;
};

}  // namespace flenvik::test

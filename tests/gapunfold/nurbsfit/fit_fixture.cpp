#include "gapunfold/nurbsfit/fit_fixture.h"

#include <BSplCLib.hxx>
#include <cstdlib>
#include <cstring>

#include "gapunfold/nurbsfit/hooks.h"

namespace flenvik {
namespace {

test::Reports reports;
int blocks = 0;
int allocations = 0;
int refusedAllocation = 0;

}  // namespace

void* nurbsfit::QKMalloc(int size, void*) {
  if (++allocations == refusedAllocation) return nullptr;
  ++blocks;
  // A double that is read before it is written is then a NaN.
  return std::memset(std::malloc(size), 0xFF, size);
}

void nurbsfit::QKFree(void* block) {
  if (block) --blocks;
  std::free(block);
}

void nurbsfit::QKReportError(int code, const char* routine) { reports.emplace_back(code, routine); }

namespace test {

FitFixture::FitFixture() {
  QKInitMemContext(&context);
  reports.clear();
  blocks = 0;
}

FitFixture::~FitFixture() {
  QKFreeMemContext(&context);
  EXPECT_EQ(blocks, 0);
}

Reports FitFixture::takeReports() { return std::exchange(reports, {}); }

int FitFixture::liveBlocks() { return blocks; }

std::vector<Reports> FitFixture::refuseEachAllocation(const std::function<short()>& fit) {
  allocations = 0;
  EXPECT_EQ(fit(), kSuccess);
  const int needed = allocations;

  std::vector<Reports> runs;
  for (refusedAllocation = 1; refusedAllocation <= needed; ++refusedAllocation) {
    allocations = 0;
    EXPECT_EQ(fit(), kFailure) << "allocation " << refusedAllocation;
    QKFreeMemContext(&context);
    EXPECT_EQ(blocks, 0) << "allocation " << refusedAllocation;
    runs.push_back(takeReports());
  }
  refusedAllocation = 0;
  return runs;
}

DistinctKnots::DistinctKnots(const KnotVector& knots) {
  const TColStd_Array1OfReal sequence(knots.U[0], 1, knots.m + 1);
  values.Resize(1, BSplCLib::KnotsLength(sequence), false);
  multiplicities.Resize(1, values.Length(), false);
  BSplCLib::Knots(sequence, values, multiplicities);
}

}  // namespace test
}  // namespace flenvik

/*
 * Turns failures into result codes and tests arithmetic before it is done. QKDivide asks
 * QKIsUnsafeOp first and fails through QKFail, which passes the code to the report hook and leaves
 * the last-error store alone.
 */
#include "gapunfold/nurbsfit/errors.h"

#include <cfloat>
#include <cmath>

#include "gapunfold/nurbsfit/hooks.h"

namespace flenvik::nurbsfit {
namespace {

/// Zero counts as negative.
bool haveSameSign(double a, double b) { return (a > 0) == (b > 0); }

// Subtracting from DBL_MAX cannot itself overflow, and the negation makes NaN count as overflow.
bool magnitudesOverflow(double a, double b) { return !(DBL_MAX - std::fabs(a) > std::fabs(b)); }

double logMagnitude(double value) { return std::log(std::fabs(value)); }

/// Whether exp(logValue - logDivisor) is outside the normal doubles.
bool isOutOfRange(double logValue, double logDivisor) {
  return logValue >= logDivisor + std::log(DBL_MAX) || logValue <= logDivisor + std::log(DBL_MIN);
}

}  // namespace

int qkLastErrorCode = 0;
const char* qkLastErrorRoutine = " ";

// Keeps the pointer, not a copy, so the text must outlive the store.
void QKSetLastError(int code, const char* routine) {
  qkLastErrorCode = code;
  qkLastErrorRoutine = routine;
}

short QKFail(QKErrorCode code, const char* routine) {
  QKReportError(code, routine);
  return kFailure;
}

short QKIsUnsafeOp(double a, double b, short kind) {
  switch (kind) {
    case kSum: return haveSameSign(a, b) && magnitudesOverflow(a, b);
    case kDifference: return !haveSameSign(a, b) && magnitudesOverflow(a, b);
    case kProduct: return a != 0 && b != 0 && isOutOfRange(logMagnitude(a) + logMagnitude(b), 0);
    // A zero dividend is let through before the logarithm, whose minus infinity would look like
    // underflow.
    case kQuotient: return b == 0 || (a != 0 && isOutOfRange(logMagnitude(a), logMagnitude(b)));
    default: return 1;
  }
}

short QKDivide(double a, double b, const char* routine, double* quotient) {
  // On failure `quotient` is not written.
  if (QKIsUnsafeOp(a, b, kQuotient)) return QKFail(kUnsafeQuotient, routine);
  *quotient = a / b;
  return kSuccess;
}

}  // namespace flenvik::nurbsfit

#pragma once

namespace flenvik::nurbsfit {

/// The results of every routine that can fail.
constexpr short kSuccess = 0;
constexpr short kFailure = 1;

enum QKErrorCode : int {
  kOutputTooSmall = 9,  ///< No failure: the record gets new arrays.
  kUnsafeQuotient = 11,
  kUnknownScheme = 13,
  kOutOfMemory = 15,
  kZeroVector = 17,
};

/// Calls QKReportError and returns kFailure.
short QKFail(QKErrorCode code, const char* routine);

/// The last-error store: process-wide, and written only by QKSetLastError.
extern int qkLastErrorCode;
extern const char* qkLastErrorRoutine;
void QKSetLastError(int code, const char* routine);

enum QKOperation : short { kSum = 1, kDifference = 2, kProduct = 3, kQuotient = 4 };

/// 1 when the QKOperation `kind` on a and b would leave the range of normal doubles, or is unknown.
short QKIsUnsafeOp(double a, double b, short kind);

/// Writes a / b, or reports kUnsafeQuotient in the name of `routine` and fails.
short QKDivide(double a, double b, const char* routine, double* quotient);

}  // namespace flenvik::nurbsfit

// All that the library asks of its surroundings. A program that defines these three functions
// itself replaces them; the tests do so to hear the reports and to run out of memory.

#pragma once

namespace flenvik::nurbsfit {

void* QKMalloc(int size, void* handle);
void QKFree(void* block);

/// Called once for every reported failure, with a QKErrorCode. It does nothing: a failure reaches
/// the caller through the result.
void QKReportError(int code, const char* routine);

}  // namespace flenvik::nurbsfit

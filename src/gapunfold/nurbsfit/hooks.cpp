/*
 * Passes allocation to the C heap, ignoring the handle, and drops every report unrecorded.
 */
#include "gapunfold/nurbsfit/hooks.h"

#include <cstdlib>

namespace flenvik::nurbsfit {

void* QKMalloc(int size, void* /*handle*/) { return std::malloc(size); }

void QKFree(void* block) { std::free(block); }

void QKReportError(int /*code*/, const char* /*routine*/) {}

}  // namespace flenvik::nurbsfit

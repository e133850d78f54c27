// Every block is registered in a context that the caller owns, and lives until that is freed.
// Nothing is initialised. An allocator that fails frees what it took in that call and returns null.

#pragma once

#include "gapunfold/nurbsfit/records.h"

namespace flenvik::nurbsfit {

struct QKMemNode {
  void* block;
  QKMemNode* next;
};

/// The lists of a context that are in use, one for each kind of block.
enum QKMemSlot : int {
  kRealBlocks = 5,
  kRealTables = 6,
  kPtBlocks = 9,
  kPtTables = 10,
  kCPtBlocks = 13,
  kCPtTables = 14,
  kPolygonHeaders = 25,
  kNetHeaders = 28,
  kKnotHeaders = 30,
  kSlotCount = 44,
};

struct QKMemContext {
  void* handle;                  ///< Handed to QKMalloc.
  QKMemNode* lists[kSlotCount];  ///< Newest block first.
};

void QKInitMemContext(QKMemContext* context);

/// Frees every block. The context can be used again.
QKMemContext* QKFreeMemContext(QKMemContext* context);

/// The allocators of the surface routines report kOutOfMemory. A two-dimensional array is a row
/// table over one contiguous block.
CNet* QKAllocMemCNet(QKMemContext* context);
KnotVector* QKAllocMemKnotVector(QKMemContext* context);
double* QKAllocMemReal1dArray(int n, QKMemContext* context);
Pt** QKAllocMemPt2dArray(int n, int m, QKMemContext* context);
CPt** QKAllocMemCPt2dArray(int n, int m, QKMemContext* context);

/// The allocators of the curve routines report nothing.
double* S_GETR1D(int n, QKMemContext* context);
double** S_GETR2D(int n, int m, QKMemContext* context);
Pt* getPtArray(int n, QKMemContext* context);
CPt* getCPtArray(int n, QKMemContext* context);
CPolygon* getPolygonHeader(QKMemContext* context);
KnotVector* getKnotVectorHeader(QKMemContext* context);

/// Frees one array ahead of its context. An array that is not in the context is left alone.
void releasePtArray(Pt* array, QKMemContext* context);
void releaseCPtArray(CPt* array, QKMemContext* context);

}  // namespace flenvik::nurbsfit

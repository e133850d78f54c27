/*
 * Each allocation takes its blocks and their list nodes from QKMalloc first and links them into
 * the caller's context only once all of them exist, so a failed call leaves the lists unchanged.
 * The lists alone record what a context holds, so it must be initialised before its first
 * allocation. A block freed early is searched for only in the list of its own slot; the rest goes
 * when the context is freed.
 */
#include "gapunfold/nurbsfit/memory.h"

#include <climits>
#include <cstdint>

#include "gapunfold/nurbsfit/errors.h"
#include "gapunfold/nurbsfit/hooks.h"

namespace flenvik::nurbsfit {
namespace {

// Widened before the addition, since INT_MAX + 1 would overflow an int. Index 0 gives one element,
// which is how single headers are allocated.
std::int64_t countOf(int highestIndex) { return std::int64_t{highestIndex} + 1; }

/// A size that QKMalloc's int cannot hold is refused, not wrapped around.
template <class T>
T* allocate(std::int64_t count, const QKMemContext* context) {
  constexpr int kSize = sizeof(T);  // NOLINT(bugprone-sizeof-expression): tables hold pointers.
  // Dividing the limit avoids an overflowing product: at 24 bytes an element, the largest count
  // accepted is 89478485.
  if (count < 1 || count > INT_MAX / kSize) return nullptr;
  return static_cast<T*>(QKMalloc(static_cast<int>(count) * kSize, context->handle));
}

void push(QKMemNode* node, void* block, QKMemSlot slot, QKMemContext* context) {
  *node = {block, context->lists[slot]};
  context->lists[slot] = node;
}

/// Unlinks the node that `link` points to, and frees it with its block.
void pop(QKMemNode** link) {
  QKMemNode* node = *link;
  *link = node->next;
  QKFree(node->block);
  QKFree(node);
}

template <class T>
T* newArray(int n, QKMemSlot slot, QKMemContext* context) {
  T* block = allocate<T>(countOf(n), context);
  QKMemNode* node = block ? allocate<QKMemNode>(1, context) : nullptr;
  if (!node) {
    QKFree(block);
    return nullptr;
  }
  push(node, block, slot, context);
  return block;
}

template <class T>
T** newGrid(int n, int m, QKMemSlot blockSlot, QKMemSlot tableSlot, QKMemContext* context) {
  // The table comes first because it refuses a negative n. Otherwise n = m = -3 would reach the
  // block as (-2) * (-2) = 4 elements and pass.
  T** table = allocate<T*>(countOf(n), context);
  T* block = table ? allocate<T>(countOf(n) * countOf(m), context) : nullptr;
  QKMemNode* blockNode = block ? allocate<QKMemNode>(1, context) : nullptr;
  // Last link of the chain: it is non-null only if all four allocations succeeded.
  QKMemNode* tableNode = blockNode ? allocate<QKMemNode>(1, context) : nullptr;
  if (!tableNode) {
    QKFree(blockNode);
    QKFree(block);
    QKFree(table);
    return nullptr;
  }
  // Rows lie end to end; with m = 3, row 2 starts at element 8.
  for (int i = 0; i <= n; ++i) table[i] = block + i * countOf(m);
  push(blockNode, block, blockSlot, context);
  push(tableNode, table, tableSlot, context);
  return table;
}

template <class T>
T* reportIfNull(T* allocated, const char* routine) {
  if (!allocated) QKReportError(kOutOfMemory, routine);
  return allocated;
}

void release(const void* block, QKMemSlot slot, QKMemContext* context) {
  // `link` addresses the pointer that leads to a node, so the head of the list is unlinked like
  // any later node. If the block is not found, it ends on the null at the tail.
  QKMemNode** link = &context->lists[slot];
  while (*link && (*link)->block != block) link = &(*link)->next;
  if (*link) pop(link);
}

}  // namespace

// Also clears the handle, so a caller that uses one sets it afterwards. Blocks still listed would
// be dropped without being freed.
void QKInitMemContext(QKMemContext* context) { *context = {}; }

QKMemContext* QKFreeMemContext(QKMemContext* context) {
  // `head` is a reference, so each pop updates the context itself and leaves the list empty for
  // reuse.
  for (QKMemNode*& head : context->lists) {
    while (head) pop(&head);
  }
  return context;
}

CNet* QKAllocMemCNet(QKMemContext* context) {
  return reportIfNull(newArray<CNet>(0, kNetHeaders, context), "QKAllocMemCNet");
}

KnotVector* QKAllocMemKnotVector(QKMemContext* context) {
  return reportIfNull(getKnotVectorHeader(context), "QKAllocMemKnotVector");
}

double* QKAllocMemReal1dArray(int n, QKMemContext* context) {
  return reportIfNull(S_GETR1D(n, context), "QKAllocMemReal1dArray");
}

Pt** QKAllocMemPt2dArray(int n, int m, QKMemContext* context) {
  return reportIfNull(newGrid<Pt>(n, m, kPtBlocks, kPtTables, context), "QKAllocMemPt2dArray");
}

CPt** QKAllocMemCPt2dArray(int n, int m, QKMemContext* context) {
  return reportIfNull(newGrid<CPt>(n, m, kCPtBlocks, kCPtTables, context), "QKAllocMemCPt2dArray");
}

double* S_GETR1D(int n, QKMemContext* context) { return newArray<double>(n, kRealBlocks, context); }

double** S_GETR2D(int n, int m, QKMemContext* context) {
  return newGrid<double>(n, m, kRealBlocks, kRealTables, context);
}

Pt* getPtArray(int n, QKMemContext* context) { return newArray<Pt>(n, kPtBlocks, context); }

CPt* getCPtArray(int n, QKMemContext* context) { return newArray<CPt>(n, kCPtBlocks, context); }

CPolygon* getPolygonHeader(QKMemContext* context) {
  return newArray<CPolygon>(0, kPolygonHeaders, context);
}

KnotVector* getKnotVectorHeader(QKMemContext* context) {
  return newArray<KnotVector>(0, kKnotHeaders, context);
}

void releasePtArray(Pt* array, QKMemContext* context) { release(array, kPtBlocks, context); }

void releaseCPtArray(CPt* array, QKMemContext* context) { release(array, kCPtBlocks, context); }

}  // namespace flenvik::nurbsfit

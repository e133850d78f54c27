#pragma once

#include <objbase.h>

namespace flenvik {

/// Remembers, while a command runs, whether the host failed to answer a question about the part.
///
/// A failed query gives zeros or nothing, and the algorithms carry on without testing every call.
/// What they make of it must not be cut from sheet, so `writeSketch` asks here before it draws.
/// Each command holds one watch; an inner one shares the memory of the outer.
class HostWatch {
 public:
  HostWatch();
  HostWatch(const HostWatch&) = delete;
  HostWatch& operator=(const HostWatch&) = delete;
  ~HostWatch();

  /// Whether the call succeeded. A failure is remembered.
  static bool answered(HRESULT result);

  /// Remembers an answer that cannot be right, such as a face without a surface.
  static void noteFailure();

  static bool sawFailure();
};

}  // namespace flenvik

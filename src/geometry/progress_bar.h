#pragma once

#include "host/application.h"
#include "platform/com/bstr.h"
#include "platform/com/com_ptr.h"

namespace flenvik {

/// The host's progress bar, ended at the latest when this goes away. Without a bar, because none
/// was started or the host has none, every call does nothing.
class ProgressBar {
 public:
  static constexpr int kLastPosition = 400;

  ProgressBar() = default;
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  ~ProgressBar() { end(); }

  /// Opens the bar with the title "Start unfolding ...".
  void start(HostApp& app);
  void updateTitle(WideStringView title) const;
  void updatePosition(int position) const;
  void end();

 private:
  ComPtr<HostProgressBar> bar;
};

}  // namespace flenvik

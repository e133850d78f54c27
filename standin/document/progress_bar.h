#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/application.h"
#include "standin/geometry/host_object.h"

namespace standin {

/// What the progress bar has been told so far.
struct Progress {
  int starts = 0;
  int ends = 0;
  bool running = false;
  LONG lower = 0;
  LONG upper = 0;
  LONG position = 0;
  std::vector<std::string> titles;  ///< With that of each start.
  std::vector<LONG> positions;
};

class ProgressBar final : public HostObject<HostProgressBar> {
 public:
  explicit ProgressBar(Ledger& ledger) : HostObject(ledger, "HostProgressBar") {}

  const Progress& progress() const { return state; }

  /// Called after every change.
  std::function<void(const Progress&)> observer;

  STDMETHODIMP start(LONG lower, LONG upper, BSTR title) override;
  STDMETHODIMP updateTitle(BSTR title) override;
  STDMETHODIMP updatePosition(LONG position) override;
  STDMETHODIMP end() override;

 private:
  template <class Change>
  HRESULT update(std::string_view call, Change change);

  Progress state;
};

}  // namespace standin

/*
 * Records what is reported about progress and shows each new state to the observer. The host calls
 * differ only in the change they make, which they hand to `update`.
 */
#include "standin/document/progress_bar.h"

#include "standin/document/text.h"

namespace standin {

// The change comes first, so the observer sees the new state. Without an observer the change is
// just recorded.
template <class Change>
HRESULT ProgressBar::update(std::string_view call, Change change) {
  return guard(call, [&] {
    change();
    if (observer) observer(state);
  });
}

STDMETHODIMP ProgressBar::start(LONG lower, LONG upper, BSTR title) {
  return update("HostProgressBar::start", [&] {
    ++state.starts;
    state.running = true;
    state.lower = lower;
    state.upper = upper;
    // Not added to `positions`: start(0, 10) and then updatePosition(5) leave just 5 there.
    state.position = lower;
    state.titles.push_back(textOf(title));
  });
}

STDMETHODIMP ProgressBar::updateTitle(BSTR title) {
  return update("HostProgressBar::updateTitle", [&] { state.titles.push_back(textOf(title)); });
}

STDMETHODIMP ProgressBar::updatePosition(LONG position) {
  return update("HostProgressBar::updatePosition", [&] {
    state.position = position;
    state.positions.push_back(position);
  });
}

STDMETHODIMP ProgressBar::end() {
  return update("HostProgressBar::end", [&] {
    ++state.ends;
    state.running = false;
  });
}

}  // namespace standin

/*
 * Passes progress on to the host's bar, which start fetches and end lets go; without a bar,
 * updates do nothing.
 */
#include "geometry/progress_bar.h"

namespace flenvik {

void ProgressBar::start(HostApp& app) {
  // A bar still held from an earlier start is ended before another is fetched.
  end();
  VARIANT_BOOL unreadStatus = VARIANT_FALSE;
  app.getProgressBar(bar.put(), &unreadStatus);
  if (bar) bar->start(0, kLastPosition, Bstr(OLESTR("Start unfolding ...")).get());
}

void ProgressBar::updateTitle(WideStringView title) const {
  if (bar) bar->updateTitle(Bstr(title).get());
}

void ProgressBar::updatePosition(int position) const {
  if (bar) bar->updatePosition(position);
}

void ProgressBar::end() {
  if (bar) bar->end();
  bar.reset();
}

}  // namespace flenvik

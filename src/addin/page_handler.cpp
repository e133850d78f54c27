/*
 * Turns the closing of a page into a run of its command. Cancel skips the run and leaves the
 * selection for afterClose to drop.
 */
#include "addin/page_handler.h"

#include "addin/user_guide.h"

namespace flenvik {

STDMETHODIMP PageHandler::onClose(HostCloseReason reason) {
  if (reason == HostCloseReason::kCancel) return S_OK;
  if (page && app) runCommand();
  selection = {};
  return S_OK;
}

STDMETHODIMP PageHandler::afterClose() {
  selection = {};
  return S_OK;
}

STDMETHODIMP PageHandler::openUserGuide(VARIANT_BOOL* handled) {
  if (startUserGuideViewer()) agree(handled);
  return S_OK;
}

}  // namespace flenvik

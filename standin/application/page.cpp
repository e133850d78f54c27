/*
 * Runs a page between the add-in that builds it and the person who uses it. The add-in adds groups
 * and calls `show`; clicks then change the controls and are reported to the handler. OK, Cancel
 * and the add-in's own `close` all end in `dismiss`.
 */
#include "standin/application/page.h"

#include <stdexcept>

#include "standin/document/text.h"

namespace standin {

Page::Page(Ledger& ledger, std::string title, Handler handler)
    : HostObject(ledger, "HostPMPage"), title(std::move(title)), handler(std::move(handler)) {}

Control& Page::control(HostControlType type, const std::string& caption) {
  for (Group& group : groups) {
    for (Control& candidate : group.controls) {
      if (candidate.type == type && candidate.caption == caption) return candidate;
    }
  }
  throw std::runtime_error("the page \"" + title + "\" has no \"" + caption + "\"");
}

void Page::setChecked(const std::string& caption, bool checked) {
  Control& box = control(HostControlType::kCheckbox, caption);
  // A box that is already as wanted causes no call to the handler.
  if (box.checked == checked) return;
  box.checked = checked;
  handler->onCheckboxCheck(box.id, hostBool(checked));
}

bool Page::pressOk() {
  if (!shown || !okEnabled) return false;
  dismiss(HostCloseReason::kOk);
  return true;
}

bool Page::pressHelp() {
  VARIANT_BOOL handled = VARIANT_FALSE;
  handler->openUserGuide(&handled);
  return handled != VARIANT_FALSE;
}

void Page::dismiss(HostCloseReason reason) {
  // `shown` is cleared before the handler runs, so a second close from within `onClose` does
  // nothing. It also makes cancelling a hidden page harmless, which `Desktop::choose` relies on
  // when it cancels every page.
  if (!std::exchange(shown, false)) return;
  handler->onClose(reason);
  handler->afterClose();
}

STDMETHODIMP_(ULONG) Page::Release() {
  const ULONG left = HostObject::Release();
  // The page object outlives its last reference. It is hidden as the handler is dropped, so a
  // later cancel does not reach the empty handler.
  if (left == 0) {
    shown = false;
    handler.reset();
  }
  return left;
}

STDMETHODIMP Page::addGroupBox(LONG, BSTR caption, LONG, HostPMPageGroup** group) {
  return give("HostPMPage::addGroupBox", group,
              [&] { return &groups.emplace_back(ledger, textOf(caption)); });
}

STDMETHODIMP Page::show(HostShowStatus* status) {
  return guard("HostPMPage::show", [&] {
    *status = showStatus;
    shown = showStatus == HostShowStatus::kShown;
    // Each showing enables OK again, so an add-in that wants it disabled must do so after `show`.
    okEnabled = true;
  });
}

STDMETHODIMP Page::close(VARIANT_BOOL accept) {
  return guard("HostPMPage::close",
               [&] { dismiss(accept ? HostCloseReason::kOk : HostCloseReason::kCancel); });
}

STDMETHODIMP Page::enableButton(HostPageButton button, VARIANT_BOOL enable, VARIANT_BOOL* done) {
  return guard("HostPMPage::enableButton", [&] {
    if (button == HostPageButton::kOk) okEnabled = enable != VARIANT_FALSE;
    *done = hostBool(button == HostPageButton::kOk);
  });
}

}  // namespace standin

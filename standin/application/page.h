#pragma once

#include "host/callbacks.h"
#include "platform/com/com_ptr.h"
#include "standin/application/controls.h"

namespace standin {

/// A property-manager page, and what a person can do on it.
class Page final : public HostObject<HostPMPage> {
 public:
  using Handler = flenvik::ComPtr<IPropertyManagerPage2Handler5>;

  Page(Ledger& ledger, std::string title, Handler handler);

  const std::string title;
  std::deque<Group> groups;

  /// Empty once the add-in has let go of the page.
  Handler handler;

  /// What `show` answers. The page appears only with `kShown`.
  HostShowStatus showStatus = HostShowStatus::kShown;

  bool isShown() const { return shown; }
  bool isOkEnabled() const { return okEnabled; }

  /// Throws std::runtime_error when the page has no such control.
  Control& control(HostControlType type, const std::string& caption);

  /// Clicks the check box, unless it already is as wanted.
  void setChecked(const std::string& caption, bool checked);

  /// False, and the page stays, while the button is disabled.
  bool pressOk();
  void pressCancel() { dismiss(HostCloseReason::kCancel); }

  /// Whether the handler says that it has given help.
  bool pressHelp();

  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP addGroupBox(LONG id, BSTR caption, LONG options, HostPMPageGroup** group) override;
  STDMETHODIMP show(HostShowStatus* status) override;
  STDMETHODIMP close(VARIANT_BOOL accept) override;
  STDMETHODIMP enableButton(HostPageButton button, VARIANT_BOOL enable,
                            VARIANT_BOOL* done) override;

 private:
  void dismiss(HostCloseReason reason);

  bool shown = false;
  bool okEnabled = true;
};

}  // namespace standin

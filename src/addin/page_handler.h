#pragma once

#include "geometry/unfold_options.h"
#include "host/application.h"
#include "host/callbacks.h"
#include "platform/com/dispatch.h"

namespace flenvik {

class CommandPage;

/// What the three pages' handlers share. OK runs the command inside `onClose`.
class PageHandler : public IPropertyManagerPage2Handler5 {
 public:
  /// Both are set by the page that made the handler. `page` is null again once that has gone.
  ComPtr<HostApp> app;
  CommandPage* page = nullptr;

  STDMETHODIMP onClose(HostCloseReason reason) final;
  STDMETHODIMP afterClose() final;
  STDMETHODIMP openUserGuide(VARIANT_BOOL* handled) final;
  STDMETHODIMP onCheckboxCheck(LONG, VARIANT_BOOL) override { return S_OK; }
  STDMETHODIMP onOptionCheck(LONG) final { return S_OK; }

  STDMETHODIMP question18(HostUnread, HostUnread, LONG* answer) final { return agree(answer); }
  STDMETHODIMP question19(VARIANT_BOOL* answer) final { return agree(answer); }
  STDMETHODIMP question20(VARIANT_BOOL* answer) final { return agree(answer); }
  STDMETHODIMP question21(VARIANT_BOOL* answer) final { return agree(answer); }
  STDMETHODIMP question22(HostUnread, HostUnread, HostUnread, HostUnread,
                          VARIANT_BOOL* answer) final {
    return agree(answer);
  }
  STDMETHODIMP question23(HostUnread, VARIANT_BOOL* answer) final { return agree(answer); }
  STDMETHODIMP question28(HostUnread, HostUnread, HostUnread, HostUnread,
                          VARIANT_BOOL* answer) final {
    return agree(answer);
  }
  STDMETHODIMP question30(HostUnread, LONG* answer) final { return agree(answer); }

  STDMETHODIMP notice4() final { return S_OK; }
  STDMETHODIMP notice5() final { return S_OK; }
  STDMETHODIMP notice8() final { return S_OK; }
  STDMETHODIMP notice9() final { return S_OK; }
  STDMETHODIMP notice10() final { return S_OK; }
  STDMETHODIMP notice11() final { return S_OK; }
  STDMETHODIMP notice12() final { return S_OK; }
  STDMETHODIMP notice13() final { return S_OK; }
  STDMETHODIMP notice14() final { return S_OK; }
  STDMETHODIMP notice15() final { return S_OK; }
  STDMETHODIMP notice16() final { return S_OK; }
  STDMETHODIMP notice17() final { return S_OK; }
  STDMETHODIMP notice24() final { return S_OK; }
  STDMETHODIMP notice25() final { return S_OK; }
  STDMETHODIMP notice26() final { return S_OK; }
  STDMETHODIMP notice27() final { return S_OK; }
  STDMETHODIMP notice29() final { return S_OK; }
  STDMETHODIMP notice31() final { return S_OK; }

 protected:
  ~PageHandler() = default;

  /// Called only while `page` and `app` are set.
  virtual void runCommand() = 0;

  /// What the next run works on. It is empty between runs.
  UnfoldSelection selection;

 private:
  template <class Answer>
  static HRESULT agree(Answer* answer) {
    if (answer) *answer = -1;
    return S_OK;
  }
};

/// A handler as a COM object, with `Dual` for its own interface.
template <class Dual>
class PageHandlerObject : public DualObject<Dual, PageHandler> {
 protected:
  PageHandlerObject() { this->template expose<IPropertyManagerPage2Handler5>(HostPublished); }
};

}  // namespace flenvik

#pragma once

#include "addin/resources/ids.h"
#include "platform/com/modal_dialog.h"

namespace flenvik {

/// It has no button: Escape and the close box both send IDCANCEL.
class CqorAboutDlg2 final : public ModalDialog {
 public:
  CqorAboutDlg2() : ModalDialog(IDD_ABOUT) {}

 private:
  bool onMessage(HWND dialog, UINT message, WPARAM wParam) override {
    if (message == WM_COMMAND && wParam == MAKEWPARAM(IDCANCEL, BN_CLICKED)) {
      EndDialog(dialog, IDCANCEL);
      return true;
    }
    return message == WM_INITDIALOG;
  }
};

}  // namespace flenvik

#include "platform/com/modal_dialog.h"

#include "platform/com/com_module.h"

namespace flenvik {

INT_PTR ModalDialog::run(HWND owner) {
  return DialogBoxParamW(ComModule::current().instance(), MAKEINTRESOURCEW(resource), owner, route,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK ModalDialog::route(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): a window keeps its data as an integer.
  auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  return self && self->onMessage(dialog, message, wParam);
}

}  // namespace flenvik

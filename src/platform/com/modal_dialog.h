#pragma once

#include <objbase.h>

namespace flenvik {

/// A modal dialog over one of the module's dialog resources.
class ModalDialog {
 public:
  /// Returns when the dialog has ended, with the value that it ended with.
  INT_PTR run(HWND owner);

 protected:
  explicit ModalDialog(UINT resource) : resource(resource) {}
  ~ModalDialog() = default;

  /// False leaves the message to Windows.
  virtual bool onMessage(HWND dialog, UINT message, WPARAM wParam) = 0;

 private:
  static INT_PTR CALLBACK route(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

  UINT resource;
};

}  // namespace flenvik

// The host application itself.

#pragma once

#include "host/document.h"

struct HostPMPage;

struct HostProgressBar : IUnknown {
  STDMETHOD(start)(LONG lower, LONG upper, BSTR title) = 0;
  STDMETHOD(updateTitle)(BSTR title) = 0;
  STDMETHOD(updatePosition)(LONG position) = 0;
  STDMETHOD(end)() = 0;
};

struct HostApp : IUnknown {
  STDMETHOD(getActiveDoc)(HostModelDoc** document) = 0;
  STDMETHOD(getFirstDocument)(HostModelDoc** document) = 0;
  STDMETHOD(findDocument)(BSTR name, HostModelDoc** document) = 0;

  STDMETHOD(getModeler)(HostModeler** modeler) = 0;
  STDMETHOD(getProgressBar)(HostProgressBar** bar, VARIANT_BOOL* status) = 0;

  /// Both are switched on before the selection is read.
  STDMETHOD(setFirstSwitch)(VARIANT_BOOL on) = 0;
  STDMETHOD(setSecondSwitch)(VARIANT_BOOL on) = 0;

  STDMETHOD(getToggle)(LONG selector, VARIANT_BOOL* state) = 0;

  /// The revision, such as "31.1.0".
  STDMETHOD(getVersionString)(BSTR* text) = 0;

  /// Names the object whose methods the host calls, by name, for the menu items of `cookie`.
  STDMETHOD(registerCallbacks)
  (HINSTANCE module, IDispatch* callbacks, LONG cookie, VARIANT_BOOL* done) = 0;

  /// `result` and `id` are 0 when nothing was added. An item's `text` is "item@menu".
  STDMETHOD(addMenu)(HostDocumentType type, BSTR name, LONG position, LONG* result) = 0;
  STDMETHOD(addMenuItem)
  (HostDocumentType type, LONG cookie, BSTR text, LONG position, BSTR callback, BSTR enableCallback,
   BSTR hint, BSTR bitmapPath, LONG* id) = 0;
  STDMETHOD(removeMenu)(HostDocumentType type, BSTR name, BSTR callback, VARIANT_BOOL* done) = 0;

  STDMETHOD(createPMPage)
  (BSTR title, LONG options, IDispatch* handler, LONG* errors, HostPMPage** page) = 0;
};
__CRT_UUID_DECL(HostApp, 0x83A33D22, 0x27C5, 0x11CE, 0xBF, 0xD4, 0x00, 0x40, 0x05, 0x13, 0xBB, 0x57)

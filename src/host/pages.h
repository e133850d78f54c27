// The host's property-manager pages: the panels on which a command takes its settings.

#pragma once

#include <objbase.h>

enum class HostControlType : LONG { kLabel = 1, kCheckbox = 2, kNumberbox = 8 };
enum class HostPageButton : LONG { kOk = 1 };
enum class HostShowStatus : LONG { kShown = 0, kNoDocument = -2 };

/// Any control. Query it for the interface of its kind.
struct HostPMPageControl : IUnknown {};

struct HostPMPageLabel : IUnknown {};
__CRT_UUID_DECL(HostPMPageLabel, 0xEBBD7B58, 0x170D, 0x11D5, 0xAF, 0x24, 0x00, 0xC0, 0x4F, 0x60,
                0x3F, 0xAF)

/// Its changes are told to the page's handler.
struct HostPMPageCheckbox : IUnknown {};
__CRT_UUID_DECL(HostPMPageCheckbox, 0xEBBD7B5A, 0x170D, 0x11D5, 0xAF, 0x24, 0x00, 0xC0, 0x4F, 0x60,
                0x3F, 0xAF)

struct HostPMPageNumberbox : IUnknown {
  STDMETHOD(getValue)(double* value) = 0;
  STDMETHOD(setValue)(double value) = 0;

  /// Both set the range that the box accepts, so the later call holds.
  STDMETHOD(setRange)
  (LONG units, double minimum, double maximum, double increment, VARIANT_BOOL inclusive) = 0;
  STDMETHOD(setRangeExt)
  (LONG units, double minimum, double maximum, VARIANT_BOOL inclusive, double increment,
   double secondIncrement, double thirdIncrement) = 0;
};
__CRT_UUID_DECL(HostPMPageNumberbox, 0x96567554, 0x1EDA, 0x11D5, 0xAF, 0x25, 0x00, 0xC0, 0x4F, 0x60,
                0x3F, 0xAF)

struct HostPMPageGroup : IUnknown {
  STDMETHOD(addControl)
  (LONG id, HostControlType type, BSTR caption, LONG alignment, LONG options, BSTR tip,
   HostPMPageControl** control) = 0;
};

struct HostPMPage : IUnknown {
  STDMETHOD(addGroupBox)(LONG id, BSTR caption, LONG options, HostPMPageGroup** group) = 0;
  STDMETHOD(show)(HostShowStatus* status) = 0;
  STDMETHOD(close)(VARIANT_BOOL accept) = 0;
  STDMETHOD(enableButton)(HostPageButton button, VARIANT_BOOL enable, VARIANT_BOOL* done) = 0;
};

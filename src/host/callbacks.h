// The interfaces that an add-in implements and the host calls.

#pragma once

#include "platform/com/type_library.h"

/// The host's type library that describes both interfaces.
constexpr flenvik::TypeLibraryId HostPublished{
    {0xC71C31CD, 0x898C, 0x11D4, {0xAE, 0xF6, 0x00, 0xC0, 0x4F, 0x60, 0x3F, 0xAF}}, 1, 0};

struct IHostAddin : IUnknown {
  /// The add-in hands `cookie` back whenever it has to say who it is.
  STDMETHOD(connectToHost)(IDispatch* host, LONG cookie, VARIANT_BOOL* connected) = 0;
  STDMETHOD(disconnectFromHost)(VARIANT_BOOL* disconnected) = 0;
};
__CRT_UUID_DECL(IHostAddin, 0xDA306A0D, 0xEAC5, 0x4406, 0x86, 0x10, 0xB1, 0xDA, 0x80, 0x5D, 0x92,
                0x70)

/// Every reason but `kCancel` accepts the page.
enum class HostCloseReason : LONG { kOk = 1, kCancel = 2 };

/// An argument that the add-in never reads. On x64 each takes one slot, whatever its type.
using HostUnread = INT_PTR;

/// Hears what happens on one page. The methods of no use to the add-in are named by their place in
/// the interface: a notice needs no answer, a question does.
struct IPropertyManagerPage2Handler5 : IUnknown {
  STDMETHOD(onClose)(HostCloseReason reason) = 0;
  STDMETHOD(afterClose)() = 0;
  STDMETHOD(openUserGuide)(VARIANT_BOOL* handled) = 0;
  STDMETHOD(notice4)() = 0;
  STDMETHOD(notice5)() = 0;
  STDMETHOD(onCheckboxCheck)(LONG id, VARIANT_BOOL checked) = 0;
  STDMETHOD(onOptionCheck)(LONG id) = 0;
  STDMETHOD(notice8)() = 0;
  STDMETHOD(notice9)() = 0;
  STDMETHOD(notice10)() = 0;
  STDMETHOD(notice11)() = 0;
  STDMETHOD(notice12)() = 0;
  STDMETHOD(notice13)() = 0;
  STDMETHOD(notice14)() = 0;
  STDMETHOD(notice15)() = 0;
  STDMETHOD(notice16)() = 0;
  STDMETHOD(notice17)() = 0;
  STDMETHOD(question18)(HostUnread, HostUnread, LONG* answer) = 0;
  STDMETHOD(question19)(VARIANT_BOOL* answer) = 0;
  STDMETHOD(question20)(VARIANT_BOOL* answer) = 0;
  STDMETHOD(question21)(VARIANT_BOOL* answer) = 0;
  STDMETHOD(question22)(HostUnread, HostUnread, HostUnread, HostUnread, VARIANT_BOOL* answer) = 0;
  STDMETHOD(question23)(HostUnread, VARIANT_BOOL* answer) = 0;
  STDMETHOD(notice24)() = 0;
  STDMETHOD(notice25)() = 0;
  STDMETHOD(notice26)() = 0;
  STDMETHOD(notice27)() = 0;
  STDMETHOD(question28)(HostUnread, HostUnread, HostUnread, HostUnread, VARIANT_BOOL* answer) = 0;
  STDMETHOD(notice29)() = 0;
  STDMETHOD(question30)(HostUnread, LONG* answer) = 0;
  STDMETHOD(notice31)() = 0;
};
// This identifier is the project's own: it has to be replaced by the host's for a real
// installation.
__CRT_UUID_DECL(IPropertyManagerPage2Handler5, 0x6E1F4B52, 0x93A7, 0x4C0D, 0x8B, 0x36, 0x5D, 0x27,
                0xE9, 0x41, 0xAC, 0x70)

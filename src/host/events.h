// The host's event interfaces, each with the dispatch ids that the add-in acts on. An object offers
// its events through a connection point.

#pragma once

#include <objbase.h>
#include <oleauto.h>

/// The type library that describes the events. Its major version is the host's.
constexpr GUID kHostLibrary{
    0x83A33D31, 0x27C5, 0x11CE, {0xBF, 0xD4, 0x00, 0x40, 0x05, 0x13, 0xBB, 0x57}};

/// Sent by the application.
struct DHostAppEvents : IDispatch {
  static constexpr DISPID kDocumentCreated = 12;  ///< The document, its type, and a third value.
  static constexpr DISPID kDocumentOpened = 22;   ///< The document's name.
};
__CRT_UUID_DECL(DHostAppEvents, 0x83A33D22, 0x37C5, 0x11CE, 0xBF, 0xD4, 0x00, 0x40, 0x05, 0x13,
                0xBB, 0x57)

/// Sent by a part document.
struct DPartDocEvents : IDispatch {
  static constexpr DISPID kClosing = 2;
};
__CRT_UUID_DECL(DPartDocEvents, 0x83A33D32, 0x37C5, 0x11CE, 0xBF, 0xD4, 0x00, 0x40, 0x05, 0x13,
                0xBB, 0x57)

/// Sent by a model view.
struct DModelViewEvents : IDispatch {
  static constexpr DISPID kClosing = 6;
};
__CRT_UUID_DECL(DModelViewEvents, 0x83A33D4C, 0x37C5, 0x11CE, 0xBF, 0xD4, 0x00, 0x40, 0x05, 0x13,
                0xBB, 0x57)

/// Sent by a view's mouse.
struct DMouseEvents : IDispatch {
  /// Follows a pick: two integers, then x, y and z of the picked point in the model.
  static constexpr DISPID kPicked = 12;
};
__CRT_UUID_DECL(DMouseEvents, 0x5266B813, 0xFB5F, 0x4831, 0xAE, 0xD1, 0xA6, 0x0A, 0xB4, 0x31, 0x99,
                0x4A)

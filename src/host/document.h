// A document of the host, with its selection, sketches and views.

#pragma once

#include "host/topology.h"

enum class HostDocumentType : LONG { kNone = 0, kPart = 1, kAssembly = 2, kDrawing = 3 };

/// The kinds of selected object that the add-in knows. The host has many more.
enum class HostSelectionType : LONG {
  kNothing = 0,
  kEdge = 1,
  kFace = 2,
  kRefCurve = 24,
  kRefEdge = 51,
  kFaceOwner = 262,
};

/// The selection mark that matches every selected object.
constexpr LONG kAnySelectionMark = -1;

/// Indices start at 1.
struct HostSelectionMgr : IUnknown {
  STDMETHOD(getSelectedCount)(LONG mark, LONG* count) = 0;
  STDMETHOD(getSelectedObject)(LONG index, LONG mark, IUnknown** object) = 0;
  STDMETHOD(getSelectedType)(LONG index, LONG mark, HostSelectionType* type) = 0;
};

struct HostSketchManager : IUnknown {
  /// Opens a new sketch, which becomes the document's newest feature.
  STDMETHOD(insertSketch)(VARIANT_BOOL flag) = 0;
  STDMETHOD(getActiveSketch)(IUnknown** sketch) = 0;

  /// Direct creation: while it is on, new entities neither snap nor gain relations.
  STDMETHOD(setCreationMode)(VARIANT_BOOL direct) = 0;

  /// Draws a spline through `count` points of three doubles each. The add-in passes 0 as `flag`.
  STDMETHOD(createSpline)
  (LONG count, const double* points, VARIANT_BOOL flag, IUnknown** spline) = 0;
};

struct HostFeature : IUnknown {
  STDMETHOD(setName)(BSTR name) = 0;
};

/// The source of a view's mouse events.
struct HostMouse : IUnknown {};

struct HostModelView : IUnknown {
  STDMETHOD(getNext)(HostModelView** view) = 0;
  STDMETHOD(getMouse)(HostMouse** mouse) = 0;
};

struct HostModelDoc : IUnknown {
  STDMETHOD(getType)(HostDocumentType* type) = 0;

  /// The code of the unit that the document shows. Geometry is in metres whatever it says.
  STDMETHOD(getLengthUnit)(LONG* unit) = 0;

  STDMETHOD(getSelectionMgr)(HostSelectionMgr** manager) = 0;
  STDMETHOD(clearSelection)(VARIANT_BOOL all) = 0;

  STDMETHOD(getSketchManager)(HostSketchManager** manager) = 0;

  /// Called between opening a sketch and drawing into it.
  STDMETHOD(prepareOutput)() = 0;

  /// The feature at a position counted from the end; 0 is the newest.
  STDMETHOD(getRecentFeature)(LONG position, HostFeature** feature) = 0;

  STDMETHOD(getFirstView)(HostModelView** view) = 0;
  STDMETHOD(getNextDocument)(HostModelDoc** document) = 0;
};
__CRT_UUID_DECL(HostModelDoc, 0xB90793FB, 0xEF3D, 0x4B80, 0xA5, 0xC4, 0x99, 0x95, 0x9C, 0xDB, 0x6C,
                0xEB)

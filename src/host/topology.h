// The faces, loops, edges and vertices of a part. The host keeps one object for each, so pointers
// can be compared: an edge between two faces is the same object in both.

#pragma once

#include "host/geometry.h"

struct HostVertex : IUnknown {
  STDMETHOD(getPoint)(double point[3]) = 0;
};
__CRT_UUID_DECL(HostVertex, 0x83A33D63, 0x27C5, 0x11CE, 0xBF, 0xD4, 0x00, 0x40, 0x05, 0x13, 0xBB,
                0x57)

/// An edge's parameter block: eleven doubles, of which the last three are packed integers.
struct HostEdgeParams {
  double start[3];
  double end[3];
  double t0;
  double t1;
  LONG reserved[5];
  /// 0 when the edge runs against its curve. It then covers [-t1, -t0] of that curve.
  LONG sense;
};
static_assert(sizeof(HostEdgeParams) == 11 * sizeof(double));

struct HostEdge : IUnknown {
  STDMETHOD(getCurve)(HostCurve** curve) = 0;

  /// Two queries for the same block.
  STDMETHOD(getCurveParams)(HostEdgeParams* block) = 0;
  STDMETHOD(getCurveParamsAlt)(HostEdgeParams* block) = 0;

  /// Takes a parameter as the block gives them. Writes the point and, with `derivatives` 1, the
  /// tangent after it.
  STDMETHOD(evaluateAt)(double t, LONG derivatives, double* values) = 0;

  /// A closed edge, such as a full circle, has no vertices.
  STDMETHOD(getStartVertex)(HostVertex** vertex) = 0;
  STDMETHOD(getEndVertex)(HostVertex** vertex) = 0;
  STDMETHOD(getStartVertexObject)(IUnknown** vertex) = 0;
  STDMETHOD(getEndVertexObject)(IUnknown** vertex) = 0;
};
__CRT_UUID_DECL(HostEdge, 0x83A33D42, 0x27C5, 0x11CE, 0xBF, 0xD4, 0x00, 0x40, 0x05, 0x13, 0xBB,
                0x57)

/// A closed chain of edges. It holds no seam, so a full tube has two loops, both outer.
struct HostLoop : IUnknown {
  STDMETHOD(getNext)(HostLoop** loop) = 0;
  STDMETHOD(isOuter)(VARIANT_BOOL* answer) = 0;
  STDMETHOD(getEdgeCount)(LONG* count) = 0;

  /// Fills an array of `getEdgeCount` entries, in loop order. An edge may run either way.
  STDMETHOD(getEdges)(HostEdge** edges) = 0;
};

struct HostFace : IUnknown {
  STDMETHOD(getSurface)(HostSurface** surface) = 0;
  STDMETHOD(getFirstLoop)(HostLoop** loop) = 0;

  /// Lowest u, highest u, lowest v, highest v.
  STDMETHOD(getUVBounds)(double box[4]) = 0;

  /// The nearest point within the face's boundary, then its u and v.
  STDMETHOD(closestPoint)(double x, double y, double z, double values[5]) = 0;

  /// A one-dimensional SAFEARRAY of floats, nine for each triangle. The add-in passes 1 as `flag`.
  STDMETHOD(getTessTriangles)(VARIANT_BOOL flag, VARIANT* triangles) = 0;
  STDMETHOD(getTessTriangleCount)(LONG* count) = 0;
};
__CRT_UUID_DECL(HostFace, 0x4A8BA4D8, 0xDA25, 0x4B75, 0x8E, 0x2D, 0x49, 0x22, 0xB7, 0x4D, 0x81,
                0xED)

/// A selectable object that stands for several faces.
struct HostFaceOwner : IUnknown {
  STDMETHOD(getFaceCount)(LONG* count) = 0;

  /// Fills an array with room for `getFaceCount` entries, and writes how many it filled.
  STDMETHOD(getFaces)(LONG* count, HostFace** faces) = 0;
};
__CRT_UUID_DECL(HostFaceOwner, 0x83A33D38, 0x27C5, 0x11CE, 0xBF, 0xD4, 0x00, 0x40, 0x05, 0x13, 0xBB,
                0x57)

/// A curve of the part that is no edge.
struct HostRefCurve : IUnknown {
  STDMETHOD(getCurve)(HostCurve** curve) = 0;
};
__CRT_UUID_DECL(HostRefCurve, 0x83A33DBF, 0x27C5, 0x11CE, 0xBF, 0xD4, 0x00, 0x40, 0x05, 0x13, 0xBB,
                0x57)

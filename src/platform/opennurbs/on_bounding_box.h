#pragma once

#include "on_point.h"

/// A box along the axes. It starts empty.
class ON_BoundingBox {
 public:
  ON_BoundingBox() = default;
  explicit ON_BoundingBox(const ON_3dPoint& min, const ON_3dPoint& max) : m_min(min), m_max(max) {}

  bool IsValid() const { return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z; }
  ON_3dVector Diagonal() const { return m_max - m_min; }

  /// The boundary counts as inside.
  bool IsPointIn(const ON_3dPoint& p) const {
    return m_min.x <= p.x && p.x <= m_max.x && m_min.y <= p.y && p.y <= m_max.y && m_min.z <= p.z &&
           p.z <= m_max.z;
  }

  /// Grows the box to hold the point, or makes it the box of that point alone.
  bool Set(const ON_3dPoint& p, int grow = false) {
    if (grow && IsValid()) {
      m_min = ON_3dPoint(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
      m_max = ON_3dPoint(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
    } else {
      m_min = m_max = p;
    }
    return true;
  }

  ON_3dPoint m_min{1, 0, 0};
  ON_3dPoint m_max{-1, 0, 0};
};

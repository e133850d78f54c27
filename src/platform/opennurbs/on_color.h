#pragma once

/// Packed with red in the lowest byte, then green, blue and transparency.
class ON_Color {
 public:
  ON_Color(unsigned int packed) : m_color(packed) {}
  ON_Color(int red, int green, int blue)
      : m_color((red & 0xFFU) | (green & 0xFFU) << 8 | (blue & 0xFFU) << 16) {}

  operator unsigned int() const { return m_color; }

 private:
  unsigned int m_color;
};

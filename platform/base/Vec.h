/*
 * Arithmetic on two and three floats, component by component. The operators return new values;
 * only the compound assignments change their left side. A Vec2 turns into a Vec3 silently, while
 * the way back needs xy(), so dropping z is visible at the call.
 */
#pragma once
// Small value types for positions, sizes and scales. World and canvas units are reference
// pixels (the canvas is 1920 x 1080), y pointing up.
#include <cmath>

namespace pc {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact comparison of the floats, with no tolerance: values computed in two different ways may
  // differ in the last bit.
  constexpr bool operator==(const Vec2&) const = default;
  // Spares the square root when only comparing lengths, but the limit must be squared too: (3, 4)
  // gives 25, against a magnitude of 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Lets a Vec2 stand on the right of a Vec3 operator: (1, 2, 3) + (4, 5) is (5, 7, 3).
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}

  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A difference in z counts too; for the distance in the plane, compare the xy() parts.
  static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  // Interpolation with the factor clamped to [0, 1], as game code expects of a "lerp".
  static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    // With a.x = 10, b.x = 20 and t = 0.25, x is 12.5. At t = 1 rounding can leave the result
    // slightly off b, so avoid testing arrival with ==.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
};

}  // namespace pc

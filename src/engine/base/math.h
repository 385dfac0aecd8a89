// Single-precision geometry. y is up; angles are degrees, counter-clockwise.
#pragma once

#include <algorithm>
#include <cmath>

inline namespace engine {

constexpr float PI = 3.14159265f;
constexpr float DEG_TO_RAD = PI / 180;
constexpr float RAD_TO_DEG = 180 / PI;

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x, float y) : x(x), y(y) {}

  // A unit vector: 0 gives (1, 0) and 90 gives (0, 1) up to rounding.
  static Vec2 FromAngle(float degrees) {
    return {std::cos(degrees * DEG_TO_RAD), std::sin(degrees * DEG_TO_RAD)};
  }

  constexpr float LengthSquared() const { return x * x + y * y; }
  float Length() const { return std::sqrt(LengthSquared()); }
  // From the x axis, in [-180, 180].
  float Angle() const { return std::atan2(y, x) * RAD_TO_DEG; }
  // Zero for a vector shorter than 1e-5.
  Vec2 Normalized() const {
    const float length = Length();
    return length > 1e-5f ? Vec2(x / length, y / length) : Vec2();
  }
  Vec2 Rotated(float degrees) const {
    const Vec2 turn = FromAngle(degrees);
    // The usual rotation formula, with the cosine in turn.x and the sine in turn.y. Turning (1, 0)
    // by 90 gives (0, 1).
    return {x * turn.x - y * turn.y, x * turn.y + y * turn.x};
  }

  constexpr bool operator==(const Vec2&) const = default;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
constexpr Vec2 operator*(float k, Vec2 a) { return a * k; }
// Multiplies part by part, as for a scale; for the scalar product use Dot.
constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec2 operator/(Vec2 a, float k) { return {a.x / k, a.y / k}; }
constexpr Vec2& operator+=(Vec2& a, Vec2 b) { return a = a + b; }
constexpr Vec2& operator-=(Vec2& a, Vec2 b) { return a = a - b; }
constexpr Vec2& operator*=(Vec2& a, float k) { return a = a * k; }
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1. Parallel vectors give 0.
constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }

// A position or a scale with depth. Physics ignores z; among equal sorting orders, the smaller z
// is drawn in front.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
  // Not explicit, so a Vec2 can stand where a Vec3 is wanted, with z = 0. The way back needs XY().
  constexpr Vec3(Vec2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

  constexpr Vec2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }

  constexpr bool operator==(const Vec3&) const = default;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator*(Vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
constexpr Vec3 operator/(Vec3 a, float k) { return {a.x / k, a.y / k, a.z / k}; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

// The tests below expect min to be no greater than max on both axes; otherwise Contains is false
// for every point.
struct Rect {
  Vec2 min;
  Vec2 max;

  // Around({0, 0}, {4, 2}) runs from (-2, -1) to (2, 1).
  static constexpr Rect Around(Vec2 center, Vec2 size) {
    return {center - size / 2, center + size / 2};
  }

  constexpr Vec2 Size() const { return max - min; }
  constexpr Vec2 Center() const { return (min + max) / 2; }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  // Edges count, so rectangles that merely touch overlap, just as Contains accepts points on the
  // border.
  constexpr bool Overlaps(const Rect& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y;
  }
  constexpr Rect Including(Vec2 p) const {
    return {{std::min(min.x, p.x), std::min(min.y, p.y)},
            {std::max(max.x, p.x), std::max(max.y, p.y)}};
  }
  // A negative margin shrinks the rectangle, and one beyond half its size turns it inside out.
  constexpr Rect Grown(float margin) const {
    return {min - Vec2(margin, margin), max + Vec2(margin, margin)};
  }

  constexpr bool operator==(const Rect&) const = default;
};

// An affine map of the plane, given by where it takes the two unit vectors and the origin.
struct Affine {
  Vec2 x_axis{1, 0};
  Vec2 y_axis{0, 1};
  Vec2 origin;

  // Scales, then turns, then moves.
  static Affine FromPose(Vec2 position, float degrees, Vec2 scale = {1, 1}) {
    const Vec2 turn = degrees == 0 ? Vec2(1, 0) : Vec2::FromAngle(degrees);
    // The y axis is the x axis turned a further 90 degrees, each then stretched by its own scale.
    // Position (5, 0), 90 degrees and scale (2, 1) give the axes (0, 2) and (-1, 0), so the point
    // (1, 0) lands on (5, 2).
    return {turn * scale.x, Vec2(-turn.y, turn.x) * scale.y, position};
  }

  // For directions and offsets, which the origin must not shift; Point is for places.
  constexpr Vec2 Vector(Vec2 v) const { return x_axis * v.x + y_axis * v.y; }
  constexpr Vec2 Point(Vec2 p) const { return Vector(p) + origin; }
  // The smallest upright rectangle around the mapped one.
  constexpr Rect Bounds(const Rect& r) const {
    // Starts from one mapped corner, not from an empty Rect, which would pull in the point (0, 0).
    // The other three are needed because after a turn any corner may be the outermost.
    return Rect{Point(r.min), Point(r.min)}
        .Including(Point(r.max))
        .Including(Point({r.min.x, r.max.y}))
        .Including(Point({r.max.x, r.min.y}));
  }
  // The factor by which areas grow: scale (2, 3) gives 6. It is negative when the map mirrors.
  constexpr float Determinant() const { return Cross(x_axis, y_axis); }
  // A map that flattens the plane has no inverse; this then takes everything to the origin.
  constexpr Affine Inverse() const {
    const float det = Determinant();
    // The empty braces matter: left out, the axes would default to the unit vectors and give the
    // identity.
    if (det == 0) return {{}, {}, {}};
    Affine inverse{Vec2(y_axis.y, -x_axis.y) / det, Vec2(-y_axis.x, x_axis.x) / det, {}};
    // The axes must be set first, because Vector uses them. For a scale of 2 at (6, 0) the inverse
    // halves and its origin is (-3, 0), so (6, 0) goes back to (0, 0).
    inverse.origin = -inverse.Vector(origin);
    return inverse;
  }
  // Applies `inner` first.
  constexpr Affine operator*(const Affine& inner) const {
    // The inner axes are directions and the inner origin is a place, hence Vector for two and
    // Point for the third. For a child in a parent's space, write parent * child.
    return {Vector(inner.x_axis), Vector(inner.y_axis), Point(inner.origin)};
  }

  constexpr bool operator==(const Affine&) const = default;
};

// Channels run from 0 to 1. They are stored as given and clamped only when drawn.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Divides by 255 so that 255 becomes exactly 1. Values outside 0 to 255 pass through unclamped.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color Clamped() const {
    return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
            std::clamp(a, 0.0f, 1.0f)};
  }
  // A tint: white leaves the other colour as it is.
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

  constexpr bool operator==(const Color&) const = default;
};

// None of these clamps t.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Color Lerp(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

constexpr float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Into [0, 360).
inline float WrapAngle(float degrees) {
  if (degrees >= 0 && degrees < 360) return degrees;
  // The inner fmod keeps the sign, so 360 is added and the outer one removes any surplus: -450
  // becomes -90, then 270.
  const float wrapped = std::fmod(std::fmod(degrees, 360.0f) + 360, 360.0f);
  // The comparison is false for NaN, so an infinite or NaN angle comes out as 0.
  return wrapped < 360 ? wrapped : 0;
}

// The shortest turn from one angle to another, in (-180, 180].
inline float DeltaAngle(float from, float to) {
  const float turn = WrapAngle(to - from);
  // From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it is 340, which becomes -20.
  // Exactly half a turn stays 180.
  return turn > 180 ? turn - 360 : turn;
}

}  // namespace engine

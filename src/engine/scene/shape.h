// A figure in an object's local space. The same description gives a collider its extent and a
// sprite its picture.
//
//   {"circle": 0.5}                                  radius
//   {"box": [2, 1], "round": 0.1}                    size, and the corners' radius
//   {"ellipse": [2, 1]}                              size
//   {"polygon": [[0, 0], [2, 0], [1, 1]]}            may be concave, in either winding
//   {"line": [[-1, 1], [0, 0], [1, 1]], "width": 0.2}   round ends and bends
//   {"arc": [1.5, 180, 360], "width": 0.2}           a line: radius, from and to in degrees
//   {"parts": [{...}, {...}]}                        several figures as one
// Each may add "at": [x, y] and "turn": degrees.
//
// In an object, the shorthand "shape" makes both a Collider and a SpriteRenderer from one figure:
//   "shape": {"circle": 0.5, "color": "goal", "trigger": true}
// Beside the figure it takes the sprite's "color", "order" and "style", and the collider's
// "trigger", "friction" and "bounciness". "picture" is the same without a collider.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/scene/describe.h"

inline namespace engine {

struct Shape {
  enum class Kind { Circle, Box, Polygon, Line, Parts };

  static Shape Circle(float radius) { return {.kind = Kind::Circle, .radius = radius}; }
  static Shape Box(Vec2 size) { return {.kind = Kind::Box, .size = size}; }
  static Shape Polygon(std::vector<Vec2> points) {
    return {.kind = Kind::Polygon, .points = std::move(points)};
  }
  static Shape Line(std::vector<Vec2> points, float width) {
    return {.kind = Kind::Line, .radius = width / 2, .points = std::move(points)};
  }

  // From the figure's own coordinates to its owner's.
  Affine Placement() const { return Affine::FromPose(offset, angle); }
  // In its owner's coordinates, then through `map`.
  Rect Bounds(const Affine& map = {}) const;

  bool operator==(const Shape&) const = default;

  Kind kind = Kind::Circle;
  float radius = 0;  // of a circle, a box's corners, or half a line's width
  Vec2 size;         // of a box
  std::vector<Vec2> points;
  std::vector<Shape> parts;
  Vec2 offset;
  float angle = 0;
};

template <>
struct FieldCodec<Shape> {
  static void Read(Shape& field, const Json& value, FieldReader& reader);
};

class Registry;
void RegisterShapeShorthands(Registry& registry);

}  // namespace engine

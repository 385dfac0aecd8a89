// Cuts a Shape into the circles and small convex polygons that Box2D can simulate. For this
// folder's sources only.
#pragma once

#include <variant>
#include <vector>

#include "engine/physics/native.h"
#include "engine/scene/shape.h"

inline namespace engine {

using Piece = std::variant<b2CircleShape, b2PolygonShape>;

// The shape as seen through `map`. What is too small, too large or no number is left out.
std::vector<Piece> CutIntoPieces(const Shape& shape, const Affine& map);

inline const b2Shape& ShapeOf(const Piece& piece) {
  return std::visit([](const b2Shape& shape) -> const b2Shape& { return shape; }, piece);
}

struct Region {
  float area = 0;
  Vec2 center;
};

// The part of the piece that lies lower than y = `level`.
Region RegionBelow(const Piece& piece, float level);

}  // namespace engine

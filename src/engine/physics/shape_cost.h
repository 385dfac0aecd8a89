#pragma once

#include "engine/scene/shape.h"

inline namespace engine {

// How many convex pieces the shape is simulated as, seen through `map`. Where shapes overlap, the
// time of a step grows faster than the square of their total.
int CountPieces(const Shape& shape, const Affine& map = {});

}  // namespace engine

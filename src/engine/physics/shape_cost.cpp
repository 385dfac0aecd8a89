/*
 * Counts the pieces by really cutting the shape, then discards them.
 */
#include "engine/physics/shape_cost.h"

#include "engine/physics/pieces.h"

inline namespace engine {

int CountPieces(const Shape& shape, const Affine& map) {
  return std::ssize(CutIntoPieces(shape, map));
}

}  // namespace engine

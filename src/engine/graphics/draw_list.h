// One frame as triangles in pixels, y down: what the Painter writes and a back end shows.
//
// Every colour here, in textures too, is premultiplied by its alpha, so that filtering leaves no
// dark fringes. Back ends sample bilinearly at pixel centres and smooth nothing themselves: edges
// are smooth because textures end in a clear margin and plain triangles in a fading rim.
#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/picture.h"

inline namespace engine {

using Texture = std::shared_ptr<const Picture>;

struct DrawVertex {
  Vec2 position;
  Pixel color;
  Vec2 uv;  // within [0, 1], from the texture's top left
};

struct DrawBatch {
  Texture texture;                   // null for plain colour
  Rect clip;                         // whole pixels, within the frame
  std::vector<DrawVertex> vertices;  // three for each triangle
};

struct DrawPass {
  enum class Mask { None, Inside, Outside };

  Mask mask = Mask::None;
  std::vector<DrawBatch> batches;
};

struct DrawList {
  int width = 0;
  int height = 0;
  std::vector<DrawPass> passes{1};  // over black; the painter adds to the last
  std::vector<DrawBatch> mask;      // its alpha is the mask of the passes that ask for one
};

Pixel Premultiplied(Pixel straight);

// Rectangles of whole pixels outside which the two lists paint alike, so that a back end that
// keeps the frame it showed need paint only these of the next one: none when they paint alike
// throughout, the whole frame when their sizes or their passes differ. They do not overlap.
std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after);

// The back end that needs no display.
Picture Rasterize(const DrawList& list);
// Over a clear picture, and not premultiplied.
Picture RasterizeTransparent(const DrawList& list);

}  // namespace engine

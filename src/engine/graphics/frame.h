// Turns the scene into a DrawList. The window and captures both draw through here.
#pragma once

#include "engine/graphics/draw_list.h"

inline namespace engine {

// The largest centred rectangle of whole pixels that has the content's proportions.
Rect Letterbox(Vec2 content, Vec2 frame);

// From Screen pixels (y up) to those of a frame of this size (y down).
Affine ScreenToFrame(Vec2 frame);

DrawList PaintScene(int width, int height);

}  // namespace engine

#pragma once

#include "engine/graphics/picture.h"

inline namespace engine {

// What the window would show of the scene as it is now, with or without a window. Changes nothing.
Picture CaptureScreen();  // at Screen::Size()
// Letterboxed where the proportions differ from the screen's.
Picture CaptureScreen(int width, int height);

}  // namespace engine

// Where the driver draws without a graphics card and can copy part of the back buffer to the
// window, the presenter never swaps: the back buffer keeps the frame, and only what changed is
// drawn again and copied. A graphics card swaps, in step with the display.
#pragma once

#include <SDL.h>

#include <optional>

inline namespace engine {

class FrontCopy {
 public:
  // None where the window or its driver cannot.
  static std::optional<FrontCopy> Find(SDL_Window& window, SDL_Renderer& renderer);

  // After the renderer's work is flushed. In pixels from the top left of a window this tall.
  void Copy(const SDL_Rect& area, int height) const;

 private:
  using CopyFunction = void (*)(void* display, unsigned long window, int x, int y, int width,
                                int height);

  void* m_Display = nullptr;
  unsigned long m_Window = 0;
  CopyFunction m_Copy = nullptr;
};

}  // namespace engine

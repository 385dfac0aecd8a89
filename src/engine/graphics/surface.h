// Between Pictures and SDL's surfaces. For the engine's own sources only.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/graphics/picture.h"

inline namespace engine {

struct SdlDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_RWops* stream) const { SDL_FreeRW(stream); }
  void operator()(char* text) const { SDL_free(text); }
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// Shares the picture's pixels, and is only to be read.
SdlPtr<SDL_Surface> ViewAsSurface(const Picture& picture);
Picture CopyToPicture(SDL_Surface& surface);

}  // namespace engine

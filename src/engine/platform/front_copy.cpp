/*
 * Copies a rectangle of the back buffer to the visible one through a GLX extension. Find yields an
 * object when the window is on X11, SDL draws with OpenGL, the driver renders in software and the
 * extension is there; otherwise the result is empty.
 */
#include "engine/platform/front_copy.h"

#include <SDL_syswm.h>

#include <cstring>
#include <string_view>

inline namespace engine {

std::optional<FrontCopy> FrontCopy::Find(SDL_Window& window, SDL_Renderer& renderer) {
  constexpr unsigned RENDERER_NAME = 0x1F01;
  SDL_RendererInfo info;
  SDL_SysWMinfo system;
  // SDL_GetWindowWMInfo fails unless the version is filled in first.
  SDL_VERSION(&system.version);
  if (SDL_GetRendererInfo(&renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0 ||
      !SDL_GetWindowWMInfo(&window, &system) || system.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  using NameOf = const char* (*)(unsigned);
  using ExtensionsOf = const char* (*)(Display*, int);
  const auto name_of = reinterpret_cast<NameOf>(SDL_GL_GetProcAddress("glGetString"));
  const auto extensions_of =
      reinterpret_cast<ExtensionsOf>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  const auto copy = reinterpret_cast<CopyFunction>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  if (!name_of || !extensions_of || !copy) return std::nullopt;

  const char* name = name_of(RENDERER_NAME);
  // glGetString gives null without a current context; the empty name then matches no driver, and
  // Find returns nothing.
  const std::string_view driver = name ? name : "";
  const bool without_card = driver.find("llvmpipe") != driver.npos ||
                            driver.find("softpipe") != driver.npos ||
                            driver.find("Software Rasterizer") != driver.npos;
  Display* display = system.info.x11.display;
  const char* extensions = extensions_of(display, DefaultScreen(display));
  // A function address alone does not prove support, so the extension must be listed too.
  if (!without_card || !extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) {
    return std::nullopt;
  }
  FrontCopy found;
  found.m_Display = display;
  found.m_Window = system.info.x11.window;
  found.m_Copy = copy;
  return found;
}

void FrontCopy::Copy(const SDL_Rect& area, int height) const {
  // GLX counts y from the bottom: with height 600, an area at y = 100 that is 50 high starts at
  // 450.
  m_Copy(m_Display, m_Window, area.x, height - area.y - area.h, area.w, area.h);
}

}  // namespace engine

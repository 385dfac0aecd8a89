// Shows DrawLists in a window: through the graphics card where there is one, else by rasterising.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/surface.h"
#include "engine/platform/front_copy.h"

inline namespace engine {

class Presenter {
 public:
  // Throws std::runtime_error.
  explicit Presenter(SDL_Window& window);

  // In the display's own pixels.
  Vec2 FrameSize() const;

  // Each shows at the next Present. The frame that Draw showed last is kept, and only what differs
  // from it is drawn again; when nothing does, Present shows nothing new and costs nothing.
  void Draw(DrawList list);
  void DrawLetterboxed(const Picture& picture);
  void Present();

  // After the window was covered, resized or otherwise disturbed: the next Draw shows its frame
  // whole, even if nothing in it changed.
  void Refresh() { m_WindowIsStale = true; }
  // After the graphics device or its textures were reset.
  void ForgetTextures();

 private:
  void DrawAreas(const DrawList& list, SDL_Texture* target, const std::vector<Rect>& areas);
  void Clear(SDL_Texture* target, const SDL_Rect& area);
  void DrawBatches(const std::vector<DrawBatch>& batches, const SDL_Rect& area);
  void DrawMasked(const DrawPass& pass, const DrawList& list, SDL_Texture* target,
                  const SDL_Rect& area);
  SDL_Texture* Uploaded(const Texture& texture);
  SDL_Texture* Sized(SdlPtr<SDL_Texture>& texture, SDL_TextureAccess access, int width, int height,
                     SDL_PixelFormatEnum format = SDL_PIXELFORMAT_RGBA32);

  SdlPtr<SDL_Renderer> m_Renderer;
  bool m_Accelerated = false;
  // A copy on the card lasts as long as its original.
  std::map<std::weak_ptr<const Picture>, SdlPtr<SDL_Texture>, std::owner_less<>> m_Uploads;
  SdlPtr<SDL_Texture> m_Layer;
  SdlPtr<SDL_Texture> m_Mask;
  SdlPtr<SDL_Texture> m_WholeFrame;
  // What the window shows, and the list it was drawn from.
  SdlPtr<SDL_Texture> m_Frame;
  std::optional<DrawList> m_Shown;
  std::optional<FrontCopy> m_FrontCopy;
  std::vector<Rect> m_Copies;  // of the back buffer, at the next Present
  bool m_WindowIsStale = true;
  bool m_HasNews = false;
};

}  // namespace engine

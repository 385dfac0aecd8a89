// Shows DrawLists in a window: through the graphics card where there is one, else by rasterising.
#pragma once

#include <map>
#include <memory>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/surface.h"

inline namespace engine {

class Presenter {
 public:
  // Throws std::runtime_error.
  explicit Presenter(SDL_Window& window);

  // In the display's own pixels.
  Vec2 FrameSize() const;

  // Each shows at the next Present.
  void Draw(const DrawList& list);
  void DrawLetterboxed(const Picture& picture);
  void Present();

  // After the graphics device was reset.
  void ForgetTextures();

 private:
  void Clear(SDL_Texture* target);
  void DrawBatches(const std::vector<DrawBatch>& batches);
  void DrawMasked(const DrawPass& pass, const DrawList& list);
  SDL_Texture* Uploaded(const Texture& texture);
  SDL_Texture* Sized(SdlPtr<SDL_Texture>& texture, SDL_TextureAccess access, int width, int height);

  SdlPtr<SDL_Renderer> m_Renderer;
  bool m_Accelerated = false;
  // A copy on the card lasts as long as its original.
  std::map<std::weak_ptr<const Picture>, SdlPtr<SDL_Texture>, std::owner_less<>> m_Uploads;
  SdlPtr<SDL_Texture> m_Layer;
  SdlPtr<SDL_Texture> m_Mask;
  SdlPtr<SDL_Texture> m_WholeFrame;
};

}  // namespace engine

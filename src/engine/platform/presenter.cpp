#include "engine/platform/presenter.h"

#include <fmt/format.h>

#include "engine/graphics/frame.h"

inline namespace engine {
namespace {

// Of premultiplied colours: source x `source` + target x `target`.
SDL_BlendMode Blending(SDL_BlendFactor source, SDL_BlendFactor target) {
  return SDL_ComposeCustomBlendMode(source, target, SDL_BLENDOPERATION_ADD, source, target,
                                    SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode Over() { return Blending(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA); }

SDL_Rect ToSdl(const Rect& r) {
  return {static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.Size().x),
          static_cast<int>(r.Size().y)};
}

void Upload(const Picture& picture, SDL_Texture* texture) {
  SDL_UpdateTexture(texture, nullptr, picture.Pixels().data(), picture.Width() * sizeof(Pixel));
}

}  // namespace

Presenter::Presenter(SDL_Window& window)
    : m_Renderer(SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC)) {
  if (!m_Renderer) m_Renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
  if (!m_Renderer) throw std::runtime_error(fmt::format("cannot draw: {}", SDL_GetError()));
  // SDL's software renderer, which would not filter our triangles, refuses this blending too.
  m_Accelerated = SDL_SetRenderDrawBlendMode(m_Renderer.get(), Over()) == 0 &&
                  SDL_RenderTargetSupported(m_Renderer.get());
}

Vec2 Presenter::FrameSize() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(m_Renderer.get(), &width, &height);
  return Vec2(std::clamp(width, 1, Picture::MAX_SIDE), std::clamp(height, 1, Picture::MAX_SIDE));
}

void Presenter::Draw(const DrawList& list) {
  if (!m_Accelerated) return DrawLetterboxed(Rasterize(list));
  Clear(nullptr);
  for (const DrawPass& pass : list.passes) {
    if (pass.mask == DrawPass::Mask::None) {
      DrawBatches(pass.batches);
    } else {
      DrawMasked(pass, list);
    }
  }
}

void Presenter::DrawLetterboxed(const Picture& picture) {
  Clear(nullptr);
  SDL_Texture* texture =
      Sized(m_WholeFrame, SDL_TEXTUREACCESS_STREAMING, picture.Width(), picture.Height());
  Upload(picture, texture);
  const SDL_Rect box = ToSdl(Letterbox(Vec2(picture.Width(), picture.Height()), FrameSize()));
  SDL_RenderCopy(m_Renderer.get(), texture, nullptr, &box);
}

void Presenter::Present() {
  SDL_RenderPresent(m_Renderer.get());
  std::erase_if(m_Uploads, [](const auto& upload) { return upload.first.expired(); });
}

void Presenter::ForgetTextures() {
  m_Uploads.clear();
  m_Layer.reset();
  m_Mask.reset();
  m_WholeFrame.reset();
}

// Also makes it the target; null is the window.
void Presenter::Clear(SDL_Texture* target) {
  SDL_SetRenderTarget(m_Renderer.get(), target);
  SDL_SetRenderDrawColor(m_Renderer.get(), 0, 0, 0, target ? 0 : 255);
  SDL_RenderClear(m_Renderer.get());
}

void Presenter::DrawBatches(const std::vector<DrawBatch>& batches) {
  static_assert(sizeof(Pixel) == sizeof(SDL_Color));
  constexpr int STRIDE = sizeof(DrawVertex);
  for (const DrawBatch& batch : batches) {
    if (batch.vertices.empty()) continue;
    const SDL_Rect clip = ToSdl(batch.clip);
    SDL_RenderSetClipRect(m_Renderer.get(), &clip);
    const DrawVertex& first = batch.vertices.front();
    SDL_RenderGeometryRaw(m_Renderer.get(), Uploaded(batch.texture), &first.position.x, STRIDE,
                          reinterpret_cast<const SDL_Color*>(&first.color), STRIDE, &first.uv.x,
                          STRIDE, batch.vertices.size(), nullptr, 0, 0);
  }
  SDL_RenderSetClipRect(m_Renderer.get(), nullptr);
}

void Presenter::DrawMasked(const DrawPass& pass, const DrawList& list) {
  SDL_Texture* mask = Sized(m_Mask, SDL_TEXTUREACCESS_TARGET, list.width, list.height);
  SDL_Texture* layer = Sized(m_Layer, SDL_TEXTUREACCESS_TARGET, list.width, list.height);
  Clear(mask);
  DrawBatches(list.mask);
  Clear(layer);
  DrawBatches(pass.batches);

  const SDL_BlendFactor kept = pass.mask == DrawPass::Mask::Inside
                                   ? SDL_BLENDFACTOR_SRC_ALPHA
                                   : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
  SDL_SetTextureBlendMode(mask, Blending(SDL_BLENDFACTOR_ZERO, kept));
  SDL_RenderCopy(m_Renderer.get(), mask, nullptr, nullptr);

  SDL_SetRenderTarget(m_Renderer.get(), nullptr);
  SDL_SetTextureBlendMode(layer, Over());
  const SDL_Rect frame{0, 0, list.width, list.height};
  SDL_RenderCopy(m_Renderer.get(), layer, nullptr, &frame);
}

SDL_Texture* Presenter::Uploaded(const Texture& texture) {
  if (!texture) return nullptr;
  SdlPtr<SDL_Texture>& copy = m_Uploads[texture];
  if (!copy) {
    Upload(*texture, Sized(copy, SDL_TEXTUREACCESS_STATIC, texture->Width(), texture->Height()));
    SDL_SetTextureBlendMode(copy.get(), Over());
  }
  return copy.get();
}

// Makes the texture anew unless it has this size.
SDL_Texture* Presenter::Sized(SdlPtr<SDL_Texture>& texture, SDL_TextureAccess access, int width,
                              int height) {
  int old_width = 0;
  int old_height = 0;
  if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &old_width, &old_height);
  if (old_width != width || old_height != height) {
    texture.reset(
        SDL_CreateTexture(m_Renderer.get(), SDL_PIXELFORMAT_RGBA32, access, width, height));
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  return texture.get();
}

}  // namespace engine

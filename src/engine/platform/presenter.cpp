/*
 * Draws a DrawList with as little work as it can and puts the result on the window, by one of
 * three routes chosen in the constructor. Without a capable renderer the list is rasterised into a
 * picture and uploaded whole; with FrontCopy the changed areas are redrawn in the back buffer and
 * copied out; otherwise they are redrawn in a kept texture, which is copied whole to the back
 * buffer and presented. Draw prepares and Present shows, with m_HasNews linking the two. m_Shown
 * must describe what the kept frame holds, so whatever destroys that frame has to reset it too.
 */
#include "engine/platform/presenter.h"

#include <fmt/format.h>

#include <ranges>
#include <utility>

#include "engine/graphics/frame.h"

inline namespace engine {
namespace {

// Of premultiplied colours: source x `source` + target x `target`.
SDL_BlendMode Blending(SDL_BlendFactor source, SDL_BlendFactor target) {
  return SDL_ComposeCustomBlendMode(source, target, SDL_BLENDOPERATION_ADD, source, target,
                                    SDL_BLENDOPERATION_ADD);
}

// What lies below shows through by what the alpha leaves: white at alpha 0.25, stored as 0.25,
// over 0.8 gives 0.25 + 0.8 x 0.75 = 0.85.
SDL_BlendMode Over() { return Blending(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA); }

SDL_Rect ToSdl(const Rect& r) {
  return {static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.Size().x),
          static_cast<int>(r.Size().y)};
}

// The triangles of the batch that reach into the clip, or all of them.
std::span<const DrawVertex> Reaching(const DrawBatch& batch, const SDL_Rect& clip,
                                     std::vector<DrawVertex>& scratch) {
  // Compares bounding boxes with a pixel to spare on each side, so it may keep a triangle that
  // misses the clip but drops none that touches it.
  const auto reaches = [&](const DrawVertex* corners) {
    const auto [left, right] =
        std::minmax({corners[0].position.x, corners[1].position.x, corners[2].position.x});
    const auto [top, bottom] =
        std::minmax({corners[0].position.y, corners[1].position.y, corners[2].position.y});
    return right + 1 >= clip.x && left - 1 <= clip.x + clip.w && bottom + 1 >= clip.y &&
           top - 1 <= clip.y + clip.h;
  };
  scratch.clear();
  const std::span<const DrawVertex> all = batch.vertices;
  for (std::size_t i = 0; i + 3 <= all.size(); i += 3) {
    if (reaches(&all[i])) scratch.insert(scratch.end(), &all[i], &all[i] + 3);
  }
  // The result may point into `scratch`, so it holds until the next call with it.
  return scratch.size() == all.size() ? all : std::span<const DrawVertex>(scratch);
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
  if (m_Accelerated) m_FrontCopy = FrontCopy::Find(window, *m_Renderer);
}

Vec2 Presenter::FrameSize() const {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(m_Renderer.get(), &width, &height);
  return Vec2(std::clamp(width, 1, Picture::MAX_SIDE), std::clamp(height, 1, Picture::MAX_SIDE));
}

void Presenter::Draw(DrawList list) {
  const Rect whole{{}, Vec2(list.width, list.height)};
  std::vector<Rect> areas = m_Shown ? ChangedAreas(*m_Shown, list) : std::vector{whole};
  if (areas.empty() && !m_WindowIsStale) return;
  if (!m_Accelerated) {
    DrawLetterboxed(Rasterize(list));
  } else if (m_FrontCopy) {
    // What the window lost, the back buffer may have lost too.
    if (m_WindowIsStale) areas = {whole};
    DrawAreas(list, nullptr, areas);
    // Added to what is there, since more than one Draw may come before a Present.
    m_Copies.insert(m_Copies.end(), areas.begin(), areas.end());
  } else {
    // In the order of a display's own pixels, which spares a software driver a conversion.
    SDL_Texture* frame =
        Sized(m_Frame, SDL_TEXTUREACCESS_TARGET, list.width, list.height, SDL_PIXELFORMAT_ARGB8888);
    // With no changed areas this draws nothing, and the kept texture alone restores a disturbed
    // window.
    DrawAreas(list, frame, areas);
    SDL_SetRenderTarget(m_Renderer.get(), nullptr);
    // Pixel for pixel, which also lets a software driver copy it as a plain block.
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_Renderer.get(), frame, nullptr, nullptr);
  }
  m_HasNews = true;
  m_Shown = std::move(list);
  // Has to follow DrawLetterboxed, which sets this flag for the sake of its other callers.
  m_WindowIsStale = false;
}

void Presenter::DrawAreas(const DrawList& list, SDL_Texture* target,
                          const std::vector<Rect>& areas) {
  for (const Rect& area : areas) {
    const SDL_Rect box = ToSdl(area);
    Clear(target, box);
    // Clear makes `target` current and DrawMasked goes back to it, so each pass lands on the one
    // before.
    for (const DrawPass& pass : list.passes) {
      if (pass.mask == DrawPass::Mask::None) {
        DrawBatches(pass.batches, box);
      } else {
        DrawMasked(pass, list, target, box);
      }
    }
  }
}

void Presenter::DrawLetterboxed(const Picture& picture) {
  SDL_SetRenderTarget(m_Renderer.get(), nullptr);
  SDL_SetRenderDrawColor(m_Renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(m_Renderer.get());
  SDL_Texture* texture =
      Sized(m_WholeFrame, SDL_TEXTUREACCESS_STREAMING, picture.Width(), picture.Height());
  Upload(picture, texture);
  const SDL_Rect box = ToSdl(Letterbox(Vec2(picture.Width(), picture.Height()), FrameSize()));
  SDL_RenderCopy(m_Renderer.get(), texture, nullptr, &box);
  m_HasNews = true;
  // The picture is not the frame in m_Shown, so the next Draw must show its own even if unchanged.
  m_WindowIsStale = true;
  m_Copies = {{{}, FrameSize()}};
}

void Presenter::Present() {
  if (!std::exchange(m_HasNews, false)) {
  } else if (m_FrontCopy) {
    // Batched commands could otherwise still wait in SDL, and the copy would take old pixels.
    SDL_RenderFlush(m_Renderer.get());
    const int height = static_cast<int>(FrameSize().y);
    for (const SDL_Rect& r : m_Copies | std::views::transform(ToSdl)) {
      m_FrontCopy->Copy(r, height);
    }
    m_Copies.clear();
  } else {
    SDL_RenderPresent(m_Renderer.get());
  }
  // Runs without news too, so pictures that are gone do not hold on to their textures.
  std::erase_if(m_Uploads, [](const auto& upload) { return upload.first.expired(); });
}

void Presenter::ForgetTextures() {
  m_Uploads.clear();
  m_Layer.reset();
  m_Mask.reset();
  m_WholeFrame.reset();
  m_Frame.reset();
  // The frame's pixels are gone, so comparing with this list would leave the unchanged parts of
  // the new frame undrawn.
  m_Shown.reset();
  m_WindowIsStale = true;
}

// Also makes it the target. The frame is opaque; the layers of masked passes start clear.
void Presenter::Clear(SDL_Texture* target, const SDL_Rect& area) {
  SDL_SetRenderTarget(m_Renderer.get(), target);
  SDL_RenderSetClipRect(m_Renderer.get(), &area);
  // Blending a clear colour over old pixels would leave them as they are; this replaces them,
  // alpha included.
  SDL_SetRenderDrawBlendMode(m_Renderer.get(), SDL_BLENDMODE_NONE);
  const bool opaque = !target || target == m_Frame.get();
  SDL_SetRenderDrawColor(m_Renderer.get(), 0, 0, 0, opaque ? 255 : 0);
  SDL_RenderFillRect(m_Renderer.get(), &area);
  SDL_SetRenderDrawBlendMode(m_Renderer.get(), Over());
  SDL_RenderSetClipRect(m_Renderer.get(), nullptr);
}

// Only within `area`.
void Presenter::DrawBatches(const std::vector<DrawBatch>& batches, const SDL_Rect& area) {
  static_assert(sizeof(Pixel) == sizeof(SDL_Color));
  constexpr int STRIDE = sizeof(DrawVertex);
  std::vector<DrawVertex> scratch;
  for (const DrawBatch& batch : batches) {
    const SDL_Rect own = ToSdl(batch.clip);
    SDL_Rect clip;
    if (!SDL_IntersectRect(&own, &area, &clip)) continue;
    const std::span<const DrawVertex> vertices = Reaching(batch, clip, scratch);
    if (vertices.empty()) continue;
    SDL_RenderSetClipRect(m_Renderer.get(), &clip);
    const DrawVertex& first = vertices.front();
    SDL_RenderGeometryRaw(m_Renderer.get(), Uploaded(batch.texture), &first.position.x, STRIDE,
                          reinterpret_cast<const SDL_Color*>(&first.color), STRIDE, &first.uv.x,
                          STRIDE, vertices.size(), nullptr, 0, 0);
  }
  SDL_RenderSetClipRect(m_Renderer.get(), nullptr);
}

// Draws the pass apart in m_Layer, cuts that with the mask and lays the rest over `target`. Both
// textures are shared by all masked passes, hence the clearing first.
void Presenter::DrawMasked(const DrawPass& pass, const DrawList& list, SDL_Texture* target,
                           const SDL_Rect& area) {
  SDL_Texture* mask = Sized(m_Mask, SDL_TEXTUREACCESS_TARGET, list.width, list.height);
  SDL_Texture* layer = Sized(m_Layer, SDL_TEXTUREACCESS_TARGET, list.width, list.height);
  Clear(mask, area);
  DrawBatches(list.mask, area);
  Clear(layer, area);
  DrawBatches(pass.batches, area);

  // The mask's alpha scales the layer and its colour is dropped: at alpha 0.25, Inside keeps a
  // quarter of the layer and the other kind three quarters.
  const SDL_BlendFactor kept = pass.mask == DrawPass::Mask::Inside
                                   ? SDL_BLENDFACTOR_SRC_ALPHA
                                   : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
  SDL_SetTextureBlendMode(mask, Blending(SDL_BLENDFACTOR_ZERO, kept));
  SDL_RenderSetClipRect(m_Renderer.get(), &area);
  SDL_RenderCopy(m_Renderer.get(), mask, nullptr, nullptr);

  SDL_SetRenderTarget(m_Renderer.get(), target);
  // The clip set for the layer does not carry over to another target.
  SDL_RenderSetClipRect(m_Renderer.get(), &area);
  SDL_SetTextureBlendMode(layer, Over());
  const SDL_Rect frame{0, 0, list.width, list.height};
  SDL_RenderCopy(m_Renderer.get(), layer, nullptr, &frame);
  SDL_RenderSetClipRect(m_Renderer.get(), nullptr);
}

SDL_Texture* Presenter::Uploaded(const Texture& texture) {
  if (!texture) return nullptr;
  // The pixels go up once, when the picture is first met, so later changes to a living picture
  // would not show.
  SdlPtr<SDL_Texture>& copy = m_Uploads[texture];
  if (!copy) {
    Upload(*texture, Sized(copy, SDL_TEXTUREACCESS_STATIC, texture->Width(), texture->Height()));
    SDL_SetTextureBlendMode(copy.get(), Over());
  }
  return copy.get();
}

// Makes the texture anew unless it has this size.
SDL_Texture* Presenter::Sized(SdlPtr<SDL_Texture>& texture, SDL_TextureAccess access, int width,
                              int height, SDL_PixelFormatEnum format) {
  // Without a texture these stay 0 and force a new one. Format and access are not compared, so
  // each holder has to keep to one of each.
  int old_width = 0;
  int old_height = 0;
  if (texture) SDL_QueryTexture(texture.get(), nullptr, nullptr, &old_width, &old_height);
  if (old_width != width || old_height != height) {
    texture.reset(SDL_CreateTexture(m_Renderer.get(), format, access, width, height));
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  return texture.get();
}

}  // namespace engine

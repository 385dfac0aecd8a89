/*
 * Builds a frame's DrawList by walking the object tree and painting what it finds, and can
 * rasterize the result into a Picture. Gather collects renderers, cameras and sprite masks; Paint
 * sorts the first two, lets the cameras paint one after another, and puts the overlays on top.
 * Points go from world to screen to frame pixels through affine maps, the last of which rests on
 * Letterbox. Masks collect in a list of their own, which ends up inside the result.
 */
#include "engine/graphics/frame.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/capture.h"
#include "engine/graphics/renderer.h"

inline namespace engine {
namespace {

// Where in the frame things of one space go.
struct View {
  Affine to_pixels;
  Rect clip;
};

// The centres of the joined dots that the list begins with.
std::vector<Vec2> RowOfDots(std::span<const Renderer* const> renderers) {
  // Empty unless the first renderer is a joined dot. After it each must continue the one just
  // before, so the run ends at the first that does not.
  std::vector<Vec2> centers;
  const SpriteRenderer* previous = nullptr;
  for (const Renderer* renderer : renderers) {
    const auto* dot = dynamic_cast<const SpriteRenderer*>(renderer);
    if (!dot || !(previous ? dot->Continues(*previous) : dot->IsJoined())) break;
    centers.push_back(dot->Object().Position().XY());
    previous = dot;
  }
  return centers;
}

// Paints one frame. Walking the hierarchy each time keeps renderers free of bookkeeping, so a
// world that nobody looks at pays nothing for them.
class ScenePainter {
 public:
  ScenePainter(int width, int height)
      : m_List{width, height},
        m_Masks{width, height},
        m_ScreenToPixels(ScreenToFrame(Vec2(width, height))) {}

  DrawList Paint() && {
    for (const Ref<SceneObject>& root : RootObjects()) Gather(*root);
    // Stable, so that renderers of equal rank keep the order of the walk, in which a parent comes
    // before its children.
    std::ranges::stable_sort(m_Renderers, {}, &Entry::rank);
    std::ranges::stable_sort(m_Cameras, {}, &Camera::Depth);

    for (const Camera* camera : m_Cameras) PaintCamera(*camera);
    const View screen{m_ScreenToPixels, m_ScreenToPixels.Bounds({{}, Screen::Size()})};
    for (const Entry& entry : m_Renderers) {
      if (entry.renderer->DrawSpace() == Renderer::Space::Overlay)
        PaintOne(*entry.renderer, screen);
    }
    // UsePass never touches this list, so its first pass holds the masks of all the cameras.
    m_List.mask = std::move(m_Masks.passes.front().batches);
    return std::move(m_List);
  }

 private:
  struct Entry {
    const Renderer* renderer;
    std::pair<int, float> rank;  // rising from back to front
  };

  void Gather(const SceneObject& object) {
    if (!object.IsActive()) return;
    for (const Component* component : object.ComponentView()) {
      if (!component->IsRunning()) continue;
      if (const auto* renderer = dynamic_cast<const Renderer*>(component)) {
        const float z = object.Position().z;
        // An object at z 5 ranks -5 and is painted before one at z 1, which ranks -1. A NaN would
        // leave the sort without a consistent order, so it counts as 0.
        m_Renderers.push_back({renderer, {renderer->SortingOrder(), std::isnan(z) ? 0 : -z}});
      } else if (const auto* camera = dynamic_cast<const Camera*>(component)) {
        m_Cameras.push_back(camera);
      } else if (const auto* mask = dynamic_cast<const SpriteMask*>(component)) {
        m_SpriteMasks.push_back(mask);
      }
    }
    for (const SceneObject* child : object.ChildView()) Gather(*child);
  }

  void PaintCamera(const Camera& camera) {
    const View screen{m_ScreenToPixels, m_ScreenToPixels.Bounds(camera.PixelRect())};
    const View world{m_ScreenToPixels * camera.ToScreen(), screen.clip};
    const auto sees = [&](const Component& component) {
      return camera.CullingMask().Contains(component.Object().GetLayer());
    };

    if (camera.Background()) {
      UsePass(DrawPass::Mask::None);
      // The edges of a filled area fade out, so it is grown to keep that fade outside the clip.
      Painter(m_List, {}, screen.clip).FillRect(screen.clip.Grown(2), *camera.Background());
    }
    for (const SpriteMask* mask : m_SpriteMasks) {
      if (!sees(*mask) || !mask->GetSprite()) continue;
      Painter painter(m_Masks, world.to_pixels, world.clip);
      painter.SetTransform(mask->Object().ToWorld());
      painter.DrawSprite(*mask->GetSprite(), Color::White());
    }
    // Filtered beforehand, so that a renderer this camera does not see cannot break a row of dots
    // in two.
    std::vector<const Renderer*> seen;
    for (const Entry& entry : m_Renderers) {
      const bool overlay = entry.renderer->DrawSpace() == Renderer::Space::Overlay;
      if (!overlay && sees(*entry.renderer)) seen.push_back(entry.renderer);
    }
    for (std::span<const Renderer* const> rest = seen; !rest.empty();) {
      const Renderer& first = *rest.front();
      const std::vector<Vec2> row = RowOfDots(rest);
      if (row.size() > 1) {
        Painter painter = PainterFor(first, world);
        static_cast<const SpriteRenderer&>(first).PaintRow(painter, row);
      } else {
        PaintOne(first, first.DrawSpace() == Renderer::Space::World ? world : screen);
      }
      // An empty row still means that one renderer was painted, so at least one is taken off and
      // the loop ends.
      rest = rest.subspan(std::max<std::size_t>(row.size(), 1));
    }
  }

  Painter PainterFor(const Renderer& renderer, const View& view) {
    UsePass(static_cast<DrawPass::Mask>(renderer.GetMasking()));
    return Painter(m_List, view.to_pixels, view.clip);
  }

  void PaintOne(const Renderer& renderer, const View& view) {
    Painter painter = PainterFor(renderer, view);
    if (renderer.DrawSpace() == Renderer::Space::World) {
      painter.SetTransform(renderer.PaintTransform());
    }
    World::Current().Guard(renderer.Object(), [&] { renderer.Paint(painter); });
  }

  void UsePass(DrawPass::Mask mask) {
    if (m_List.passes.back().mask != mask) m_List.passes.push_back({mask});
  }

  DrawList m_List;
  DrawList m_Masks;
  Affine m_ScreenToPixels;
  std::vector<Entry> m_Renderers;
  std::vector<const Camera*> m_Cameras;
  std::vector<const SpriteMask*> m_SpriteMasks;
};

}  // namespace

Rect Letterbox(Vec2 content, Vec2 frame) {
  const float scale = std::min(frame.x / content.x, frame.y / content.y);
  // Content of 16 by 9 in a frame of 800 by 600 takes the smaller scale, 50, and so measures 800
  // by 450 with its corner at (0, 75).
  const Vec2 size(std::round(content.x * scale), std::round(content.y * scale));
  const Vec2 corner(std::floor((frame.x - size.x) / 2), std::floor((frame.y - size.y) / 2));
  return {corner, corner + size};
}

Affine ScreenToFrame(Vec2 frame) {
  const Vec2 screen = Screen::Size();
  const Rect box = Letterbox(screen, frame);
  // Screen y 0 lands on the box's bottom edge, the larger y in the frame. The scales come from the
  // rounded box, so the screen fills its whole pixels exactly.
  return {{box.Size().x / screen.x, 0}, {0, -box.Size().y / screen.y}, {box.min.x, box.max.y}};
}

DrawList PaintScene(int width, int height) { return ScenePainter(width, height).Paint(); }

Picture CaptureScreen() { return CaptureScreen(Screen::Size().x, Screen::Size().y); }

Picture CaptureScreen(int width, int height) { return Rasterize(PaintScene(width, height)); }

}  // namespace engine

/*
 * Turns anchors, pivots, sizes and local transforms into rectangles on the screen. UiPlace::Of
 * climbs from an object to the nearest canvas, or past the root to the bare screen, and applies
 * Child on the way back down. Nothing is cached here, so a query costs a walk up the parents;
 * SetFullSize measures the parent by the same walk.
 */
#include "engine/ui/rect.h"

#include <fmt/format.h>

#include "engine/graphics/camera.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"

inline namespace engine {
namespace {

constexpr std::pair<std::string_view, Rect> NAMED_ANCHORS[] = {
    {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
    {"left", {{0, 0.5f}, {0, 0.5f}}},
    {"right", {{1, 0.5f}, {1, 0.5f}}},
    {"top", {{0.5f, 1}, {0.5f, 1}}},
    {"bottom", {{0.5f, 0}, {0.5f, 0}}},
    {"topLeft", {{0, 1}, {0, 1}}},
    {"topRight", {{1, 1}, {1, 1}}},
    {"bottomLeft", {{0, 0}, {0, 0}}},
    {"bottomRight", {{1, 0}, {1, 0}}},
    {"fill", {{0, 0}, {1, 1}}},
    {"topEdge", {{0, 1}, {1, 1}}},
    {"bottomEdge", {{0, 0}, {1, 0}}},
    {"leftEdge", {{0, 0}, {0, 1}}},
    {"rightEdge", {{1, 0}, {1, 1}}},
    {"row", {{0, 0.5f}, {1, 0.5f}}},
    {"column", {{0.5f, 0}, {0.5f, 1}}},
};

UiPlace WholeScreen(float scale) {
  // The origin is the middle of the screen: at scale 2, 1920 by 1080 pixels become a rectangle of
  // 960 by 540.
  return {Rect::Around({}, Screen::Size() / scale),
          Affine::FromPose(Screen::Size() / 2, 0, {scale, scale})};
}

}  // namespace

void FieldCodec<UiAnchors>::Read(UiAnchors& field, const Json& value, FieldReader& reader) {
  if (value.IsString()) {
    for (const auto& [name, span] : NAMED_ANCHORS) {
      if (name != value.AsString()) continue;
      field.span = span;
      return;
    }
    reader.Fail(fmt::format("there is no anchor \"{}\"", value.AsString()));
  }
  if (value.Size() == 2) {
    FieldCodec<Vec2>::Read(field.span.min, value, reader);
    // A point is a span of no size, so the widget's size does not depend on its parent's.
    field.span.max = field.span.min;
  } else {
    FieldCodec<Rect>::Read(field.span, value, reader);
  }
}

void UiRect::Describe(Fields<UiRect>& fields) {
  fields("anchor", &UiRect::m_Anchors);
  fields("pivot", &UiRect::m_Pivot);
  fields("size", &UiRect::m_Size);
}

Vec2 UiRect::FullSize() const { return UiPlace::Of(Object()).rect.Size(); }

void UiRect::SetFullSize(Vec2 size) {
  const Ref<SceneObject> parent = Object().Parent();
  const UiPlace around = parent ? UiPlace::Of(*parent) : WholeScreen(1);
  // Inverse of the size computed in Child: 368 wide in a parent of 400, anchored across its width,
  // stores -32.
  m_Size = size - around.rect.Size() * Anchors().Size();
}

UiPlace UiPlace::Of(const SceneObject& object) {
  // A canvas ends the climb, so its own UiRect and local transform play no part.
  if (const auto canvas = object.GetComponent<Canvas>()) return WholeScreen(canvas->Scale());
  return (object.Parent() ? Of(*object.Parent()) : WholeScreen(1)).Child(object);
}

UiPlace UiPlace::Child(const SceneObject& child) const {
  const auto own = child.GetComponent<UiRect>();
  const Rect anchors = own ? own->Anchors() : Rect{{0, 0}, {1, 1}};
  const Vec2 pivot = own ? own->Pivot() : anchors.Center();
  const Vec2 size = rect.Size() * anchors.Size() + (own ? own->Size() : Vec2());
  const Vec2 anchor = rect.min + rect.Size() * (anchors.min + anchors.Size() * pivot);
  // The rectangle is expressed around its pivot, the origin about which angle and scale act. A 64
  // by 64 child at topLeft has pivot (0, 1) and so spans (0, -64) to (64, 0).
  return {{-size * pivot, size - size * pivot},
          to_screen * Affine::FromPose(anchor + child.LocalPosition().XY(), child.LocalAngle(),
                                       child.LocalScale().XY())};
}

bool UiPlace::Contains(Vec2 screen_point) const {
  // A scale of zero leaves no inverse to take; such a rectangle contains nothing.
  return to_screen.Determinant() != 0 && rect.Contains(ToLocal(screen_point));
}

std::optional<Rect> ScreenRectOf(const SceneObject& object) {
  if (!object.GetComponentInParent<Canvas>()) return std::nullopt;
  return UiPlace::Of(object).OnScreen();
}

}  // namespace engine

/*
 * Turns a distance or a motion into things sliding past. A meter display places its marks around
 * the current distance and has each write its own label. A background manager passes motion to its
 * layers, which shift their textures by their own ratio. The race course instead moves its own
 * object each frame, up to a fixed end.
 */
#include "physics/scrolling.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"

namespace jp::co::vesko::physics {

namespace {

constexpr float COURSE_END_X = -42;

}  // namespace

void MeterText::SetDistance(int metres) {
  distance = metres;
  Mesh()->SetText(fmt::format("{}m", metres));
}

Ref<TextRenderer> MeterText::Mesh() {
  if (!textMesh) textMesh = GetComponent<TextRenderer>();
  return textMesh;
}

void MeterDisplay::Describe(Fields<MeterDisplay>& fields) {
  fields("mode", &MeterDisplay::mode);
  fields("elements", &MeterDisplay::elements);
  fields("offset", &MeterDisplay::offset);
  fields("fineness", &MeterDisplay::fineness);
  fields("scale", &MeterDisplay::scale);
}

void MeterDisplay::SetDistance(float metres) {
  UpdateTexts(metres);
  distance = metres;
}

// With a step of 10, a distance of 23 and five marks, base is 20 and place runs from -2 to 2. The
// marks read 0, 10, 20, 30 and 40 and stand at -23, -13, -3, 7 and 17, so zero is the exact
// distance.
void MeterDisplay::UpdateTexts(float current) {
  // At least 1, so the division below never meets zero.
  const float step = std::max(std::nearbyint(scale * static_cast<float>(fineness)), 1.0f);
  const float value = static_cast<float>(offset) + current;
  // Floor, not truncation, keeps the marks even below zero: -3 gives -10.
  const float base = step * std::floor(value / step);
  // The cast to int comes first because an unsigned size could not be negated. Four marks run from
  // -1 to 2.
  int place = -(static_cast<int>(elements.size()) - 1) / 2;
  for (const Ref<MeterText>& mark : elements) {
    const float from_base = static_cast<float>(place++) * step;
    const float along = from_base - (value - base);
    mark->Object().SetLocalPosition(mode == Mode::Horizontal ? Vec3(along, 0) : Vec3(0, along));
    mark->SetDistance(static_cast<int>(base + from_base));
  }
}

void TextureScroll::Describe(Fields<TextureScroll>& fields) {
  fields("target", &TextureScroll::target);
  fields("ratio", &TextureScroll::ratio);
}

void TextureScroll::ScrollTo(Vec2 place) {
  position = place;
  const float width = Object().LocalScale().x;
  // The offset counts in widths of the layer: a place of 6 at ratio 0.5 on a width of 3 shifts it
  // by 1. At zero width the place is still remembered for the next relative scroll.
  if (width != 0) target->SetTextureOffset(place * ratio / width);
}

void BackgroundScrollManager::Scroll(Vec2 motion) {
  // Without a call to Init the list is empty and nothing moves.
  for (const Ref<TextureScroll>& layer : scrollTarget) layer->Scroll(motion);
}

void BackgroundScrollManager::ScrollTo(Vec2 place) {
  for (const Ref<TextureScroll>& layer : scrollTarget) layer->ScrollTo(place);
}

void RaceCource::Describe(Fields<RaceCource>& fields) {
  fields("speed", &RaceCource::speed);
  fields("accelerate", &RaceCource::accelerate);
}

void RaceCource::OnUpdate() {
  const Vec3 position = Object().Position();
  Object().SetPosition(
      {std::max(position.x - curretSpeed * Time::DELTA, COURSE_END_X), position.y});
  // Raised after the move, so the first frame after a reset stands still. With speed 10 and
  // accelerate 5, full speed takes two seconds.
  curretSpeed = std::min(curretSpeed + accelerate * Time::DELTA, speed);
}

}  // namespace jp::co::vesko::physics

/*
 * Scrolls by writing the content's local position, with Travel giving the allowed range and
 * Overshoot the signed distance outside it. Drags, the wheel, the bar and coasting all go through
 * MoveTo, which leaves a disabled axis alone. LateUpdate compares the position with the last one
 * it saw, so listeners hear of a move whatever caused it, once a frame. The bar is fed silently in
 * FinishLayout and answers through FollowBar.
 */
#include "engine/ui/scroll_view.h"

#include "engine/scene/fields.h"

inline namespace engine {
namespace {

// Shares a frame: of the overshoot that springs back, of the speed that survives beyond an end,
// and of the finger's latest speed in the speed that a flick leaves.
constexpr float SPRING = 0.2f;
constexpr float BRAKE = 0.6f;
constexpr float FLICK_WEIGHT = 0.35f;
constexpr float REST_SPEED = 2;        // pixels a second
constexpr float REST_DISTANCE = 0.2f;  // pixels

// How far the content follows a pull beyond its end: ever less, and never past `limit`.
float Stretch(float pull, float limit) { return pull * limit / (2 * limit + std::abs(pull) + 1); }

}  // namespace

void UiScrollView::Describe(Fields<UiScrollView>& fields) {
  fields("content", &UiScrollView::m_Content);
  fields("horizontal", &UiScrollView::m_Horizontal);
  fields("vertical", &UiScrollView::m_Vertical);
  fields("movement", &UiScrollView::m_Movement);
  fields("bar", &UiScrollView::m_Bar);
  fields("wheelStep", &UiScrollView::m_WheelStep);
  fields("deceleration", &UiScrollView::m_Deceleration);
  fields("onChange", &UiScrollView::m_OnChange);
}

void UiScrollView::SetAxes(bool horizontal, bool vertical) {
  m_Horizontal = horizontal;
  m_Vertical = vertical;
}

Vec2 UiScrollView::NormalizedPosition() const {
  const Rect travel = Travel();
  // Scrolling right lowers x and scrolling down raises y, so measuring back from travel.max gives
  // 0 at the left and 1 at the top. With y travel from 0 to 300, a position of 75 gives 0.75. An
  // axis with nothing hidden reports its top left value.
  const Vec2 left = travel.max - Position();
  return {travel.Size().x > 0 ? left.x / travel.Size().x : 0,
          travel.Size().y > 0 ? left.y / travel.Size().y : 1};
}

void UiScrollView::SetNormalizedPosition(Vec2 position) {
  // Travel depends on the content's size, which pending layouts may still change. The content must
  // be set; a position outside 0 to 1 is not clamped.
  RefreshLayout(m_Content->Object());
  const Rect travel = Travel();
  MoveTo(travel.max - travel.Size() * position);
  m_Velocity = {};
}

void UiScrollView::FinishLayout() {
  if (!m_Bar || !m_Content) return;
  const Vec2 axis = m_Bar->IsVertical() ? Vec2(0, 1) : Vec2(1, 0);
  const float view = Dot(View().rect.Size(), axis);
  const float hidden = Dot(Travel().Size(), axis);
  // A view of 200 with 300 hidden gives a share of 0.4.
  m_Bar->SetVisibleShare(hidden > 0 ? view / (view + hidden) : 1);
  // Silent, because a reported change would come back through FollowBar, which moves the content
  // and stops its coasting.
  m_Bar->SetValueSilently(Dot(NormalizedPosition(), axis));
  m_Bar->PrepareLayout();
}

void UiScrollView::OnPotentialDrag(const PointerEvent&) { m_Velocity = {}; }

void UiScrollView::OnBeginDrag(const PointerEvent& event) {
  if (!m_Content) return;
  m_Dragging = true;
  // Kept in the view's coordinates, so the content stays under the pointer even on a scaled or
  // rotated canvas.
  m_Grip = Position() - View().ToLocal(event.position);
}

void UiScrollView::OnDrag(const PointerEvent& event) {
  if (!m_Dragging) return;
  const UiPlace view = View();
  const Vec2 wanted = view.ToLocal(event.position) + m_Grip;
  const Vec2 over = Overshoot(wanted);
  // A limit of zero makes Stretch return zero, which is a hard stop. In an elastic view 200 tall
  // the limit is 100, and a pull of 100 beyond the end shows as about 33.
  const Vec2 limit = m_Movement == Movement::Elastic ? view.rect.Size() / 2 : Vec2();
  MoveTo(wanted - over + Vec2(Stretch(over.x, limit.x), Stretch(over.y, limit.y)));
}

void UiScrollView::OnEndDrag(const PointerEvent&) { m_Dragging = false; }

void UiScrollView::OnWheel(const PointerEvent& event) {
  if (!m_Content) return;
  // A view that scrolls only sideways takes the ordinary wheel's y as well.
  const Vec2 steps = m_Vertical ? -event.delta : Vec2(event.delta.y - event.delta.x, 0);
  const Vec2 wanted = Position() + steps * m_WheelStep;
  MoveTo(wanted - Overshoot(wanted));
  m_Velocity = {};
}

void UiScrollView::OnEnable() {
  if (m_Bar) m_Bar->OnChange.Add({this, &UiScrollView::FollowBar});
  // Otherwise the first LateUpdate could report a move made while the view was disabled.
  if (m_Content) m_LastPosition = Position();
}

void UiScrollView::OnDisable() {
  if (m_Bar) m_Bar->OnChange.Remove({this, &UiScrollView::FollowBar});
  m_Dragging = false;
  m_Velocity = {};
}

void UiScrollView::LateUpdate() {
  if (!m_Content) return;
  if (m_Dragging) {
    // Blending smooths the speed, and a finger held still lets it fade: 1000 becomes 650, then
    // about 422. What is left at release is what Coast starts from.
    m_Velocity = Lerp(m_Velocity, (Position() - m_LastPosition) / Time::DELTA, FLICK_WEIGHT);
  } else {
    Coast();
  }
  if (Position() == m_LastPosition) return;
  m_LastPosition = Position();
  const Vec2 normalized = NormalizedPosition();
  m_OnChange(m_Vertical ? normalized.y : normalized.x);
  OnChange(normalized);
}

Vec2 UiScrollView::Position() const { return m_Content->Object().LocalPosition().XY(); }

void UiScrollView::MoveTo(Vec2 position) {
  const Vec3 now = m_Content->Object().LocalPosition();
  const Vec3 next(m_Horizontal ? position.x : now.x, m_Vertical ? position.y : now.y, now.z);
  if (next != now) m_Content->Object().SetLocalPosition(next);
}

UiPlace UiScrollView::View() const { return UiPlace::Of(*m_Content->Object().Parent()); }

Rect UiScrollView::Travel() const {
  const Rect view = View().rect;
  // Placing the content in the view under a default transform gives its bounds in the view's
  // coordinates, its own angle and scale included.
  const Rect content = UiPlace{view, {}}.Child(m_Content->Object()).OnScreen();
  const Vec2 excess = content.Size() - view.Size();
  const Vec2 hidden(std::max(excess.x, 0.0f), std::max(excess.y, 0.0f));
  // Content smaller than the view rests at its top left.
  const Vec2 start = Position() + Vec2(view.min.x - content.min.x, view.max.y - content.max.y);
  return {start - Vec2(hidden.x, 0), start + Vec2(0, hidden.y)};
}

Vec2 UiScrollView::Overshoot(Vec2 position) const {
  if (m_Movement == Movement::Unrestricted) return {};
  const Rect travel = Travel();
  const Vec2 nearest(std::clamp(position.x, travel.min.x, travel.max.x),
                     std::clamp(position.y, travel.min.y, travel.max.y));
  return (position - nearest) * Axes();
}

void UiScrollView::Coast() {
  // Scaled by the frame's length: with 0.1, a tenth of the speed is left after a second. With 0
  // the speed is gone at once.
  m_Velocity *= std::pow(m_Deceleration, Time::DELTA);
  if (m_Velocity.Length() < REST_SPEED) m_Velocity = {};
  const Vec2 wanted = Position() + m_Velocity * Time::DELTA;
  const Vec2 over = Overshoot(wanted);
  // An elastic view 50 past its end and without speed goes to 40, then 32. Within REST_DISTANCE,
  // or when clamped, the whole overshoot is removed in one step.
  const bool springs = m_Movement == Movement::Elastic && over.Length() > REST_DISTANCE;
  const float kept = springs ? BRAKE : 0;
  if (over.x != 0) m_Velocity.x *= kept;
  if (over.y != 0) m_Velocity.y *= kept;
  // Rounding in Travel must not keep a resting view moving.
  if (m_Velocity == Vec2() && wanted == Position() && over.Length() < 0.01f) return;
  MoveTo(wanted - over * (springs ? SPRING : 1));
}

void UiScrollView::FollowBar(float value) {
  if (!m_Content) return;
  // The other axis keeps its present value.
  Vec2 position = NormalizedPosition();
  (m_Bar->IsVertical() ? position.y : position.x) = value;
  SetNormalizedPosition(position);
}

}  // namespace engine

/*
 * Builds a ring of small round bodies sprung to a centre and draws the sprite stretched over them.
 * Start makes the points and notes the area they enclose. From then on PhysicsUpdate turns lost
 * area into outward pressure, and LateUpdate carries the object after the centre. While m_Holder
 * is empty, drawing and bounds fall back on the plain sprite. m_Spokes stays in ring order, on
 * which both the area and the drawn outline rest.
 */
#include "engine/physics/soft_body_sprite.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/physics/soft_body_listener.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

constexpr int MIN_POINTS = 3;
constexpr int MAX_POINTS = 64;
constexpr float CENTER_MASS_SHARE = 0.4f;
constexpr float CENTER_RADIUS_SHARE = 0.45f;
constexpr float POINT_FILL = 0.85f;  // of the gap between neighbours, so that they start apart
constexpr float MAX_SQUEEZE = 0.5f;  // of the area; beyond it the pressure rises no further
constexpr int RIM_VERTICES = 48;     // a multiple of 8, to take in the sprite's corners

// On each point: passes its contacts with other things to the listeners of the soft body.
class PointRelay : public Component {
 public:
  explicit PointRelay(Ref<SceneObject> soft_body) : m_SoftBody(soft_body) {}

 private:
  using Listener = SoftBodyListener;

  void OnTriggerEnter(Collider& other) override {
    Tell(other, &Listener::OnJellyTriggerEnter2D, other);
  }
  void OnTriggerExit(Collider& other) override {
    Tell(other, &Listener::OnJellyTriggerExit2D, other);
  }
  void OnCollisionEnter(const Collision& collision) override {
    Tell(*collision.other, &Listener::OnJellyCollisionEnter2D, collision);
  }
  void OnCollisionExit(const Collision& collision) override {
    Tell(*collision.other, &Listener::OnJellyCollisionExit2D, collision);
  }

  template <class Contact>
  void Tell(const Collider& other, void (Listener::*message)(Contact&), Contact& contact) const {
    // The points share one parent, the holder, so this drops the contacts of the soft body with
    // itself.
    if (!m_SoftBody || other.Object().Parent() == Object().Parent()) return;
    for (const Ref<Component>& component : m_SoftBody->GetComponents<Component>()) {
      if (auto* listener = dynamic_cast<Listener*>(component.Get())) (listener->*message)(contact);
    }
  }

  Ref<SceneObject> m_SoftBody;
};

float AreaOf(const std::vector<Vec2>& outline) {
  float doubled = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    // The sum is positive for a counter-clockwise outline, and falls below zero if the ring turns
    // inside out.
    doubled += Cross(outline[i], outline[(i + 1) % outline.size()]);
  }
  return doubled / 2;
}

// The smooth closed curve through the values; `place` counts them from 0.
Vec2 CurveThrough(const std::vector<Vec2>& values, float place) {
  // `place` must lie from 0 to below the number of values. Place 2.25 blends from value 2 towards
  // value 3, with 1 and 4 shaping the slopes; at a whole place the curve meets the value itself.
  const int count = static_cast<int>(values.size());
  const int index = static_cast<int>(place);
  const float t = place - index;
  const auto at = [&](int step) { return values[(index + step + count) % count]; };
  const Vec2 slope0 = (at(1) - at(-1)) / 2;
  const Vec2 slope1 = (at(2) - at(0)) / 2;
  const Vec2 rise = at(1) - at(0);
  return at(0) +
         t * (slope0 + t * (3 * rise - 2 * slope0 - slope1 + t * (slope0 + slope1 - 2 * rise)));
}

}  // namespace

void SoftBodySprite::Describe(Fields<SoftBodySprite>& fields) {
  using Self = SoftBodySprite;
  fields.Base<Renderer>();
  fields("sprite", &Self::m_Sprite);
  fields("points", &Self::m_PointCount);
  fields("mass", &Self::m_Mass);
  fields("frequency", &Self::m_Frequency);
  fields("dampingRatio", &Self::m_DampingRatio);
  fields("pressure", &Self::m_Pressure);
  fields("gravityScale", &Self::m_GravityScale);
  fields("drag", &Self::m_Drag);
  fields("friction", &Self::m_Friction);
  fields("bounciness", &Self::m_Bounciness);
}

Ref<SceneObject> SoftBodySprite::Point(int number) const {
  return m_Holder ? m_Holder->Child(number) : nullptr;
}

bool SoftBodySprite::IsWhole() const {
  // A joint that is gone counts the same as one switched off. Before Start the empty m_Center
  // makes the answer false, where all_of on no spokes would say true.
  const auto holds = [](const Spoke& spoke) { return spoke.joint && spoke.joint->IsEnabled(); };
  return m_Center && std::ranges::all_of(m_Spokes, holds);
}

// The holder is a neighbour of the object, not its child, so switching and destroying are passed
// on by hand.
void SoftBodySprite::OnEnable() {
  if (m_Holder) m_Holder->SetActive(true);
}

void SoftBodySprite::OnDisable() {
  if (m_Holder) m_Holder->SetActive(false);
}

void SoftBodySprite::OnDestroy() {
  if (m_Holder) m_Holder->Destroy();
}

void SoftBodySprite::Start() {
  if (!m_Sprite) throw UsageError("a soft body needs a sprite");
  const Vec2 size = m_Sprite->Bounds().Size() * Object().WorldScale();
  m_HalfSize = {std::abs(size.x) / 2, std::abs(size.y) / 2};
  m_Holder = SceneObject::Create(Name() + " Reference Points");
  m_Holder->SetParent(Object().Parent());

  // The points lie just inside the outline, so that the picture's edge is what touches things.
  const int count = std::clamp(m_PointCount, MIN_POINTS, MAX_POINTS);
  const float shorter = std::min(m_HalfSize.x, m_HalfSize.y);
  // The radius is POINT_FILL of half the gap between neighbours, on a ring that itself shrinks by
  // the radius: r = (shorter - r) * spacing. For shorter = 1 and 12 points, spacing is about 0.22,
  // the radius 0.18 and the ring 0.82.
  const float spacing = POINT_FILL * std::sin(PI / count);
  const float radius = shorter * spacing / (1 + spacing);
  const Vec2 ring = m_HalfSize - Vec2(radius, radius);

  // Made first, so that it becomes child 0, which CentralPoint returns. With a mass of 4 and 12
  // points it weighs 1.6 and each outline point 0.2.
  m_Center = AddPoint(Name() + " Central Ref Point", {}, shorter * CENTER_RADIUS_SHARE,
                      m_Mass * CENTER_MASS_SHARE);
  for (int i = 0; i < count; ++i) {
    AddSpoke(Vec2::FromAngle(360.0f * i / count) * ring, radius,
             m_Mass * (1 - CENTER_MASS_SHARE) / count);
  }
  m_RestArea = AreaOf(Outline());
}

Ref<Body> SoftBodySprite::AddPoint(std::string name, Vec2 offset, float radius, float mass) {
  const Ref<SceneObject> point = SceneObject::Create(std::move(name), m_Holder);
  point->SetTag(Tag());
  point->SetLayer(Object().GetLayer());
  point->SetPosition(Object().Position() + offset.Rotated(Object().Angle()));
  point->SetAngle(Object().Angle());

  const auto body = point->AddComponent<Body>();
  body->SetMass(mass);
  body->SetGravityScale(m_GravityScale);
  body->SetDrag(m_Drag);
  point->AddComponent<Collider>(Shape::Circle(radius))->SetMaterial({m_Friction, m_Bounciness});
  point->AddComponent<PointRelay>(Ref(Object()));
  return body;
}

// A wheel's suspension is a spring that keeps its direction, so one joint holds a point in place.
void SoftBodySprite::AddSpoke(Vec2 rest, float radius, float mass) {
  const auto point =
      AddPoint(fmt::format("{} Ref Point {}", Name(), m_Spokes.size() + 1), rest, radius, mass);
  point->FreezeRotation(true);
  const auto joint = point->Object().AddComponent<WheelJoint>();
  joint->SetConnectedBody(m_Center);
  joint->SetConnectedAnchor(rest);
  joint->SetField("suspensionAngle", rest.Angle());
  joint->SetField("frequency", m_Frequency);
  joint->SetField("dampingRatio", m_DampingRatio);
  m_Spokes.push_back({point, joint, rest});
}

std::vector<Vec2> SoftBodySprite::Outline() const {
  // In the centre's frame, moving or turning the whole body changes nothing, and what is left is
  // its deformation. m_Center must exist, which the callers make sure of first.
  const Affine to_center = m_Center->Object().ToWorld().Inverse();
  std::vector<Vec2> outline;
  for (const Spoke& spoke : m_Spokes) {
    outline.push_back(to_center.Point(spoke.point->Object().Position().XY()));
  }
  return outline;
}

void SoftBodySprite::PhysicsUpdate() {
  if (!IsWhole() || m_Center->IsSleeping() || m_RestArea <= 0) return;
  // An area of 3 against 4 at rest gives 0.25, which pushes outwards. A ring that has grown gives
  // a negative value and is pulled in.
  const float squeeze = std::clamp(1 - AreaOf(Outline()) / m_RestArea, -MAX_SQUEEZE, MAX_SQUEEZE);
  // A force that is held for a whole step must stay softer than one that would overshoot in it.
  const float rate = std::min(2 * PI * m_Frequency, 0.5f / Time::PhysicsStep());
  for (const Spoke& spoke : m_Spokes) {
    const float stiffness = spoke.point->Mass() * rate * rate;
    const Vec2 push =
        spoke.rest.Rotated(m_Center->Object().Angle()) * (stiffness * squeeze * m_Pressure);
    spoke.point->AddForce(push);
    // The opposite force on the centre makes the sum zero, so pressure cannot drive the body
    // through the world.
    m_Center->AddForce(-push);
  }
}

void SoftBodySprite::LateUpdate() {
  if (!m_Center) return;
  // The object keeps its own z. As the holder is not its child, this does not move the points in
  // turn.
  Object().SetPosition({m_Center->Object().Position().XY(), Object().Position().z});
  Object().SetAngle(m_Center->Object().Angle());
}

Rect SoftBodySprite::LocalBounds() const {
  if (!m_Holder) return m_Sprite ? Object().ToWorld().Bounds(m_Sprite->Bounds()) : Rect();
  const Vec2 center = Object().Position().XY();
  Rect bounds{center, center};
  for (const Ref<Collider>& point : m_Holder->GetComponentsInChildren<Collider>()) {
    bounds = bounds.Including(point->Bounds().min).Including(point->Bounds().max);
  }
  return bounds;
}

void SoftBodySprite::Paint(Painter& painter) const {
  if (!m_Sprite) return;
  if (!m_Holder) {
    painter.SetTransform(Object().ToWorld());
    painter.DrawSprite(*m_Sprite, Tint());
  } else if (IsWhole()) {
    PaintWhole(painter);
  } else {
    PaintDrops(painter);
  }
}

// A fan from the centre to the sprite's edge, each ray shifted as the outline is in its direction.
void SoftBodySprite::PaintWhole(Painter& painter) const {
  std::vector<Vec2> shifts = Outline();
  // The curve runs through the shifts from rest, not the positions, so an undisturbed body shows
  // the sprite undistorted however few points it has.
  for (std::size_t i = 0; i < shifts.size(); ++i) shifts[i] -= m_Spokes[i].rest;

  constexpr Vec2 MIDDLE = {0.5f, 0.5f};
  std::vector<Vertex> vertices = {{{}, MIDDLE, Tint()}};
  std::vector<int> triangles;
  for (int i = 0; i < RIM_VERTICES; ++i) {
    const float turn = static_cast<float>(i) / RIM_VERTICES;
    const Vec2 ray = Vec2::FromAngle(360 * turn);
    // Stretches the unit circle to the square around it. Ray 6 of 48 points at 45 degrees, reach
    // is about 1.41, and the vertex takes the sprite's corner at {1, 1}.
    const float reach = 1 / std::max(std::abs(ray.x), std::abs(ray.y));
    const Vec2 on_outline = ray * m_HalfSize + CurveThrough(shifts, turn * shifts.size());
    vertices.push_back({on_outline * reach, MIDDLE + ray * (reach / 2), Tint()});
    // Vertex 0 is the middle, so ray i has vertex i + 1. The remainder closes the fan: the last
    // triangle is {0, 48, 1}.
    triangles.insert(triangles.end(), {0, i + 1, (i + 1) % RIM_VERTICES + 1});
  }
  painter.SetTransform(m_Center->Object().ToWorld());
  painter.DrawTriangles(vertices, triangles, m_Sprite.get());
}

void SoftBodySprite::PaintDrops(Painter& painter) const {
  // The centre has a collider too and becomes a drop like the others.
  for (const Ref<Collider>& point : m_Holder->GetComponentsInChildren<Collider>()) {
    painter.DrawSprite(*m_Sprite, point->Bounds(), Tint());
  }
}

}  // namespace engine

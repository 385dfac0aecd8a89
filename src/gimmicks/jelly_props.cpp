/*
 * Ties a soft body's points to a body, to each other or to a second soft body, and handles its
 * bursting and repair. The first update records each point's pose and radius and then adds the
 * joints. Bursting switches joints and collisions off rather than removing anything, so a retry
 * can rebuild the shape from the records. Separately, a pool of faces is created inactive,
 * released by a routine and hidden again by its own reset.
 */
#include "gimmicks/jelly_props.h"

#include "engine/base/error.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

constexpr Rect CONTENT_FORCES = {{-500, 25}, {500, 100}};
constexpr Rect FACE_FORCES = {{2500, 2500}, {5000, 5000}};  // to the right, or mirrored
constexpr int FACE_COLUMNS = 4;
constexpr float FACE_LIFT = 0.5f;

// The joints stay in place while off, so a retry gets back the same ones with their settings.
void SetJointsEnabled(SceneObject& point, bool enabled) {
  for (const auto& joint : point.GetComponents<AnchoredJoint>()) joint->SetEnabled(enabled);
}

}  // namespace

void JellySpriteExtension::JelleyOutlineSetting::Describe(Fields<JelleyOutlineSetting>& fields) {
  fields("connectSystem", &JelleyOutlineSetting::connectSystem);
  fields("frequency", &JelleyOutlineSetting::frequency);
  fields("dampingRatio", &JelleyOutlineSetting::dampingRatio);
}

void JellySpriteExtension::Describe(Fields<JellySpriteExtension>& fields) {
  using Self = JellySpriteExtension;
  fields("isConnectColliders", &Self::isConnectColliders);
  fields("connectSetting", &Self::connectSetting);
  fields("connectedJelly", &Self::connectedJelly);
  fields("ignoreCollision", &Self::ignoreCollision);
  fields("connectedBody", &Self::connectedBody);
  fields("connectedNumber", &Self::connectedNumber);
  fields("jointDistance", &Self::jointDistance);
  fields("frequency", &Self::frequency);
  fields("contents", &Self::contents);
  fields.Message("BreakJelly", &Self::BreakJelly);
}

void JellySpriteExtension::Update() {
  if (jelly) return;
  jelly = GetComponent<SoftBodySprite>();
  // Must come before the steps below, which read `colliders`; `front()` needs at least one point.
  RecordPoints();
  GimmickUtil::RegisterReset({this, &JellySpriteExtension::OnReset});
  if (ignoreCollision) {
    for (const Point& point : colliders) IgnoreOtherPoints(*point.collider, true);
  }
  // The contents may overlap the centre from the start but still hit the outline, which holds them
  // in.
  IgnoreContents(*colliders.front().collider, true);
  // Hang has to precede JoinOutline: its spring becomes the outline point's joint 1, after the
  // spoke at 0. A link added earlier would take that index, and the rope would follow the link.
  if (connectedBody) Hang();
  if (isConnectColliders) JoinOutline();
  if (connectedJelly) JoinOtherJelly();
}

void JellySpriteExtension::RecordPoints() {
  for (const Ref<SceneObject>& point : jelly->Holder()->Children()) {
    const auto collider = point->GetComponent<Collider>();
    colliders.push_back(
        {collider, point->Position(), point->LocalAngle(), collider->GetShape().radius});
  }
}

void JellySpriteExtension::Hang() {
  const bool by_center = connectedNumber == CENTER_NUMBER;
  const Ref<SceneObject> point = by_center ? jelly->CentralPoint() : jelly->Point(connectedNumber);
  const auto spring = point->AddComponent<SpringJoint>();
  spring->SetConnectedBody(connectedBody);
  spring->SetDistance(jointDistance);
  spring->SetFrequency(frequency);
  const auto rope = point->AddComponent<AnchoredJointLineRenderer>();
  // An outline point's first joint is its spoke.
  if (!by_center) rope->RefleshJointIndex(1);
}

void JellySpriteExtension::JoinOutline() {
  const int last = static_cast<int>(colliders.size()) - 1;
  for (int i = 1; i <= last; ++i) {
    SceneObject& point = *jelly->Point(i);
    // Closes the ring: with 8 outline points, 7 leads to 8, and 8 % 8 + 1 leads back to 1. With
    // the centre alone `last` is 0 and the loop body never runs, so nothing is divided by zero.
    SceneObject& next = *jelly->Point(i % last + 1);
    Ref<LengthJoint> link;
    if (connectSetting.connectSystem == JelleyOutlineSetting::ConnectSystem::Spring) {
      const auto spring = point.AddComponent<SpringJoint>();
      spring->SetFrequency(connectSetting.frequency);
      spring->SetDampingRatio(connectSetting.dampingRatio);
      link = spring;
    } else {
      link = point.AddComponent<DistanceJoint>();
    }
    link->SetConnectedBody(next.GetComponent<Body>());
    // The present gap becomes the rest length, so the links do not pull the outline out of shape
    // at once.
    link->SetDistance(Distance(point.Position().XY(), next.Position().XY()));
  }
}

void JellySpriteExtension::JoinOtherJelly() {
  std::vector<Vec3> own_ends;
  std::vector<Vec3> far_ends;
  for (const Ref<SceneObject>& marker : Object().Children()) {
    if (GimmickUtil::NameContains(*marker, "anchor")) {
      own_ends.push_back(marker->Position());
    } else if (GimmickUtil::NameContains(*marker, "connectedAnchor")) {
      far_ends.push_back(marker->Position());
    }
  }
  // Ends pair up by their order among the children, first with first; surplus far ends are
  // ignored.
  if (far_ends.size() < own_ends.size()) throw UsageError("an anchor lacks its connectedAnchor");

  for (std::size_t i = 0; i < own_ends.size(); ++i) {
    const auto rod = jelly->CentralPoint()->AddComponent<DistanceJoint>();
    rod->SetConnectedBody(connectedJelly->CentralPoint()->GetComponent<Body>());
    // Anchors are offsets from each soft body's object: a marker at (3, 1) on an object at (2, 0)
    // gives (1, 1).
    rod->SetAnchor((own_ends[i] - Object().Position()).XY());
    rod->SetConnectedAnchor((far_ends[i] - connectedJelly->Object().Position()).XY());
    rod->SetDistance(Distance(own_ends[i], far_ends[i]));
    // Two bodies joined by a rod can then still collide with each other.
    rod->SetCollideConnected(true);
  }
}

void JellySpriteExtension::IgnoreOtherPoints(Collider& point, bool ignore) {
  for (const Point& other : colliders) {
    // Callers go through all the points, so each pair is set twice, with the same result.
    if (other.collider && other.collider != point) {
      Physics::IgnoreCollision(point, *other.collider, ignore);
    }
  }
}

void JellySpriteExtension::IgnoreContents(Collider& point, bool ignore) {
  for (const Ref<SceneObject>& content : contents) {
    const auto collider = content->GetComponentInChildren<Collider>(Include::Inactive);
    if (collider) Physics::IgnoreCollision(point, *collider, ignore);
  }
}

Ref<AnchoredJointLineRenderer> JellySpriteExtension::LineRenderer() const {
  // Before the first update `jelly` is empty and there is no holder to search.
  return jelly ? jelly->Holder()->GetComponentInChildren<AnchoredJointLineRenderer>() : nullptr;
}

void JellySpriteExtension::BreakJelly() {
  for (const Point& point : colliders) {
    if (!point.collider) continue;
    Collider& collider = *point.collider;
    // Radius 0.4 becomes 0.2. A second burst without a retry would halve it again, to 0.1, but
    // OnReset goes by the recorded radius.
    collider.SetShape(Shape::Circle(collider.GetShape().radius / 2));
    IgnoreContents(collider, true);
    for (const Ref<SceneObject>& content : contents) {
      const Ref<Body> body = Body::Owning(*content);
      // Runs once per point, so with 9 points each content gets 9 random pushes, whose upward
      // parts add up to between 225 and 900.
      if (body) body->AddForce(GimmickUtil::RandomPointIn(CONTENT_FORCES));
    }
    IgnoreOtherPoints(collider, true);
    SetJointsEnabled(collider.Object(), false);
  }
  if (const auto rope = LineRenderer()) rope->Cut();
}

void JellySpriteExtension::OnReset() {
  for (const Point& point : colliders) {
    if (!point.collider) continue;
    SceneObject& object = point.collider->Object();
    object.SetPosition(point.position);
    object.SetLocalAngle(point.angle);
    const auto body = object.GetComponent<Body>();
    // Speed left over from the burst would carry the points off again.
    body->SetVelocity({});
    body->SetAngularVelocity(0);
    point.collider->SetShape(Shape::Circle(point.radius));
    IgnoreOtherPoints(*point.collider, false);
    // The centre goes on ignoring the contents, as the set-up left it.
    if (&point != &colliders.front()) IgnoreContents(*point.collider, false);
    SetJointsEnabled(object, true);
  }
}

void JellyFaceExploser::Describe(Fields<JellyFaceExploser>& fields) {
  fields("amount", &JellyFaceExploser::amount);
  fields("jellyObject", &JellyFaceExploser::jellyObject);
  fields("prefab", &JellyFaceExploser::prefab);
  fields.Message("Explose", &JellyFaceExploser::Explose);
  fields.Message("Reset", &JellyFaceExploser::Reset);
}

void JellyFaceExploser::OnCreate() {
  mRoot = GimmickUtil::CreateInQuestion("jelly_face_root");
  // The pool holds exactly `amount` faces, so after a full burst another finds none until Reset
  // hides them.
  for (int i = 0; i < amount; ++i) Instantiate(prefab, {mRoot})->SetActive(false);
}

void JellyFaceExploser::Update() {
  if (!std::exchange(mInit, true)) IgnoreJelly();
}

void JellyFaceExploser::IgnoreJelly() {
  const Ref<SceneObject> points = jellyObject->GetComponent<SoftBodySprite>()->Holder();
  if (points) ExtendUtil::IgnoreChildlenCollisions(mRoot, points);
}

void JellyFaceExploser::Explose() {
  if (!m_Burst.IsRunning()) m_Burst = StartRoutine(Burst());
}

Routine JellyFaceExploser::Burst() {
  for (int placed = 0; placed < amount; ++placed) {
    const Ref<SceneObject> face = GimmickUtil::FirstInactiveChild(*mRoot);
    if (!face) break;
    // Faces 0 to 5 take columns 0, 1, 2, 3, 0, 1.
    const Ref<Body> body = PlaceFace(*face, placed % FACE_COLUMNS);
    if (placed + 1 == amount) break;  // the last one only drops
    // The routine is suspended here, so Reset can stop it before the push. After the push it goes
    // straight on to place the next face, in the same frame.
    co_await NextFrame();
    Vec2 force = GimmickUtil::RandomPointIn(FACE_FORCES);
    // The sideways force is 2500 to 5000 either way, so no face is pushed straight up.
    if (Random::Range(0, 2) == 0) force.x = -force.x;
    body->AddForce(force);
  }
}

Ref<Body> JellyFaceExploser::PlaceFace(SceneObject& face, int column) {
  face.SetActive(true);
  const Vec2 size = face.GetComponentInChildren<SpriteRenderer>()->Bounds().Size();
  // Column 2 with a face width of 0.3 is centred 0.6 to the right of the jelly and 0.5 above it.
  const Rect slot = Rect::Around({size.x * column, FACE_LIFT}, size);
  face.SetPosition(jellyObject->Position() + GimmickUtil::RandomPointIn(slot));
  const auto body = face.GetComponentInChildren<Body>();
  Rigidbody2DUtil::SetIsKinematic(body, false);
  return body;
}

void JellyFaceExploser::Reset() {
  // Stopped first, as a burst that resumed later would push a hidden face and bring out more.
  m_Burst.Stop();
  for (const Ref<SceneObject>& face : mRoot->Children()) {
    face->SetActive(false);
    face->SetPosition({});
  }
  IgnoreJelly();
}

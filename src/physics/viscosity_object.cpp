/*
 * Ties touching bodies together with springs and draws each spring as a thread. Relays report
 * collisions to the sticky object, which filters them, counts threads per collider and adds a
 * connection for each accepted contact. A connection only marks itself as disconnected; the sticky
 * object's Update then takes it apart and drops it from the list and the count. Reset and
 * destruction take all threads apart at once.
 */
#include "physics/viscosity_object.h"

#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"

namespace jp::co::vesko::physics {

namespace {

constexpr float THREAD_START_WIDTH = 0.05f;
constexpr float THREAD_END_WIDTH = 0.01f;

// Placed in world space after it gets its parent, and from then on it follows that parent. With a
// null parent it stays where it is put.
Ref<SceneObject> CreateMark(std::string name, Ref<SceneObject> parent, Vec2 position) {
  const auto mark = SceneObject::Create(std::move(name), parent);
  mark->SetPosition(position);
  return mark;
}

}  // namespace

void ViscosityData::Describe(Fields<ViscosityData>& fields) {
  fields("targetTag", &ViscosityData::targetTag);
  fields("ignoreTags", &ViscosityData::ignoreTags);
  fields("margin", &ViscosityData::margin);
  fields("connectionMaterial", &ViscosityData::connectionMaterial);
  fields("color", &ViscosityData::color);
  fields("maxConnection", &ViscosityData::maxConnection);
  fields("frequency", &ViscosityData::frequency);
  fields("dampingRatio", &ViscosityData::dampingRatio);
  fields("breakDistance", &ViscosityData::breakDistance);
}

// For a root at (2, 0) turned by half a turn, a contact at (2, 1) becomes (2, -1). Connect
// subtracts the root's position again to get the joint's anchor, (0, -1).
Vec2 ViscosityConnection::CalcAnchorPosition(const SceneObject& root, Vec2 contact) {
  const Vec2 origin = root.Position().XY();
  return origin + (contact - origin).Rotated(-root.Angle());
}

void ViscosityConnection::Connect(Vec2 contact, Collider& other,
                                  std::shared_ptr<ViscosityData> settings) {
  // The settings are shared, not copied: margin and breakDistance are read anew each frame, while
  // spring and colour values are taken once, here.
  data = std::move(settings);
  connectCollider = other;
  // Stored now, because the count must still be found by this id after the collider is gone.
  m_Key = other.InstanceId();
  const Ref<Body> body = Body::Owning(other.Object());
  startAnchor = CreateMark("StartAnchor", Object(), contact);
  // Without a body the mark has no parent, so its local position below is also its world position.
  endAnchor = CreateMark("EndAnchor", body ? body->Object() : Ref<SceneObject>(), contact);

  joint = Object().AddComponent<SpringJoint>();
  joint->SetCollideConnected(true);
  joint->SetAnchor(CalcAnchorPosition(Object(), contact) - Object().Position().XY());
  joint->SetConnectedBody(body);
  joint->SetConnectedAnchor(endAnchor->LocalPosition().XY());
  joint->SetDampingRatio(data->dampingRatio);
  joint->SetFrequency(data->frequency);

  const auto thread = SceneObject::Create("Line", Object());
  thread->SetLayer(Object().GetLayer());
  line = thread->AddComponent<LineRenderer>();
  line->SetSprite(data->connectionMaterial);
  line->SetWidths(THREAD_START_WIDTH, THREAD_END_WIDTH);
  line->SetColors(data->color, data->color);
}

void ViscosityConnection::Update() {
  if (!endAnchor || !connectCollider) {
    isDisconnected = true;  // what it held is gone
    return;
  }
  const Vec2 start = startAnchor->Position().XY();
  const Vec2 end = endAnchor->Position().XY();
  // Points from the contact to the object's centre. With the contact at (3, 0), the object at (0,
  // 0) and a margin of 0.5, the thread is drawn from (2.5, 0).
  const Vec2 inwards = (Object().Position().XY() - start).Normalized();
  line->SetPoints({start + inwards * data->margin, end});
  // Measured between the marks, without the margin. At the default infinite distance a thread
  // never breaks by stretching.
  if (Distance(start, end) > data->breakDistance) isDisconnected = true;
}

void ViscosityConnection::Disconnect() {
  if (joint) {
    joint->SetEnabled(false);  // a physics step may come before it is destroyed
    joint->Destroy();
  }
  if (line) line->Object().Destroy();
  // The end mark may hang on the other body, so it has to be destroyed explicitly.
  for (const Ref<SceneObject>& anchor : {startAnchor, endAnchor}) {
    if (anchor) anchor->Destroy();
  }
  SetEnabled(false);
  Destroy();
}

void ViscosityObjectCollision::OnCollisionEnter(const Collision& collision) {
  const auto sticky = Object().GetComponentInParent<ViscosityObject>();
  // Connecting reads the first contact point, so a collision without points is dropped.
  if (sticky && !collision.points.empty()) sticky->OnCollision(collision);
}

void ViscosityObjectCollision::OnReset() { RenewContacts(GetComponent<Collider>()); }

void ViscosityObject::Start() { collisionList = AddRelays<ViscosityObjectCollision>(Object()); }

bool ViscosityObject::IsTarget(const SceneObject& object) const {
  // Ignored tags win, even over a matching targetTag.
  if (Contains(data->ignoreTags, object.Tag())) return false;
  return data->targetTag.empty() || object.HasTag(data->targetTag);
}

void ViscosityObject::OnCollision(const Collision& collision) {
  const SceneObject& other = collision.OtherObject();
  // A stroke dot that no body owns yet counts as still being drawn and gets no thread.
  const bool is_being_drawn = GimmickUtil::IsStrokeDot(other) && !Body::Owning(other);
  if (!IsTarget(other) || is_being_drawn) return;
  int& count = connectionCounter[collision.other->InstanceId()];
  // Compared before counting: with a maximum of 5, counts 0 to 5 pass, which makes six threads.
  if (count > data->maxConnection) return;
  ++count;
  const auto connection = Object().AddComponent<ViscosityConnection>();
  connection->Connect(collision.points.front().point, *collision.other, data);
  connectionList.push_back(connection);
}

void ViscosityObject::Update() {
  // Loops over a copy, since the body removes entries from the list itself.
  for (const Ref<ViscosityConnection>& connection : std::vector(connectionList)) {
    if (!connection->IsDisconnected()) continue;
    connectionCounter.erase(connection->Key());
    connection->Disconnect();
    RemoveFirst(connectionList, connection);
  }
}

void ViscosityObject::DisconnectAll() {
  // The list is emptied before the loop, so a second call finds nothing left to disconnect.
  for (const Ref<ViscosityConnection>& connection : std::exchange(connectionList, {})) {
    if (connection) connection->Disconnect();
  }
}

void ViscosityObject::OnReset() {
  DisconnectAll();
  // Must precede the relays' renewal of contacts, or old counts could refuse the new threads.
  connectionCounter.clear();
  for (const Ref<ViscosityObjectCollision>& relay : collisionList) {
    if (relay) relay->OnReset();
  }
}

}  // namespace jp::co::vesko::physics

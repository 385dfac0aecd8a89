/*
 * Sends a body on as soon as one of its colliders enters a zone, and keeps it from bouncing
 * straight back. The sender files the arrival in the destination's `receiveId` before it moves the
 * body, and the destination erases the entry when that object leaves. Words registered in the
 * world's state count for every zone, beside its own `accepts`.
 */
#include "gimmicks/teleport_zone.h"

#include <algorithm>

#include "engine/scene/fields.h"

namespace {

struct Travellers {
  std::vector<std::string> teleportObjects;
};

// What a zone remembers of a body: a stroke is known dot by dot.
SceneObject& TravellerOf(const Collider& collider, const Body& body) {
  return body.HasTag(DRAW_ROOT_TAG) ? collider.Object() : body.Object();
}

}  // namespace

void TeleportZone::Describe(Fields<TeleportZone>& fields) {
  fields("targets", &TeleportZone::targets);
  fields("accepts", &TeleportZone::accepts);
}

const std::vector<std::string>& TeleportZone::TeleportObjects() {
  return World::State<Travellers>().teleportObjects;
}

void TeleportZone::RegisterTeleportObjectTagOrName(std::string tag_or_name) {
  World::State<Travellers>().teleportObjects.push_back(std::move(tag_or_name));
}

void TeleportZone::RegisterTeleportObjectTagOrName(const std::vector<std::string>& tags_or_names) {
  for (const std::string& each : tags_or_names) RegisterTeleportObjectTagOrName(each);
}

void TeleportZone::CreateRelation(TeleportZone& from, TeleportZone& to, bool is_interactive) {
  from.targets.push_back(to);
  if (is_interactive) to.targets.push_back(from);
}

bool TeleportZone::Accepts(const SceneObject& object) const {
  const auto names_it = [&](const std::string& word) {
    return object.Name() == word || object.HasTag(word);
  };
  return std::ranges::any_of(accepts, names_it) || std::ranges::any_of(TeleportObjects(), names_it);
}

bool TeleportZone::HasArrivedChild(const SceneObject& object) const {
  return std::ranges::any_of(object.ChildView(), [this](const SceneObject* child) {
    return receiveId.contains(child->InstanceId());
  });
}

void TeleportZone::OnTriggerEnter(Collider& other) {
  const Ref<Body> body = Body::Owning(other.Object());
  if (!body) return;
  SceneObject& object = body->Object();
  // Once one dot of a stroke has arrived, the others are filed as they enter. Each is erased at
  // its own exit, so the stroke counts as arrived until the last filed dot is out.
  if (HasArrivedChild(object)) {
    receiveId.insert(other.Object().InstanceId());
    return;
  }
  if (receiveId.contains(object.InstanceId()) || targets.empty() || !Accepts(object)) return;
  // The insert fails for a further collider of a body already sent in this step, which would
  // otherwise shift it again.
  if (!m_JustSent.insert(object.InstanceId()).second) return;

  TeleportZone& destination = *targets[Random::Range(0, static_cast<int>(targets.size()))];
  const SceneObject& traveller = TravellerOf(other, *body);
  destination.receiveId.insert(traveller.InstanceId());
  // With the dot at (3, 1), its root at (1, 0) and the destination at (10, 1), the shift is (7,
  // 0): the root moves to (8, 0) and the dot lands on (10, 1).
  const Vec2 shift = destination.Object().Position().XY() - traveller.Position().XY();
  object.SetPosition(object.Position() + Vec3(shift));
  body->SetVelocity({});
}

void TeleportZone::OnTriggerExit(Collider& other) {
  if (const Ref<Body> body = Body::Owning(other.Object())) {
    receiveId.erase(TravellerOf(other, *body).InstanceId());
  }
}

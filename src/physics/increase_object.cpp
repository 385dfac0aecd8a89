/*
 * Copies an object when an accepted body hits it, and lets the copy separate from whatever it
 * overlaps. Relays on the colliders report hits to Increase, which asks Accepts, makes the clone
 * and throws it upwards. The clone's colliders turn into triggers for a moment, in which its
 * relays switch off collisions with overlapping replicators; they restore them once the distance
 * is large enough. The clone count is shared through the World: it caps all replicators together
 * and tells Jellyfish when the scene is crowded.
 */
#include "physics/increase_object.h"

#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "framework/extend_util.h"
#include "physics/behaviour_util.h"

namespace jp::co::vesko::physics {

namespace {

constexpr int MAX_CLONES = 200;
constexpr int MAX_CLONES_OF_ONE_HITTER = 11;
constexpr int CROWD = 50;
constexpr float COOLDOWN = 0.3f;  // seconds

struct Clones {
  int limitCount = 0;
};

}  // namespace

void IncreaseObject::Describe(Fields<IncreaseObject>& fields) {
  using Self = IncreaseObject;
  fields("increaseBySelf", &Self::increaseBySelf);
  fields("targetTag", &Self::targetTag);
  fields("increasableCount", &Self::increasableCount);
  fields("popupPower", &Self::popupPower);
  fields("isCopyTag", &Self::isCopyTag);
}

int IncreaseObject::LimitCount() { return World::State<Clones>().limitCount; }

bool IncreaseObject::IsLimit() { return LimitCount() >= MAX_CLONES; }

void IncreaseObject::OnDestroy() { World::State<Clones>().limitCount = 0; }

void IncreaseObject::Init() {
  for (const Ref<Collider>& collider : Object().GetComponentsInChildren<Collider>()) {
    // Init runs on a clone in Increase and again in its Start, so an existing relay is reused; a
    // second one would report each hit twice.
    collider->Object().GetOrAddComponent<IncreaseCollision>();
  }
}

void IncreaseObject::OnIncrease() {
  for (const auto& relay : Object().GetComponentsInChildren<IncreaseCollision>()) {
    relay->StartRoutine(relay->SetupCollision());
  }
}

// More than a query: a true result uses up one of the hitter's clones. That is why the charge
// comes last, after the checks that could still refuse.
bool IncreaseObject::Accepts(Body& hitter) {
  if (IsLimit() || time <= COOLDOWN) return false;
  // The comparison is made before the new clone is added: with a count of 2, sizes 0, 1 and 2
  // pass, which makes three clones.
  if (increasableCount != -1 && std::ssize(childs) > increasableCount) return false;
  const bool is_kin = increaseBySelf && hitter.GetComponent<IncreaseObject>();
  if (!hitter.HasTag(targetTag) && !is_kin) return false;
  int& caused = hittedPool[hitter.InstanceId()];
  if (caused >= MAX_CLONES_OF_ONE_HITTER) return false;
  ++caused;
  return true;
}

void IncreaseObject::Increase(Body& hitter, Collider& hitting) {
  if (!Accepts(hitter)) return;
  const Ref<SceneObject> copy = Instantiate(Object(), {.parent = Object().Parent()});
  if (!isCopyTag) copy->SetTag(SceneObject::UNTAGGED);
  const auto clone = copy->GetComponent<IncreaseObject>();
  // Init goes first, because OnIncrease starts its routine on the relays that Init guarantees.
  clone->Init();
  clone->OnIncrease();
  childs.push_back(clone);
  ++World::State<Clones>().limitCount;
  time = 0;

  const Vec3 way = hitting.Object().Position() - Object().Position();
  // The clone flies towards the side of the hit but never downwards, as y loses its sign. A hitter
  // at offset (3, -4) gives the direction (0.6, 0.8); with a mass of 2 and a power of 200 the
  // force is (240, 320). Coinciding positions have no direction and give no force.
  const Vec2 direction = way.Length() > 1e-5f ? way.XY() / way.Length() : Vec2();
  const auto body = copy->GetComponent<Body>();
  body->AddForce(Vec2(direction.x, std::abs(direction.y)) * (body->Mass() * popupPower));
}

void IncreaseObject::OnReset() {
  World::State<Clones>().limitCount = 0;
  for (const Ref<IncreaseObject>& clone : std::exchange(childs, {})) {
    if (!clone) continue;
    // Clones keep lists of their own, so each resets its descendants before it is discarded
    // itself.
    clone->OnReset();
    Discard(clone->Object());
  }
  time = 0;
}

Routine IncreaseCollision::SetupCollision() {
  ignored.clear();
  self = GetComponent<Collider>();
  // A collider that is a trigger by design must stay one; the last line would make it solid.
  if (self->IsTrigger()) co_return;
  self->SetTrigger(true);
  co_await Seconds(Time::DELTA);
  self->SetTrigger(false);
}

void IncreaseCollision::OnCollisionEnter(const Collision& collision) {
  const Ref<Body> hitter = Body::Owning(collision.OtherObject());
  const auto replicator = Object().GetComponentInParent<IncreaseObject>();
  if (hitter && replicator) replicator->Increase(*hitter, *collision.other);
}

void IncreaseCollision::OnTriggerEnter(Collider& other) {
  if (!other.Object().GetComponentInParent<IncreaseObject>()) return;
  ExtendUtil::IgnoreChildlenCollisions(Object(), other.Object());
  // `self` is set by SetupCollision, so a relay that never ran it ignores the pair without
  // recording it. The relay that records the pair is the one to restore it.
  if (self) ignored.push_back(other);
}

void IncreaseCollision::Update() {
  if (ignored.empty()) return;
  // The diagonal of its own bounds, so a collider of 3 by 4 waits for a distance of more than 5.
  // Restoring the collision during an overlap would make the solver push the two apart.
  const float reach = self->Bounds().Size().Length();
  std::erase_if(ignored, [&](const Ref<Collider>& other) {
    if (!other) return true;
    if (Distance(other->Object().Position(), Object().Position()) <= reach) return false;
    ExtendUtil::IgnoreChildlenCollisions(Object(), other->Object(), false);
    return true;
  });
}

void Jellyfish::Start() {
  question = QuestionBase::Current();
  if (question) question->RegisterResetDelegate({this, &Jellyfish::OnReset});
}

void Jellyfish::OnDisable() {
  if (question) question->UnRegisterResetDelegate({this, &Jellyfish::OnReset});
}

void Jellyfish::OnCollisionEnter(const Collision& collision) {
  if (Random::Range(0, 100) < 50 || IncreaseObject::LimitCount() <= CROWD) return;
  if (!collision.other->HasTag(targetTag)) return;
  targets.push_back(collision.OtherObject());
  ExtendUtil::IgnoreChildlenCollisions(Object(), targets.back());
}

void Jellyfish::OnReset() {
  for (const Ref<SceneObject>& target : std::exchange(targets, {})) {
    if (target) ExtendUtil::IgnoreChildlenCollisions(Object(), target, false);
  }
}

}  // namespace jp::co::vesko::physics

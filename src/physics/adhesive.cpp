/*
 * Carries out the marking and gluing of touching objects, and their undoing. An area queues
 * trigger entries and examines them in LateUpdate, where it puts a spot or a piece under what was
 * touched. A piece times each collider that stays in it, then moves one side's colliders under the
 * other. Each spawner keeps references to what it made, so a reset runs from area to piece to
 * marker.
 */
#include "physics/adhesive.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/fields.h"

namespace jp::co::vesko::physics {

namespace {

void Stop(Ref<Body> body) {
  if (!body) return;
  body->SetVelocity({});
  body->SetAngularVelocity(0);
}

void RenewAndWake(const SceneObject& object) {
  RenewContacts(object.GetComponent<Collider>());
  if (const auto body = Body::Owning(object)) body->WakeUp();
}

bool IsGlue(const SceneObject& object) {
  return object.GetComponent<Adhesive>() || object.GetComponent<AdhesiveArea>();
}

template <class Glue>
void ResetAndRemove(std::vector<Ref<Glue>>& spawned) {
  // The list is emptied before the loop, and each glue is reset before it is discarded, because
  // glued objects may hang below a piece and would go with it.
  for (const Ref<Glue>& glue : std::exchange(spawned, {})) {
    if (!glue) continue;
    glue->OnReset();
    Discard(glue->Object());
  }
}

}  // namespace

bool AdhesiveAreaCollision::Contains(Collider& collider) const {
  // Qualified, because the member of the same name hides the free function.
  return physics::Contains(collidedList, Ref(collider));
}

void AdhesiveAreaCollision::OnTriggerExit(Collider& other) {
  RemoveFirst(collidedList, Ref(other));
}

void AdhesiveAreaCollision::OnReset() {
  collidedList.clear();
  RenewContacts(GetComponent<Collider>());
}

void AdhesiveData::Describe(Fields<AdhesiveData>& fields) {
  fields("adhereTime", &AdhesiveData::adhereTime);
  fields("ignoreTagList", &AdhesiveData::ignoreTagList);
  fields("adherePrefab", &AdhesiveData::adherePrefab);
  fields("areaPrefab", &AdhesiveData::areaPrefab);
  fields("areaCollider", &AdhesiveData::areaCollider);
}

bool AdhesiveData::IsTarget(const SceneObject& object) const {
  if (Contains(ignoreTagList, object.Tag())) return false;
  return !object.Parent() || !Contains(ignoreTagList, object.Parent()->Tag());
}

void AdhesiveDispatcher::Start() {
  GimmickUtil::RegisterReset({this, &AdhesiveDispatcher::RefleshCollision});
}

void AdhesiveDispatcher::RefleshCollision() {
  if (GetComponent<Collider>()) RenewAndWake(Object());
}

void AdheredObject::OnAdhere(SceneObject& target) {
  // The body is looked up and the home recorded before the move; afterwards the object sits under
  // the target, and both would describe the new place.
  const Ref<Body> body = Body::Owning(Object());
  m_Home.emplace(Object());
  Object().SetParent(target);
  if (body) body->Sleep();
}

void AdheredObject::OnReset() {
  if (m_Home) m_Home->Restore();
}

void Adhesive::OnTriggerStay(Collider& other) {
  // Counted per collider and set back to 0 on entry, so separate short touches do not add up.
  float& seconds = stayPool[other.InstanceId()];
  seconds += Time::PhysicsStep();
  if (seconds > data.adhereTime) CheckAdhere(other);
}

void Adhesive::CheckAdhere(Collider& other) {
  SceneObject& touched = other.Object();
  if (isDone || !data.IsTarget(touched)) return;
  if (IsGlue(touched) || touched.GetComponent<AdhesiveDispatcher>()) return;

  // Requires a parent, which Examine gives the piece right after creating it.
  SceneObject& carrier = *Object().Parent();
  const Ref<Body> body = Body::Owning(touched);
  // The side that can move goes under the one that cannot. Here the touched object is fixed, so
  // the carrier's colliders move to it; otherwise the touched body's colliders move under this
  // piece.
  if (!body || body->IsKinematic()) {
    // Glue between two fixed things has nothing to move.
    Adhere(touched, Body::Owning(carrier) ? carrier.Parent()->GetComponentsInChildren<Collider>()
                                          : std::vector<Ref<Collider>>());
  } else {
    Stop(body);
    Adhere(Object(), touched.Parent()->GetComponentsInChildren<Collider>());
  }
  carrier.SendMessage(ADHERE_MESSAGE, touched.Tag());
  touched.SendMessage(ADHERE_MESSAGE, carrier.Tag());
}

void Adhesive::Adhere(SceneObject& target, const std::vector<Ref<Collider>>& colliders) {
  Stop(Body::Owning(Object()));
  // Set even when the list is empty, so a piece glues only once.
  isDone = true;
  for (const Ref<Collider>& collider : colliders) {
    SceneObject& object = collider->Object();
    // An object that contains the target cannot become its child without closing a loop in the
    // hierarchy.
    if (object.GetComponent<Adhesive>() || target.IsWithin(object)) continue;
    // Noted before the next check, so a dot that another piece has already glued is still returned
    // to the pool on reset.
    if (GimmickUtil::IsStrokeDot(object)) drawObjects.push_back(object);
    // An object already marked keeps its first home; a second marker would record a glued place as
    // the original one.
    if (object.GetComponent<AdheredObject>() || !Body::Owning(object)) continue;
    generated.push_back(object.AddComponent<AdheredObject>());
    generated.back()->OnAdhere(target);
  }
}

void Adhesive::OnReset() {
  for (const Ref<AdheredObject>& marker : std::exchange(generated, {})) {
    if (!marker) continue;
    marker->OnReset();
    marker->Destroy();
  }
  stayPool.clear();
  // Dots go to the pool only after the markers have put them back.
  for (const Ref<SceneObject>& dot : std::exchange(drawObjects, {})) ReturnDotToPool(dot);
}

void AdhesiveArea::Describe(Fields<AdhesiveArea>& fields) {
  fields("isInfinite", &AdhesiveArea::isInfinite);
  fields("data", &AdhesiveArea::data);
}

void AdhesiveArea::OnTriggerEnter(Collider& other) {
  if (isDone || !Body::Owning(Object()) || !data.IsTarget(other.Object())) return;
  if (!Contains(enterList, Ref(other))) triggerQueue.push_back(other);
}

void AdhesiveArea::OnTriggerExit(Collider& other) { RemoveFirst(enterList, Ref(other)); }

void AdhesiveArea::LateUpdate() {
  // The queue is swapped out first, so entries that arrive during the loop wait for the next round
  // instead of disturbing it.
  for (const Ref<Collider>& collider : std::exchange(triggerQueue, {})) {
    if (collider && !isDone) Examine(*collider);
  }
}

// A source passes over objects without a dispatcher above them. Under a dispatcher the new glue is
// a spot, even when a spot does the marking; elsewhere it is a piece. A source places it at the
// dispatcher's position, a spot at its own.
void AdhesiveArea::Examine(Collider& other) {
  SceneObject& object = other.Object();
  const auto dispatcher = object.GetComponentInParent<AdhesiveDispatcher>();
  if ((isInfinite && !dispatcher) || IsGlue(object)) return;
  if (data.areaCollider && !data.areaCollider->Contains(other)) return;

  const Ref<SceneObject> glue = dispatcher ? CreateSpot() : CreateAdhesiveObject();
  enterList.push_back(other);
  glue->SetParent(object);
  glue->SetPosition((isInfinite ? dispatcher->Object() : Object()).Position().XY());
  // A source stops here and goes on marking; a spot is used up and hidden.
  if (isInfinite) return;
  isDone = true;
  if (const auto sprite = GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
}

Ref<SceneObject> AdhesiveArea::CreateSpot() {
  const auto spot = Instantiate(data.areaPrefab)->AddComponent<AdhesiveArea>();
  spot->data = data;
  // The spot works outside the source's zone, and its own reset leaves that zone alone.
  spot->data.areaCollider = nullptr;
  spot->isInfinite = false;
  areaList.push_back(spot);
  return spot->Object();
}

Ref<SceneObject> AdhesiveArea::CreateAdhesiveObject() {
  const auto piece = Instantiate(data.adherePrefab)->AddComponent<Adhesive>();
  piece->Init(data);
  adhesiveList.push_back(piece);
  return piece->Object();
}

void AdhesiveArea::OnReset() {
  if (data.areaCollider) data.areaCollider->OnReset();
  ResetAndRemove(areaList);
  ResetAndRemove(adhesiveList);
  enterList.clear();
  triggerQueue.clear();
  // Comes last, so that contacts renewed here meet empty lists.
  RenewAndWake(Object());
}

}  // namespace jp::co::vesko::physics

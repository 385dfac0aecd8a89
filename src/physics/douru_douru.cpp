/*
 * Runs the chain by taking its bodies apart and building new ones. Relays on the links' colliders
 * report trigger tags; a link that has all wanted tags at once marks itself boiled and tells the
 * chain. The chain then saves the velocities, lifts the links out of their bodies, destroys those
 * and groups the links again. A reset takes the same route, but drops the velocities and puts the
 * links back in their start poses before regrouping.
 */
#include "physics/douru_douru.h"

#include "engine/physics/joints.h"
#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"
#include "puzzle/physics_finger.h"

namespace jp::co::vesko::physics {

namespace {

constexpr float LINK_DISTANCE = 0.425f;
constexpr float LINK_FREQUENCY = 10;

class DouruDouruElementCollision : public Component {
 private:
  void OnTriggerStay(Collider& other) override { Link()->OnStay(other.Tag()); }
  void OnTriggerExit(Collider& other) override { Link()->OnExit(other.Tag()); }
  Ref<DouruDouruElement> Link() const { return Object().GetComponentInParent<DouruDouruElement>(); }
};

void Tie(Body& next, Body& previous, Vec2 previous_end) {
  const auto spring = next.Object().AddComponent<SpringJoint>();
  spring->SetConnectedBody(previous);
  // The end point arrives in world space, while the anchor is in the previous body's own space.
  spring->SetConnectedAnchor(previous.Object().PointToLocal(previous_end));
  spring->SetDistance(LINK_DISTANCE);
  spring->SetFrequency(LINK_FREQUENCY);
  spring->SetDampingRatio(1);
}

}  // namespace

void DouruDouruData::Describe(Fields<DouruDouruData>& fields) {
  fields("targetTag", &DouruDouruData::targetTag);
}

void DouruDouruElement::Init(std::shared_ptr<DouruDouruData> settings) {
  data = std::move(settings);
  // Kept in world space because the link's parent is replaced at every regrouping, which would
  // make a local pose meaningless.
  position = Object().Position().XY();
  m_Angle = Object().Angle();
  AddRelays<DouruDouruElementCollision>(Object());
}

void DouruDouruElement::OnStay(const std::string& tag) {
  // Stay events repeat, so a tag already listed ends here and the test below runs only when a tag
  // is new.
  if (Contains(enterTag, tag) || Object().GetComponentInParent<PhysicsFingerConnectTarget>())
    return;
  enterTag.push_back(tag);
  const auto touches = [this](const std::string& wanted) { return Contains(enterTag, wanted); };
  const std::vector<std::string> wanted = SplitTags(data->targetTag);
  // For "a,b", touching a alone does nothing, and b boils the link only if a has not been left
  // meanwhile. The empty list is ruled out by hand, since all_of is true for it.
  if (isBoiled || wanted.empty() || !std::ranges::all_of(wanted, touches)) return;
  // Set before the chain is told, because Connect reads it to form the groups.
  isBoiled = true;
  Object().GetComponentInParent<DouruDouru>()->OnUpdateConnection();
}

void DouruDouruElement::OnReset() {
  Object().SetPosition(position);
  Object().SetAngle(m_Angle);
  isBoiled = false;
  enterTag.clear();
}

void DouruDouru::Describe(Fields<DouruDouru>& fields) {
  fields("data", &DouruDouru::data);
  fields("element", &DouruDouru::element);
}

void DouruDouru::Start() {
  for (const auto& link : Object().GetComponentsInChildren<DouruDouruElement>()) link->Init(data);
  // Adopts the bodies that the scene starts with, so that the first regrouping removes them too.
  rigidbodyList = Object().GetComponentsInChildren<Body>();
}

float DouruDouru::Progress() const {
  const auto is_boiled = [](const Ref<DouruDouruElement>& link) { return link->IsBoiled(); };
  return !element->empty() && std::ranges::all_of(*element, is_boiled) ? 1 : 0;
}

void DouruDouru::OnUpdateConnection() {
  ClearAllRigidbody();
  Connect();
}

void DouruDouru::OnReset() {
  ClearAllRigidbody();
  velocity.clear();
  for (const auto& link : Object().GetComponentsInChildren<DouruDouruElement>()) link->OnReset();
  // Comes last, as it reads both the boiled flags and the positions that the links have just
  // restored.
  Connect();
}

void DouruDouru::ClearAllRigidbody() {
  for (const Ref<Body>& body : std::exchange(rigidbodyList, {})) {
    if (!body) continue;
    for (const Ref<SceneObject>& link : body->Object().Children()) {
      // Saved by link and not by body, since the body is gone when MakeGroup reads it.
      velocity[link->InstanceId()] = body->Velocity();
      // The links must leave before the body's object is discarded, or they would be destroyed
      // with it.
      link->SetParent(Object());
    }
    Discard(body->Object());
  }
}

void DouruDouru::Connect() {
  const Links& links = *element;
  Ref<Body> last;
  for (std::size_t first = 0, end = 0; first < links.size(); first = end) {
    // A boiled link stays alone, and a raw one takes in the raw links after it. Raw, raw, boiled,
    // raw gives the groups 0-1, 2 and 3, with a spring from link 1 to group 2 and from link 2 to
    // group 3.
    end = first + 1;
    while (!links[first]->IsBoiled() && end < links.size() && !links[end]->IsBoiled()) ++end;
    const Ref<Body> group = MakeGroup(std::span(links).subspan(first, end - first));
    if (last) Tie(*group, *last, links[first - 1]->Object().Position().XY());
    last = group;
  }
  velocity.clear();
}

Ref<Body> DouruDouru::MakeGroup(std::span<const Ref<DouruDouruElement>> links) {
  const SceneObject& first = links.front()->Object();
  const auto root = SceneObject::Create("Root", Object());
  // Placed before the links move in, as moving it later would carry them along.
  root->SetPosition(first.Position());
  const auto body = root->AddComponent<Body>();
  for (const Ref<DouruDouruElement>& link : links) link->Object().SetParent(root);
  // A new body starts with half the velocity its first link had: (4, 0) becomes (2, 0). The other
  // links' saved values are not used.
  body->SetVelocity(velocity[first.InstanceId()] / 2);
  rigidbodyList.push_back(body);
  return body;
}

}  // namespace jp::co::vesko::physics

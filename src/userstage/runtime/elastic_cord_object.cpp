/*
 * Joins pairs of cord ends with a spring and a visible line. InstallAll needs the parts to be
 * placed: it links the ends, evens out their values, destroys those that cannot be joined, and has
 * the end with LinkParant set install the joint and the line. From then on LateUpdate moves the
 * line, and RenewalExtend retunes the spring from either end.
 */
#include "userstage/runtime/elastic_cord_object.h"

#include <algorithm>

#include "engine/scene/template.h"
#include "userstage/runtime/physics_parts.h"

namespace jp::co::vesko::physics::craft {
namespace {

constexpr float MAX_WIDTH = 1;
constexpr float MIN_FREQUENCY = 0.3f;  // hertz
constexpr float MAX_FREQUENCY = 6;

}  // namespace

void ElasticCordObject::InstallAll(SceneObject& root) {
  auto ends = root.GetComponentsInChildren<ElasticCordObject>();
  std::erase_if(ends, [](auto end) { return !end->HasTag(define::Tag::TAG_ELASTIC_CODE); });
  for (const auto end : ends) {
    if (!end->m_LinkObject) end->SearchLinkObject();
    if (end->m_LinkObject && end->m_ElasticCordData.LinkParant) {
      // Called on the partner, which links the pair both ways and copies the partner's values to
      // the owner. If an owner linked earlier has an ExtendValue of 40 and its partner 10, both
      // end with 10.
      end->m_LinkObject->UpdateLinkObject(*end);
    }
  }
  // A second pass, because an end can be judged only when the links of all are known.
  for (const auto end : ends) {
    if (!end->CheckPossibleElastic()) {
      end->Object().Destroy();
    } else if (end->m_ElasticCordData.LinkParant) {
      end->Install();
    }
  }
}

void ElasticCordObject::SearchLinkObject() {
  if (m_ElasticCordData.LinkObjectName.empty()) return;
  for (const auto end : FindComponents<ElasticCordObject>()) {
    if (end->Name() == m_ElasticCordData.LinkObjectName) return UpdateLinkObject(*end);
  }
}

// While the parts are placed only the later end can find the other, so its values hold for both.
void ElasticCordObject::UpdateLinkObject(ElasticCordObject& other) {
  m_LinkObject = other;
  // The second entry is the end that the other one links to; it is null, and skipped, while there
  // is none.
  for (ElasticCordObject* end : {&other, other.m_LinkObject.Get()}) {
    if (!end) continue;
    end->m_ElasticCordData.ExtendValue = m_ElasticCordData.ExtendValue;
    end->m_ElasticCordData.ShrinkValue = m_ElasticCordData.ShrinkValue;
  }
}

// Both ends must be connected and sit on different bodies, since a spring needs two bodies to act
// between.
bool ElasticCordObject::CheckPossibleElastic() const {
  return m_IsConnected && m_LinkObject && m_LinkObject->m_IsConnected &&
         Body::Owning(Object()) != Body::Owning(m_LinkObject->Object());
}

void ElasticCordObject::Install() {
  m_LineRenderer = Instantiate(Assets::Load<Template>(define::ResorcesPath::MATERIAL_ELASTIC_CORD),
                               {.parent = Object()})
                       ->GetComponent<LineRenderer>();
  // LineThick counts hundredths: 30 gives a width of 0.3, and 100 or more gives 1.
  m_LineRenderer->SetWidth(std::clamp(m_ElasticCordData.LineThick / 100.0f, 0.0f, MAX_WIDTH));

  // The joint goes on the object of the owning body, which need not be the end's own object.
  m_SpringJoint2D = Body::Owning(Object())->Object().AddComponent<SpringJoint>();
  m_SpringJoint2D->SetConnectedBody(Body::Owning(m_LinkObject->Object()));
  m_SpringJoint2D->SetConnectedAnchor({});
  m_SpringJoint2D->SetCollideConnected(true);
  // Measured only after the connected body and anchor are set, since the far point depends on
  // them.
  const float length =
      Distance(m_SpringJoint2D->WorldAnchor(), m_SpringJoint2D->WorldConnectedAnchor());
  // ShrinkValue is a percentage taken off the placed length: 25 on a length of 4 gives a rest
  // length of 3.
  m_SpringJoint2D->SetDistance(length * (1 - m_ElasticCordData.ShrinkValue / 100.0f));
  TuneSpring();
}

// The end that names this one may itself be named by another: the owner can be several links away.
void ElasticCordObject::RenewalExtend() {
  // Stops a ring without an owner: from A to B and back to A, the walk ends at the second A.
  std::vector<const ElasticCordObject*> visited;
  for (Ref<ElasticCordObject> end = this; end && std::ranges::count(visited, end.Get()) == 0;
       end = end->m_LinkObject) {
    if (end->m_ElasticCordData.LinkParant) {
      if (end->m_SpringJoint2D) end->TuneSpring();
      return;
    }
    visited.push_back(end.Get());
  }
}

// The heavier the part that moves, the slower it swings. Between two parts that are both cord ends
// and move alike, weight plays no part.
void ElasticCordObject::TuneSpring() {
  const Ref<Body> own = m_SpringJoint2D->AttachedBody();
  const Ref<Body> other = m_SpringJoint2D->ConnectedBody();
  if (!other) return;
  const auto own_part = own->GetComponent<PhysicsParts>();
  const auto other_part = other->GetComponent<PhysicsParts>();
  if (!own_part || !other_part) return;
  // A higher ExtendValue makes a softer spring: 0 gives 6 hertz, 100 gives 1.
  const float base = MAX_FREQUENCY - m_ElasticCordData.ExtendValue / 20.0f;
  if (own->IsKinematic() == other->IsKinematic() && own->GetComponent<ElasticCordObject>() &&
      other->GetComponent<ElasticCordObject>()) {
    return m_SpringJoint2D->SetFrequency(base);
  }
  // If the own body is kinematic, the other part's weight counts. With a base of 6, a weight of 61
  // gives 6 * 40 / 80 = 3 hertz, while 100 gives 0.075, which is raised to 0.3.
  const float weight = (own->IsKinematic() ? other_part : own_part)->Weight();
  m_SpringJoint2D->SetFrequency(
      std::clamp(base * (101 - weight) / 80, MIN_FREQUENCY, MAX_FREQUENCY));
}

void ElasticCordObject::LateUpdate() {
  // Only an end that ran Install has a line. If its partner disappears, the line is switched off
  // and its points are left alone.
  if (!m_LineRenderer) return;
  m_LineRenderer->SetEnabled(static_cast<bool>(m_LinkObject));
  if (!m_LinkObject) return;
  m_LineRenderer->SetPoints({Object().Position().XY(), m_LinkObject->Object().Position().XY()});
}

}  // namespace jp::co::vesko::physics::craft

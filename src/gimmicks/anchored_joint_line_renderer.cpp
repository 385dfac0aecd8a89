/*
 * Draws a line along a joint and switches both off once the joint's anchors lie too far apart.
 * Creation fetches the line and looks up the joint by index; each late update then redraws and
 * tests the length. The joint's own enabled flag is the record of a cut, so cutting and mending
 * both pass through SetWhole.
 */
#include "gimmicks/anchored_joint_line_renderer.h"

#include "engine/scene/fields.h"
#include "puzzle/gimmick_util.h"

namespace {

constexpr float DEFAULT_WIDTH = 0.05f;

}  // namespace

void AnchoredJointLineRenderer::Describe(Fields<AnchoredJointLineRenderer>& fields) {
  using Self = AnchoredJointLineRenderer;
  fields("order", &Self::order);
  fields("JointIndex", &Self::JointIndex);
  fields("MaxDistance", &Self::MaxDistance);
  fields("anchor0", &Self::anchor0);
  fields("anchor1", &Self::anchor1);
  fields("applyInspectorSetting", &Self::applyInspectorSetting);
  fields("colorSetting", &Self::colorSetting);
  fields("widthSetting", &Self::widthSetting);
  fields.Message("Cut", &Self::Cut);
}

Vec3 AnchoredJointLineRenderer::GetLinePositionWithAnchor(const SceneObject& object, Vec2 anchor) {
  // The anchor is turned, then scaled, then moved: (1, 0) on an object at (3, 4), turned by 180
  // degrees at scale 2, becomes (-2, 0) and so (1, 4).
  return {object.Position().XY() + anchor.Rotated(object.LocalAngle()) * object.WorldScale(), 1};
}

void AnchoredJointLineRenderer::OnCreate() {
  line = Object().GetOrAddComponent<LineRenderer>();
  SetOrder(order);
  SetColor(Color::White());
  SetWidth(DEFAULT_WIDTH);
  RefleshJointIndex(JointIndex);
}

void AnchoredJointLineRenderer::Start() {
  GimmickUtil::RegisterReset({this, &AnchoredJointLineRenderer::Reset});
}

void AnchoredJointLineRenderer::SetOrder(int sorting_order) {
  order = sorting_order;
  line->SetSortingOrder(order);
}

void AnchoredJointLineRenderer::RefleshJointIndex(int index) {
  // Cleared first, so that a missing body or an index out of range does not leave the former joint
  // in use.
  joint = nullptr;
  const Ref<Body> body = Body::Owning(Object());
  if (!body) return;
  const auto joints = body->Object().GetComponents<AnchoredJoint>();
  if (index >= 0 && index < std::ssize(joints)) joint = joints[index];
}

void AnchoredJointLineRenderer::SetWhole(bool whole) {
  line->SetEnabled(whole);
  if (joint) joint->SetEnabled(whole);
}

Vec2 AnchoredJointLineRenderer::OwnEnd() const {
  return GetLinePositionWithAnchor(joint->Object(), joint->Anchor()).XY();
}

Vec2 AnchoredJointLineRenderer::FarEnd() const {
  const Ref<Body> connected = joint->ConnectedBody();
  // With no body at the far end, the anchor is taken as a world position.
  if (!connected) return joint->ConnectedAnchor();
  return GetLinePositionWithAnchor(connected->Object(), joint->ConnectedAnchor()).XY();
}

float AnchoredJointLineRenderer::Distance() const { return (OwnEnd() - FarEnd()).Length(); }

void AnchoredJointLineRenderer::LateUpdate() {
  if (!joint) return;
  if (applyInspectorSetting) {
    SetWidth(widthSetting);
    SetColor(colorSetting);
  }
  // The anchor objects move only the drawn ends; the snapping test below still measures the joint.
  line->SetPoints({anchor0 ? anchor0->Position().XY() : OwnEnd(),
                   anchor1 ? anchor1->Position().XY() : FarEnd()});
  if (!IsCutted() && Distance() > MaxDistance) Cut();
}

/*
 * Draws a joint as a line between its two anchors and breaks it when they are too far apart.
 * OnReset, which Start also runs, fetches the joint and renderer that Update relies on. A break
 * lasts until the next reset.
 */
#include "physics/object_connector.h"

#include "engine/scene/fields.h"

namespace jp::co::vesko::physics {

void ObjectConnectionData::Describe(Fields<ObjectConnectionData>& fields) {
  using Self = ObjectConnectionData;
  fields("material", &Self::material);
  fields("startColor", &Self::startColor);
  fields("endColor", &Self::endColor);
  fields("width", &Self::width);
  fields("breakDistace", &Self::breakDistace);
}

void ObjectConnector::OnReset() {
  isDisable = false;
  joint = GetComponent<AnchoredJoint>();
  joint->SetEnabled(true);
  lineRenderer = GetComponent<LineRenderer>();
  lineRenderer->SetEnabled(true);
  lineRenderer->SetSprite(data.material);
  lineRenderer->SetColors(data.startColor, data.endColor);
}

// The anchors count as plain offsets, whatever the bodies' angles.
void ObjectConnector::Update() {
  const Ref<Body> other = joint->ConnectedBody();
  const Vec2 start = Object().Position().XY() + joint->Anchor();
  // Without a connected body the connected anchor is itself a world position.
  const Vec2 end = (other ? other->Object().Position().XY() : Vec2()) + joint->ConnectedAnchor();
  CheckBreak(start, end);
  UpdateLine(start, end);
}

void ObjectConnector::CheckBreak(Vec2 start, Vec2 end) {
  // The flag is only set here, never cleared, so bringing the ends together does not mend the
  // joint. At a limit of 3, a length of exactly 3 still holds.
  if (Distance(start, end) > data.breakDistace) isDisable = true;
}

void ObjectConnector::UpdateLine(Vec2 start, Vec2 end) {
  if (isDisable) {
    lineRenderer->SetWidth(0);
    joint->SetEnabled(false);
    return;
  }
  const Ref<Body> other = joint->ConnectedBody();
  lineRenderer->SetPoints({start, end});
  // Each end scales with its own body: a width of 0.2 at scale 2 draws 0.4.
  lineRenderer->SetWidths(data.width * Object().LocalScale().x,
                          data.width * (other ? other->Object().LocalScale().x : 1));
}

}  // namespace jp::co::vesko::physics

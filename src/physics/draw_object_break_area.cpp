/*
 * Cuts dots out of drawn strokes by moving them under new bodies. Collisions, the box test and
 * direct calls all end in Create, which lists each new piece and marks its dots with the stroke
 * they came from. A reset follows the marks to put the dots back, while a release sends them to
 * the pool; both then remove the marks and destroy the pieces. The dots have to be out of the
 * pieces by that point, or they would be destroyed too.
 */
#include "physics/draw_object_break_area.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"

namespace jp::co::vesko::physics {

namespace {

constexpr std::size_t MAX_MASS = 99;

}  // namespace

void DrawObjectBreakTarget::OnReset() {
  // With the stroke gone there is nothing to go back to, so the dot goes to the pool.
  if (src) {
    Object().SetParent(src->Object());
  } else {
    ReturnDotToPool(Object());
  }
}

void DrawObjectBreakArea::Describe(Fields<DrawObjectBreakArea>& fields) {
  fields("isTrigger", &DrawObjectBreakArea::isTrigger);
}

Rect DrawObjectBreakArea::GetRect() const {
  const Rect box = GetComponent<Collider>()->GetShape().Bounds();
  return Rect::Around(Object().Position().XY() + box.Center(),
                      box.Size() * Object().LocalScale().XY());
}

void DrawObjectBreakArea::Update() {
  if (!isTrigger) return;
  const Rect box = GetRect();
  // A cast of length 0 serves as an overlap test of the turned box where it stands.
  for (const CastHit& hit : Physics::BoxCast(box.Center(), box.Size(), Object().Angle(), {}, 0)) {
    const SceneObject& object = hit.collider->Object();
    if (hit.collider->IsTrigger() || !GimmickUtil::IsStrokeDot(object)) continue;
    // The count is read afresh for each dot, so the last one stays in its stroke: with three dots
    // in the box, the counts 3 and 2 allow a cut and 1 does not.
    if (object.Parent()->ChildCount() >= 2) BreakDrawObject(hit.collider);
  }
}

bool DrawObjectBreakArea::BreakDrawObject(Ref<Collider> dot) {
  const Ref<Body> stroke = Body::Owning(dot->Object());
  // Pieces made by Create carry the quest item tag instead, so a dot already cut out is refused
  // here.
  if (!stroke || !stroke->HasTag(DRAW_ROOT_TAG)) return false;
  Create(*stroke, {&dot, 1});
  return true;
}

void DrawObjectBreakArea::OnCollisionEnter(const Collision& collision) {
  const Ref<Body> stroke = Body::Owning(collision.OtherObject());
  // The name test keeps out "Divided" pieces, whose tag the next line would accept.
  if (!stroke || stroke->Name() != "DRAW_ROOT" || stroke->Object().ChildCount() < 2) return;
  if (!stroke->HasTag(DRAW_ROOT_TAG) && !stroke->HasTag(QUEST_ITEM_TAG)) return;
  for (const Ref<Collider>& dot : stroke->Object().GetComponentsInChildren<Collider>()) {
    Create(*stroke, {&dot, 1});
  }
}

void DrawObjectBreakArea::Create(Body& stroke, std::span<const Ref<Collider>> dots) {
  if (dots.empty()) return;
  const auto piece = SceneObject::Create("Divided");
  piece->SetTag(QUEST_ITEM_TAG);
  piece->SetPosition(dots.front()->Object().Position().XY());
  // One unit of mass a dot, up to the cap: 12 dots weigh 12, 150 weigh 99.
  piece->AddComponent<Body>()->SetMass(static_cast<float>(std::min(dots.size(), MAX_MASS)));
  generated.push_back(piece);
  for (const Ref<Collider>& dot : dots) {
    // A dot that is cut again keeps its first mark, so a reset returns it to the original stroke
    // and not to a piece.
    if (!dot->GetComponent<DrawObjectBreakTarget>()) {
      targetList.push_back(dot->Object().AddComponent<DrawObjectBreakTarget>());
      targetList.back()->Init(stroke);
    }
    dot->Object().SetParent(piece);
  }
  // An emptied stroke is made kinematic, so that gravity does not carry it off.
  if (stroke.Object().ChildCount() == 0) Rigidbody2DUtil::SetIsKinematic(stroke, true);
}

void DrawObjectBreakArea::DevideDrawObject(Body& stroke) {
  if (stroke.Object().ChildCount() == 0) return;
  const auto first = stroke.Object().Child(0)->GetComponent<Collider>();
  if (!first) return;
  std::vector<Ref<Collider>> group;
  DetectGroup(*first, group);
  Create(stroke, group);
}

void DrawObjectBreakArea::DetectGroup(Collider& dot, std::vector<Ref<Collider>>& group) const {
  // Added before its neighbours are searched, so that they find it in the group and do not come
  // back to it. In a row A, B, C where only neighbours touch, A leads to B and B to C.
  group.emplace_back(dot);
  const SceneObject& object = dot.Object();
  const float reach = dot.GetShape().radius * Object().LocalScale().x;
  for (const Ref<Collider>& near : Physics::OverlapCircleAll(object.Position().XY(), reach)) {
    if (near->Object().Parent() != object.Parent() || Contains(group, near)) continue;
    DetectGroup(*near, group);
  }
}

void DrawObjectBreakArea::OnReset() {
  for (const Ref<DrawObjectBreakTarget>& target : targetList) {
    if (target) target->OnReset();
  }
  DiscardPieces();
}

void DrawObjectBreakArea::ReleaseDrawObjects() {
  for (const Ref<DrawObjectBreakTarget>& target : targetList) {
    if (target) ReturnDotToPool(target->Object());
  }
  DiscardPieces();
}

void DrawObjectBreakArea::DiscardPieces() {
  // The marks must go as well: Create skips a marked dot, so one left over would tie a dot to its
  // old stroke when it is next cut.
  for (const Ref<DrawObjectBreakTarget>& target : std::exchange(targetList, {})) {
    if (target) target->Destroy();
  }
  for (const Ref<SceneObject>& piece : std::exchange(generated, {})) Discard(piece);
}

}  // namespace jp::co::vesko::physics

/*
 * Counts down tagged contacts, thins the sprite's colour as the count falls, and at zero swaps the
 * ice for falling drops. The start records the drops' poses and the ice's colour. Melting gives
 * the drops bodies under the question's object; the retry removes those bodies and restores the
 * rest from the records.
 */
#include "gimmicks/ice_block.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"

namespace {

constexpr float FAINTEST_ICE = 0.2f;

}  // namespace

void IceBlock::Describe(Fields<IceBlock>& fields) {
  fields("TargetTag", &IceBlock::TargetTag);
  fields("MeltFrame", &IceBlock::MeltFrame);
  fields("AnimationTime", &IceBlock::AnimationTime);
  fields("waterRoot", &IceBlock::waterRoot);
}

void IceBlock::OnStart() {
  spriteRenderer = GetComponent<SpriteRenderer>();
  shapeCollider = GetComponent<Collider>();
  animationNode = Object().GetOrAddComponent<AnimationNode>();
  initColor = spriteRenderer->GetColor();
  meltCount = MeltFrame;
  for (const Ref<SceneObject>& drop : waterRoot->Children()) {
    water.push_back({drop, drop->Position().XY(), drop->Angle()});
    ExtendUtil::SetColor(drop, initColor.WithAlpha(0));
  }
}

void IceBlock::OnTriggerStay(Collider& other) {
  // The first contact after a retry uses up the flag, whatever its tag.
  if (std::exchange(isResetFrame, false)) return;
  if (!spriteRenderer || isMelted || !other.HasTag(TargetTag)) return;
  if (--meltCount <= 0) {
    Melt();
    return;
  }
  const float left = static_cast<float>(meltCount) / static_cast<float>(MeltFrame);
  // With MeltFrame 60, 30 left gives alpha 0.5; from 12 left on it stays at 0.2, where Melt's fade
  // begins.
  spriteRenderer->SetColor(initColor.WithAlpha(std::max(left, FAINTEST_ICE)));
}

void IceBlock::Melt() {
  // Keeps a second collider in the same step from melting the ice again and adding another body to
  // each drop.
  isMelted = true;
  shapeCollider->SetEnabled(false);
  animationNode->AnimateColor(initColor.WithAlpha(FAINTEST_ICE), initColor.WithAlpha(0),
                              AnimationTime);
  const Ref<SceneObject> question = FindWithTag(QUEST_MAIN_TAG);
  for (const Drop& drop : water) {
    drop.object->SetParent(question);
    drop.object->AddComponent<Body>();
    ExtendUtil::SetColor(drop.object, initColor.WithAlpha(1));
  }
}

void IceBlock::OnReset() {
  for (const auto& [object, position, angle] : water) {
    GimmickUtil::RemoveBody(*object);
    object->SetParent(waterRoot);
    // The recorded pose is in world terms, so it is set after the change of parent.
    object->SetAngle(angle);
    object->SetPosition(position);
    ExtendUtil::SetColor(object, initColor.WithAlpha(0));
  }
  meltCount = MeltFrame;
  shapeCollider->SetEnabled(true);
  // A fade still running could overwrite the colour set next.
  animationNode->ClearAnimation();
  spriteRenderer->SetColor(initColor);
  isMelted = false;
  isResetFrame = true;
}

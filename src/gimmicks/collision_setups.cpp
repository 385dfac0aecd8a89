/*
 * Switches off collisions between chosen objects, which are found by tag, by name or as children
 * of a container. The names in the scene are therefore part of the logic, and renaming an object
 * changes what it touches. Two of the components do this when they are set up, while the third
 * does it on its first update and then keeps moving a pinned centre.
 */
#include "gimmicks/collision_setups.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"

using ExtendUtil::IgnoreChildlenCollisions;
using GimmickUtil::NameContains;

namespace {

constexpr std::string_view ARM_PARTS[] = {"parts_bremmik_ninoude", "parts_bremmik_ude",
                                          "parts_bremmik_te"};

bool CanPickUp(const SceneObject& tool, const SceneObject& food) {
  return tool.Name() == "Hasi" && NameContains(food, "chashu");
}

}  // namespace

void Bremmik::Start() {
  for (const Ref<SceneObject>& item : FindAllWithTag(QUEST_ITEM_TAG)) {
    if (std::ranges::count(ARM_PARTS, item->Name()) == 0) {
      // Arm parts are skipped as `item`, so this leaves the collisions among the three arms as
      // they are.
      for (const std::string_view arm : ARM_PARTS) IgnoreChildlenCollisions(FindByName(arm), item);
    }
    const auto body = item->Parent()->GetComponent<Body>();
    if (body && ExtendUtil::IsInGame()) Rigidbody2DUtil::SetIsKinematic(body, false);
  }
}

void AfroCollisionController::Describe(Fields<AfroCollisionController>& fields) {
  fields("jellySprite", &AfroCollisionController::jellySprite);
}

void AfroCollisionController::Update() {
  if (!mCenter) SetUp();
  mCenter->SetPosition(mHair->Position());
}

void AfroCollisionController::SetUp() {
  mCenter = jellySprite->CentralPoint();
  mHair = FindByName("hair");
  IgnoreChildlenCollisions(jellySprite->Holder(), Object());
  IgnoreChildlenCollisions(mCenter, mHair);
  // The centre is placed by Update every frame; kinematic, it is not also driven by forces.
  Rigidbody2DUtil::SetIsKinematic(Body::Owning(*mCenter), true);
}

void NoodleLayerController::Separate() {
  const Ref<SceneObject> nori_cover = FindByName("NoriCover");
  const Ref<SceneObject> menma_cover = FindByName("MenmaCover");
  for (const std::string_view sheet : {"nori1", "nori2", "nori3"}) {
    IgnoreChildlenCollisions(nori_cover, FindByName(sheet));
  }

  const auto contents = FindByName("Content")->Children();
  for (const Ref<SceneObject>& item : contents) {
    for (const Ref<SceneObject>& other : contents) {
      // Every pair comes up twice, once in each order. Both orders must be excepted, or the second
      // visit would let the chopsticks pass through the pork after all.
      if (item == other || CanPickUp(*item, *other) || CanPickUp(*other, *item)) continue;
      IgnoreChildlenCollisions(item, other);
    }
    const bool is_menma = NameContains(*item, "menma");
    // Together with the next line this leaves "menma" stopped by MenmaCover alone, "negi" by both
    // covers, "nori" by neither and everything else by NoriCover alone.
    if (!is_menma && !NameContains(*item, "negi")) IgnoreChildlenCollisions(item, menma_cover);
    if (is_menma || NameContains(*item, "nori")) IgnoreChildlenCollisions(item, nori_cover);
  }
}

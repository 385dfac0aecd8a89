/*
 * Splits an enemy into smaller copies when its hit points run out. Each copy is an enemy of the
 * same kind with one less depth, so the splitting ends by itself at depth 0. Every enemy keeps a
 * list of its direct copies, and a reset works down that tree and removes them.
 */
#include "physics/shooting_enemy.h"

#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"
#include "physics/hp_object.h"

using namespace jp::co::vesko::physics;

namespace {

constexpr float MIN_SCALE = 0.2f;

}  // namespace

void ShootingEnemyFactory::Describe(Fields<ShootingEnemyFactory>& fields) {
  fields("prefab", &ShootingEnemyFactory::prefab);
}

Ref<ShootingEnemy> ShootingEnemyFactory::Create() {
  return Instantiate(prefab, {.parent = Object().Parent()})->GetComponent<ShootingEnemy>();
}

void ShootingEnemy::Describe(Fields<ShootingEnemy>& fields) {
  fields("factory", &ShootingEnemy::factory);
  fields("bouns", &ShootingEnemy::bouns);
  fields("depth", &ShootingEnemy::depth);
  fields("power", &ShootingEnemy::power);
}

void ShootingEnemy::OnUpdate() {
  if (isDead || !GetComponent<HPObject>()->IsDead()) return;
  // Set before splitting and held until a reset, so one death splits just once.
  isDead = true;
  if (depth > 0) Increase();
}

// For a size of 2 by 2 at scale 1, half is (1, 1) and the copies sit at offsets (-1, -1), (0, -1),
// (-1, 0) and (0, 0).
void ShootingEnemy::Increase() {
  const Vec2 half = bouns.Size() * Object().LocalScale().XY() / 2;
  // A scale of 0.3 would halve to 0.15 and is held at 0.2.
  const float scale = std::max(Object().LocalScale().x / 2, MIN_SCALE);
  for (const Vec2 corner : {Vec2(-1, -1), Vec2(0, -1), Vec2(-1, 0), Vec2(0, 0)}) {
    const Vec2 offset = half * corner;
    const Ref<ShootingEnemy> copy = factory->Create();
    copy->factory = factory;
    copy->depth = depth - 1;
    copy->Object().SetPosition(Object().Position() + offset);
    copy->Object().SetLocalScale({scale, scale, 1});
    copy->Object().SetActive(true);
    const auto body = copy->GetComponent<Body>();
    // Multiplied by the mass, so that heavy and light copies are accelerated alike.
    body->AddForce(Vec2::FromAngle(offset.Angle()) * (power * body->Mass()));
    generated.push_back(copy);
  }
}

void ShootingEnemy::OnReset() {
  // The list is emptied first, and each copy resets before it is discarded so that its own copies
  // go too.
  for (const Ref<ShootingEnemy>& copy : std::exchange(generated, {})) {
    if (!copy) continue;
    copy->OnReset();
    Discard(copy->Object());
  }
  isDead = false;
}

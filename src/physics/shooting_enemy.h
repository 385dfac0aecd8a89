#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "puzzle/question_gimmick_behaviour.h"

class ShootingEnemy;

class ShootingEnemyFactory : public Component {
 public:
  static void Describe(Fields<ShootingEnemyFactory>& fields);

  // Beside the factory, and as active as the template leaves it.
  Ref<ShootingEnemy> Create();

 private:
  Asset<Template> prefab;
};

// When the HPObject beside it dies, it splits into four of half its size, `depth` times over.
class ShootingEnemy : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<ShootingEnemy>& fields);

 private:
  void OnUpdate() override;
  void OnReset() override;
  void Increase();

  Ref<ShootingEnemyFactory> factory;  // its copies get the same one
  Rect bouns;                         // its size before scaling
  int depth = 4;
  float power = 0;  // of the push on each copy
  std::vector<Ref<ShootingEnemy>> generated;
  bool isDead = false;
};

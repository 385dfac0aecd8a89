#pragma once

#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "puzzle/question_gimmick_behaviour.h"

namespace jp::co::vesko::physics {

// A trigger that lights `fire` once tagged objects have been in it for `duration` without a break.
class FireElement : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<FireElement>& fields);

  bool IsIgnite() const { return m_IsLit; }

 private:
  void OnUpdate() override;
  void OnReset() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override { std::erase(collidedList, Ref(other)); }

  std::string targetTag;
  float duration = 0;  // seconds
  Ref<SceneObject> fire;
  std::vector<Ref<Collider>> collidedList;
  float time = 0;
  bool m_IsLit = false;
};

// Colours a sprite while all the elements at and below it hold.
class MultiElementObserver : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<MultiElementObserver>& fields);

 private:
  void OnUpdate() override;
  void OnReset() override { spriteRenderer->SetColor(color); }

  Ref<SpriteRenderer> spriteRenderer;
  Color color;
  std::optional<Color> initial;  // from the first update on
  std::vector<Ref<QuestionElement>> elements;
};

bool AllHold(const std::vector<Ref<QuestionElement>>& elements);

}  // namespace jp::co::vesko::physics

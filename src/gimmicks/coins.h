#pragma once

#include <vector>

#include "engine/graphics/renderer.h"
#include "puzzle/question_gimmick_behaviour.h"

namespace jp::co::vesko::physics::userzindo5 {

// Beside a collider, on an object that is named after the coin's worth: "100".
class Coin : public Component {
 public:
  int value = 0;

 private:
  void Start() override;
};

// A trigger that holds once the coins that have entered it are worth `target`.
class CoinCatcher : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<CoinCatcher>& fields);

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnReset() override;
  void OnTriggerEnter(Collider& other) override;

  int target = 0;
  Ref<TextRenderer> display;  // of what is left to pay

  Ref<QuestionElement> element;
  std::vector<Ref<Coin>> coinList;
  int value = 0;
};

// Keeps `target` still and out of reach for the first `duration` seconds of every attempt.
class CoinSpwanner : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<CoinSpwanner>& fields);

 private:
  void OnStart() override { OnReset(); }
  void OnUpdate() override;
  void OnReset() override;
  void SetReleased(bool released);

  float duration = 0;
  Ref<SceneObject> target;
  float time = 0;
  bool isActive = false;
};

}  // namespace jp::co::vesko::physics::userzindo5

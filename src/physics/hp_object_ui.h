#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "framework/sprite_label.h"

namespace jp::co::vesko::physics {

// A damage number, which hops away and fades.
class HPObjectDamageDisplay : public Component {
 public:
  static void Describe(Fields<HPObjectDamageDisplay>& fields);

  void SetNumber(float damage);
  void Play();
  bool IsFinished() const { return isFinished; }

 private:
  void Update() override;

  float duration = 0;  // seconds
  Vec2 velocity;
  Color start;
  Color end;
  int sortingOrder = 0;
  float time = 0;
  bool isFinished = false;
  Ref<SpriteLabel> display;  // once played
};

// The gauge of an HPObject, and the maker of its damage numbers.
class HPObjectUI : public Component {
 public:
  static constexpr char TEMPLATE_PATH[] = "templates/physics/hp_object_ui.json";

  static void Describe(Fields<HPObjectUI>& fields);

  void UpdateHPGauge(float ratio);
  void ShowDamageDisplay(float damage, Vec2 position);
  // Removes the numbers.
  void Reset();

 private:
  void Update() override;
  void OnDisable() override { Reset(); }

  Ref<SceneObject> gauge;  // its x scale is the share that is left
  Asset<Template> damageDisplay;
  std::vector<Ref<HPObjectDamageDisplay>> damageDisplayList;
};

}  // namespace jp::co::vesko::physics

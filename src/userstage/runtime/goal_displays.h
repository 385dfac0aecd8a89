// What the player sees of the goal: its wording, the count-down and the clear picture.
#pragma once

#include "engine/animation/animator.h"
#include "userstage/runtime/goal_manager.h"

namespace jp::co::vesko::physics::craft {

// A document has no sentence that states its goal, so this makes one, in the player's language.
class GoalCaption : public Component {
 public:
  // "text", "mark" (the picture in front of it)
  static void Describe(Fields<GoalCaption>& fields);

  void Show(const GoalCondition& condition);

 private:
  Ref<TextRenderer> m_Text;
  Ref<SceneObject> m_Mark;
};

// On the main game's count-down. When that runs to its end, the stage is cleared.
class ClearCount : public FieldSingleton<ClearCount> {
 public:
  // Showing it again does not restart it. While it runs, a retry is refused.
  static void ViewClearCount(bool is_shown);

 private:
  void Start() override { Object().SetActive(false); }
  void Update() override;
};

// Canvas input is off from the clear until its animation sends "ClearedProcess".
class ClearImage : public FieldSingleton<ClearImage> {
 public:
  // "image"; "sprites": for one stroke, and for more
  static void Describe(Fields<ClearImage>& fields);

  static void SetActive(bool is_shown);

 private:
  void OnDisable() override { HoldInput(false); }
  void ClearedProcess();
  void HoldInput(bool hold);

  Ref<SpriteRenderer> m_Image;
  std::vector<Asset<Sprite>> m_SpriteList;
  bool m_HoldsInput = false;
};

}  // namespace jp::co::vesko::physics::craft

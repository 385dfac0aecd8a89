// The throwing game, in a scalable question. The first body to leave the launch area is followed by
// the field's camera and measured: how far it comes to rest, or how high it climbs. The best
// distance of each question is kept with the player's progress.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/camera.h"
#include "framework/touch_event_manager.h"
#include "physics/behaviour_bridge.h"
#include "physics/scrolling.h"

namespace jp::co::vesko::physics {

class HeroThrowScoreDisplay : public Component {
 public:
  static void Describe(Fields<HeroThrowScoreDisplay>& fields);

  void SetScore(int metres);
  void SetHiScore(int metres);

 private:
  Ref<TextRenderer> score;
  Ref<TextRenderer> hiScore;
};

// The trigger on its object is the launch area.
class HeroThrowManager : public Component {
 public:
  enum class MeasureMode { Horizontal, Vertical };
  friend EnumNames NamesOf(MeasureMode) { return {{"Horizontal", 0}, {"Vertical", 1}}; }

  static void Describe(Fields<HeroThrowManager>& fields);

  HeroThrowManager() { RunLate(Hook::Start); }  // after the scaled field is switched on

  bool IsDone() const { return isDone; }
  bool IsGround() const { return isGround; }
  float Score() const { return static_cast<float>(score); }
  bool IsIgnoreTarget(const SceneObject& object) const;

  void OnReset();
  // Lets off the fireworks for a new best.
  void OnClear();
  void OnCollision(const Collision& with_floor);

 private:
  void Start() override { OnReset(); }
  void Update() override;
  void LateUpdate() override;
  void OnTriggerExit(Collider& other) override;

  void UpdateCamera();
  void SetScale(float zoom);
  void UpdateMeter(Vec2 position);
  void UpdateScore();

  MeasureMode mode = MeasureMode::Horizontal;
  Ref<Body> selected;  // the only one that counts, unless `autoUpdateTarget`
  Ref<TouchEventManager> eventManager;
  Ref<HeroThrowScoreDisplay> scoreDisplay;
  Ref<MeterDisplay> horizontal;
  Ref<MeterDisplay> vertical;
  bool autoUpdateTarget = false;
  Ref<SceneObject> floor;  // kept under the thrown body
  bool followX = true;
  bool followY = true;
  Ref<SceneObject> fireworks;
  Ref<BackgroundScrollManager> background;
  float maxScale = 6;
  std::vector<std::string> ignoreTag;

  Ref<Camera> targetCamera;
  int hiScore = 0;  // before this throw
  int score = 0;
  bool isDone = false;
  bool isGround = false;
  Vec3 lastCameraPos;
  Ref<Body> current;  // the thrown body
};

// On the floor, at or below the manager.
class HeroThrowFloorCollision : public Component {
 private:
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace jp::co::vesko::physics

class HeroThrowBridge : public BehaviourBridge<jp::co::vesko::physics::HeroThrowManager> {};

// Holds once a throw has ended at `requireScore` metres or more.
class HeroThrowQuestion : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<HeroThrowQuestion>& fields);

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnReset() override { manager->OnReset(); }

  int requireScore = 0;
  Ref<jp::co::vesko::physics::HeroThrowManager> manager;
  Ref<QuestionElement> element;
};

#pragma once

#include <memory>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"

namespace jp::co::vesko::physics {

struct MoveSwitchData {
  static void Describe(Fields<MoveSwitchData>& fields);

  float duration = 0.5f;  // seconds that a switch takes
  float interval = 0;     // and at least between two
};

// On each collider of a move switch.
class MoveSwitchObjectCollision : public Component {
 public:
  void Init();
  // Blends the part's own colour towards this one.
  void SetColor(Color color, float ratio);

 private:
  void OnCollisionEnter(const Collision& collision) override;

  Color baseColor;
  Ref<SpriteRenderer> spriteRenderer;
};

// A body that each hit of a stroke switches between held (yellow) and moving. It starts held, and
// goes on with the velocity it had when it was told to stop.
class MoveSwitchObject : public Component {
 public:
  enum class State { Stop, Move };

  static void Describe(Fields<MoveSwitchObject>& fields);

  void OnCollision(const SceneObject& hitter);
  void OnReset();

  std::shared_ptr<MoveSwitchData> data = std::make_shared<MoveSwitchData>();

 private:
  void OnCreate() override;
  void Update() override;
  void SetYellow(float ratio);

  Ref<Body> self;
  std::vector<Ref<MoveSwitchObjectCollision>> collisionList;
  State currentState = State::Stop;
  bool changeState = false;
  Vec2 velocity;
  float gravityScale = 1;
  float time = 0;  // since the last switch
};

}  // namespace jp::co::vesko::physics

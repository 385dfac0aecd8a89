// While a condition holds, a body moves towards another state: its size, tint, mass, gravity and
// the two values of its PhysicsObject.
//
//   "param": {"trigger": ["Temperature"], "temperature": 60,
//             "data": {"attribute": 1, "color": "wood", "scale": [1, 1], "mass": 2, "gravityScale":
//             1}}
//
// A tag expression lists tags with commas; "!tag" must be absent.
#pragma once

#include <memory>

#include "physics/physics_object.h"

namespace jp::co::vesko::physics {

enum class StateChangeTrigger { Collision = 1, Speed = 2, Area = 4, Temperature = 8 };

inline EnumNames NamesOf(StateChangeTrigger) {
  return {{"Collision", 1}, {"Speed", 2}, {"Area", 4}, {"Temperature", 8}};
}

// Change a second.
struct StateChangeParamVelocity {
  static void Describe(Fields<StateChangeParamVelocity>& fields);

  float color = 1;
  float size = 1;
  float mass = 1;
  float gravityScale = 1;
  float wet = 1;
  float attribute = 1;
};

struct StateChangeStateData {
  static void Describe(Fields<StateChangeStateData>& fields);

  float attribute = 0;
  Color color = Color::Clear();
  Vec2 scale;
  float mass = 0;
  float gravityScale = 0;
  float wet = 0;
};

struct StateChangeParam {
  enum class TriggerCondition { And, Or };
  friend EnumNames NamesOf(TriggerCondition) { return {{"And", 0}, {"Or", 1}}; }

  static void Describe(Fields<StateChangeParam>& fields);

  std::vector<StateChangeTrigger> trigger;  // the tests that take part
  TriggerCondition condition = TriggerCondition::And;
  std::string collisionTag;  // any of these has just parted from it, or hit it with particles
  std::string areaTag;       // it is inside all of these
  float requireSpeed = 0;    // degrees a second, and a tenth of that in units a second
  float temperature = 0;
  bool isAboveTemperature = true;
  StateChangeParamVelocity velocity;
  StateChangeStateData data;
};

class StateChangeManager : public IPhysicsCollisionListener {
 public:
  static void Describe(Fields<StateChangeManager>& fields);

  // All of the expression's plain tags, or with `is_or` one of them. The entries are read in order.
  static bool CheckTagCollision(std::string_view expression, const std::vector<std::string>& tags,
                                bool is_or);

  bool Check() const;
  // A test that takes no part gives the answer that does not sway the condition.
  bool CheckSpeed() const;
  bool CheckArea() const;
  bool CheckCollision() const;
  bool CheckTemperature() const;
  void OnReset();

  void OnTriggerEnter2DAction(Collider& other) override { areaList.push_back(other.Tag()); }
  void OnTriggerExit2DAction(Collider& other) override;
  void OnCollisionExit2DAction(const Collision& collision) override;

  std::shared_ptr<SceneEvent> onChange =
      std::make_shared<SceneEvent>();  // in every frame of change
  std::shared_ptr<StateChangeParam> param = std::make_shared<StateChangeParam>();

 private:
  void Start() override;
  void LateUpdate() override;
  void OnParticleCollision(Ref<SceneObject> emitter) { collisionList.push_back(emitter->Tag()); }
  bool Uses(StateChangeTrigger test) const;
  bool Neutral() const { return param->condition == StateChangeParam::TriggerCondition::And; }

  Ref<Body> body;
  Ref<PhysicsObject> physicsObject;
  float startAttribute = 0;
  float startWet = 0;
  float startMass = 0;
  float startGravityScale = 0;
  Vec2 startSize;
  std::vector<std::string> areaList;
  std::vector<std::string> collisionList;  // of this frame
};

namespace StateChanger {

// One frame's change.
void Execute(StateChangeManager& manager, const StateChangeParam& param);
// Each channel by itself.
Color MoveTowardsColor(Color current, Color target, float step);

}  // namespace StateChanger

}  // namespace jp::co::vesko::physics

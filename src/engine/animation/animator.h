// An animator plays a state machine, described in data, on its object and the objects below it.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/assets.h"
#include "engine/scene/component.h"

inline namespace engine {

struct AnimatorState {
  std::string name;
  std::string tag;
  float normalized_time = 0;  // 1 at the clip's end; goes on rising
  float length = 0;           // seconds
};

class Animator : public Component {
 public:
  // "controller", "speed"
  static void Describe(Fields<Animator>& fields);

  bool GetBool(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  // A trigger stays set until a transition uses it.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  void Play(std::string_view state, float normalized_time = 0);
  AnimatorState State() const;
  bool IsInState(std::string_view name) const;

  float Speed() const;
  void SetSpeed(float speed);
};

}  // namespace engine

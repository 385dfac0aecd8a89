// An animator plays a state machine, described in data (controller.h), on its object and the
// objects below it.
//
// Each frame, after the updates, it advances its state, sends the events it passed, takes at most
// one transition and writes its tracks. Disabling it holds it where it is. Deactivating its object
// puts it back to its first state and its parameters to their defaults.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/controller.h"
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
  // "controller", "speed"; the messages "SetTrigger" and "Play"
  static void Describe(Fields<Animator>& fields);

  bool GetBool(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  // A trigger stays set until a transition uses it.
  void SetTrigger(std::string_view name) { SetBool(name, true); }
  void ResetTrigger(std::string_view name) { SetBool(name, false); }

  // Enters the state at once. Throws UsageError for an unknown one.
  void Play(std::string_view state, float normalized_time = 0);
  AnimatorState State() const;
  bool IsInState(std::string_view name) const;

  float Speed() const { return m_Speed; }
  void SetSpeed(float speed) { m_Speed = speed; }  // below 0 counts as 0

 private:
  // What one track of the current state drives.
  struct Binding {
    Ref<SceneObject> object;
    Ref<Component> component;  // empty for the object's own properties
    std::string field;
    std::optional<Json> written;
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnFieldsChanged() override;
  void Animate() override;

  void PlayFromStart(const std::string& state) { Play(state); }
  void Fire(const std::string& trigger) { SetTrigger(trigger); }

  const AnimatorController::State& Current() const { return m_Controller->states[m_State]; }
  double NormalizedTime() const;
  void Enter(int state, double seconds);
  void SendDueEvents();
  const AnimatorController::Transition* ReadyTransition(double time_before) const;
  bool IsReady(const AnimatorController::Transition& transition, double time_before) const;
  Binding Bind(const AnimationTrack& track) const;
  void WriteTracks();

  Asset<AnimatorController> m_Controller;
  float m_Speed = 1;

  Asset<AnimatorController> m_Playing;                    // the controller that m_State indexes
  std::map<std::string, bool, std::less<>> m_Parameters;  // those written since the start
  int m_State = 0;
  double m_Seconds = 0;          // in the current state
  std::size_t m_EventsSent = 0;  // of the current state, over all its loops
  int m_Entries = 0;             // tells a caller that a callback has changed the state
  std::vector<Binding> m_Bindings;
};

}  // namespace engine

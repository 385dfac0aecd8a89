// The base of every question's script, which sits on the root tagged "quest_main".
//
// It holds the clear flag, puts the bodies tagged "question_root" back on a retry, writes the
// header and drives the count-down. Everything else in a question hooks into its three lists of
// actions: start, reset (every retry) and release (leaving). Its Start runs after that of every
// component placed in the question's scene.
#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/scene/component.h"
#include "puzzle/vocabulary.h"

class QuestionBase : public Component {
 public:
  // The count-down animator's two bools and its last state.
  static constexpr char INIT_KEY[] = "Initialize";
  static constexpr char RESET_KEY[] = "isReset";
  static constexpr char END_ANIME_NAME[] = "game@end";

  QuestionBase();

  // The script of the question on show; empty outside a question.
  static Ref<QuestionBase> Current();

  virtual bool CheckClear() { return m_GameClear; }
  virtual void ResetQuestion();
  virtual void ReleaseQuestion();
  virtual void CustomOnTriggerEnter(SceneObject& /*hit_object*/) {}

  // Final: a retry does not take it back.
  void GameClear() { m_GameClear = true; }

  void StartCount();
  void QuitCount();
  bool IsCountFinish() const;

  // Actions run in the order registered. An action that is registered twice runs twice.
  void RegisterStartDelegate(Action<> action) { m_StartDelegate.Add(std::move(action)); }
  void RegisterResetDelegate(Action<> action) { m_ResetDelegate.Add(std::move(action)); }
  void RegisterReleaseDelegate(Action<> action) { m_ReleaseDelegate.Add(std::move(action)); }
  void UnRegisterStartDelegate(const Action<>& action) { m_StartDelegate.Remove(action); }
  void UnRegisterResetDelegate(const Action<>& action) { m_ResetDelegate.Remove(action); }
  void UnRegisterReleaseDelegate(const Action<>& action) { m_ReleaseDelegate.Remove(action); }

  // False locks the buttons and drawing; true takes one such lock back. Locks that are still held
  // when the question is left go with it.
  void SetIsReceiveInput(bool receive);

  // Hides the header for the rest of the question.
  void DisableText();
  // Moves the header's text, but not its mark.
  void SetQuestionPos(Vec3 position);

  bool m_GameClear = false;
  Color m_Color = {255, 0, 108, 1};  // of a goal that is met; it shows clamped, as magenta
  Ref<Animator> m_ClearCountAnime;   // from Start on

 protected:
  // An override calls these.
  void OnCreate() override;
  void Start() override;
  void Update() override {}

 private:
  struct StartingPose {
    Ref<Body> body;
    Vec3 position;
    float angle = 0;
  };

  void RunActions(const Listeners<>& actions);

  std::vector<StartingPose> m_StartingPoses;
  Listeners<> m_StartDelegate;
  Listeners<> m_ResetDelegate;
  Listeners<> m_ReleaseDelegate;
  Ref<SceneObject> m_TextArea;
  bool m_TextDisabled = false;
  int m_InputLocks = 0;
};

// The one question being played: built from its asset, asked whether it is cleared, reset on a
// retry and torn down on leaving. Its script is the component registered as "Question<number>".
#pragma once

#include <functional>
#include <vector>

#include "engine/graphics/sprite.h"
#include "framework/singleton_script.h"
#include "progress/stage_composition.h"
#include "puzzle/question_base.h"
#include "resources/game_asset.h"

class QuestionManagerScript : public SingletonScript<QuestionManagerScript> {
 public:
  using QuestionInformation = jp::co::vesko::physics::data::QuestionInformation;

  // "questRoot": the parent of the question, under the game screen.
  static void Describe(Fields<QuestionManagerScript>& fields);

  // Tells when the page's game music has loaded; no question is built before.
  void SetMusicCheck(std::function<bool()> is_loaded) { m_IsMusicLoaded = std::move(is_loaded); }

  // The question comes to life when its root is active; `on_load` should show the game screen.
  // If it cannot be built, `on_failure` gets the reason instead; without one, the routine throws.
  Routine CreateQuestionAsync(QuestionInformation question_info, Action<> on_load,
                              Action<const std::string&> on_failure = {});
  bool IsQuestClear() const;
  // Retries. PlayField::Retry is the whole of what the player's button does.
  void Reset();
  // Tears the question down.
  void ClearQuestion();
  // Until then, the question reports clear whatever its script says.
  void SetFourceClear() { fourceClear = true; }

  Ref<QuestionBase> MainQuest() const { return m_QuestionScript; }
  bool ExecQuestion() const { return static_cast<bool>(m_QuestionScript); }
  // The game's sprite sheet, while a question is loaded.
  const std::vector<Asset<Sprite>>& TextSprites() const { return m_QuestTextSprites; }
  // Raised by a retry; it falls within 31 frames.
  bool QuestionReset() const { return m_QuestionReset; }
  void SetQuestionReset(bool reset) { m_QuestionReset = reset; }

  QuestionInformation currentQuestion;

 private:
  void OnCreate() override { ClaimInstance(); }
  void Update() override;
  void BuildQuestion();
  void DropQuestion();

  Ref<SceneObject> m_QuestRoot;
  std::function<bool()> m_IsMusicLoaded;

  Ref<SceneObject> m_QuestionObject;
  Ref<QuestionBase> m_QuestionScript;
  GameAssetPtr m_CurrnetQuestionAsset;
  GameAssetPtr m_QuestTextSpritesAsset;
  std::vector<Asset<Sprite>> m_QuestTextSprites;
  bool m_QuestionReset = false;
  int m_Wait = 0;
  bool fourceClear = false;
};

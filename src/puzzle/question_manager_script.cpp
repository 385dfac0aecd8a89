/*
 * Takes one question through its life: loads its assets, builds it under a switched-off workbench,
 * hands it to the game and takes it down again. CreateQuestionAsync waits across frames and then
 * calls BuildQuestion; a failed build and a normal exit both end in DropQuestion, which gives back
 * the asset references. The members hold one question at a time, so ClearQuestion has to run
 * before the next one is created.
 */
#include "puzzle/question_manager_script.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "progress/game_data.h"
#include "progress/system_assets.h"
#include "puzzle/physics_draw_manager_script.h"
#include "resources/asset_load_manager.h"

namespace {

// m_Wait runs freely and a retry does not restart it: raised while m_Wait is 25, the flag falls at
// the sixth update, when the count reaches 31.
constexpr int RESET_FLAG_FRAMES = 30;

}  // namespace

void QuestionManagerScript::Describe(Fields<QuestionManagerScript>& fields) {
  fields("questRoot", &QuestionManagerScript::m_QuestRoot);
}

Routine QuestionManagerScript::CreateQuestionAsync(QuestionInformation question_info,
                                                   Action<> on_load,
                                                   Action<const std::string&> on_failure) {
  currentQuestion = std::move(question_info);
  while (m_IsMusicLoaded && !m_IsMusicLoaded()) co_await NextFrame();

  if (const AssetRecord& record = currentQuestion.questionPrefabInformation) {
    m_CurrnetQuestionAsset = AssetLoadManager::Instance()->GetAsset(record);
  }
  while (m_CurrnetQuestionAsset && !m_CurrnetQuestionAsset->Finished) co_await NextFrame();

  try {
    BuildQuestion();
  } catch (const std::exception& error) {
    // Comes before the report, so that on_failure finds no half-built question and no asset still
    // held.
    DropQuestion();
    if (!on_failure) throw;
    on_failure(error.what());
    co_return;
  }
  on_load();
}

void QuestionManagerScript::BuildQuestion() {
  const int number = static_cast<int>(currentQuestion.questionUID);
  const auto scene = m_CurrnetQuestionAsset ? m_CurrnetQuestionAsset->Get<Template>() : nullptr;
  if (!scene) throw DataError(fmt::format("the scene of question {} did not load", number));

  // The scene's components look for the script as they come to life, so they must wait for it.
  const Ref<SceneObject> workbench = SceneObject::Create("Question being built", m_QuestRoot);
  workbench->SetActive(false);
  // Destruction takes effect later: a finished question has moved out by then, and a build that
  // throws leaves no workbench behind.
  workbench->Destroy();
  m_QuestionObject = Instantiate(scene, {.parent = workbench});
  if (!m_QuestionObject->HasTag(QUEST_MAIN_TAG)) {
    throw DataError(fmt::format("{}: the root lacks the tag {}", scene->Origin(), QUEST_MAIN_TAG));
  }
  const std::string script_name = fmt::format("Question{}", number);
  m_QuestionScript = m_QuestionObject->AddComponent(script_name).As<QuestionBase>();
  if (!m_QuestionScript) throw UsageError(script_name + " is no question script");
  // Zero-based, and wraps at MENU_ITEM_MAX: if that were 10, question 13 would give 12 % 10 = 2.
  GameData::State().PlayMenuItemIdx = (number - 1) % GameData::MENU_ITEM_MAX;

  const AssetRecord sheet = SystemAssets::Instance()->GetSpriteInfo(SystemAssetsEnum::Sprite::Game);
  m_QuestTextSpritesAsset = AssetLoadManager::Instance()->GetAsset(sheet);
  m_QuestTextSprites = m_QuestTextSpritesAsset->GetAll<Sprite>();
  m_QuestionObject->SetParent(m_QuestRoot, Keep::Local);
}

bool QuestionManagerScript::IsQuestClear() const {
  return m_QuestionScript && (m_QuestionScript->CheckClear() || fourceClear);
}

void QuestionManagerScript::Reset() {
  if (!m_QuestionScript) return;
  // Raised first, so that the reset actions already see it.
  m_QuestionReset = true;
  m_QuestionScript->ResetQuestion();
}

void QuestionManagerScript::Update() {
  if (++m_Wait <= RESET_FLAG_FRAMES) return;
  m_Wait = 0;
  m_QuestionReset = false;
}

void QuestionManagerScript::ClearQuestion() {
  fourceClear = false;
  if (m_QuestionScript) m_QuestionScript->ReleaseQuestion();
  PhysicsDrawManagerScript::Instance()->Reset();
  DropQuestion();
  // Comes last, as the question's assets can only count as unused once DropQuestion has given up
  // its references.
  Assets::UnloadUnused();
}

void QuestionManagerScript::DropQuestion() {
  if (m_QuestionObject) {
    m_QuestionObject->SetActive(false);  // or the next question could find it in this frame
    m_QuestionObject->Destroy();
  }
  m_QuestionObject = nullptr;
  m_QuestionScript = nullptr;
  GameData::State().PlayMenuItemIdx = -1;

  m_QuestTextSprites.clear();
  for (GameAssetPtr* asset : {&m_QuestTextSpritesAsset, &m_CurrnetQuestionAsset}) {
    // The exchange empties the member first, so a second DropQuestion cannot return the same
    // reference twice.
    AssetLoadManager::Instance()->ReleaseAssetRef(std::exchange(*asset, nullptr));
  }
}

/*
 * Runs small displays as routines and reactions to engine events. CorbelinAnimation steps through
 * its pictures in one coroutine, with each change of pair hidden by an opaque cover. The other
 * classes pass on an animation's end, shift the field's result object and put it back at the
 * origin, or poll the field until the clear wait has begun.
 */
#include "gimmicks/show_props.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/play_field.h"
#include "puzzle/vocabulary.h"

namespace {

constexpr float COVER_SECONDS = 0.2f;
constexpr float PRE_PHASE_SHARE = 0.3f;
constexpr int KEYWORD_DELAY_FRAMES = 3;

}  // namespace

void CorbelinAnimation::Describe(Fields<CorbelinAnimation>& fields) {
  fields("fade", &CorbelinAnimation::fade);
  fields("background", &CorbelinAnimation::background);
  fields("phasePre", &CorbelinAnimation::phasePre);
  fields("phase", &CorbelinAnimation::phase);
  fields("showTime", &CorbelinAnimation::showTime);
}

void CorbelinAnimation::Play(Action<> on_hidden, Action<> on_end) {
  StartRoutine(Show(std::move(on_hidden), std::move(on_end)));
}

Routine CorbelinAnimation::Show(Action<> on_hidden, Action<> on_end) {
  co_await FadeCover(0, 1);
  background->SetActive(true);
  for (std::size_t i = 0; i < phase.size(); ++i) {
    // The loop counts `phase`, so at() throws if `phasePre` is shorter.
    phasePre.at(i)->SetActive(true);
    co_await FadeCover(1, 0);
    co_await Seconds(PRE_PHASE_SHARE * showTime);
    phasePre[i]->SetActive(false);
    phase[i]->SetActive(true);
    co_await Seconds((1 - PRE_PHASE_SHARE) * showTime);
    co_await FadeCover(0, 1);
    phase[i]->SetActive(false);
  }
  background->SetActive(false);
  // The cover is still opaque here, so whatever the callback changes behind it appears only with
  // the next fade.
  on_hidden();
  co_await FadeCover(1, 0);
  on_end();
}

Routine CorbelinAnimation::FadeCover(float from, float to) {
  const auto cover = fade->GetOrAddComponent<AnimationNode>();
  cover->ClearAnimation();
  cover->AnimateColor(Color::White().WithAlpha(from), Color::White().WithAlpha(to), COVER_SECONDS);
  // AnimateColor does not hold up the routine; this wait of equal length does.
  co_await Seconds(COVER_SECONDS);
}

void HouseAnimationListener::Describe(Fields<HouseAnimationListener>& fields) {
  fields.Message("OnAnimationStart", &HouseAnimationListener::OnAnimationStart);
  fields.Message("OnAnimationEnd", &HouseAnimationListener::OnAnimationEnd);
}

void HouseAnimationListener::OnAnimationEnd() {
  if (const auto question = FindWithTag(QUEST_MAIN_TAG))
    question->SendMessage("OnHouseAnimationEnd");
}

void ResultEffectController::Describe(Fields<ResultEffectController>& fields) {
  fields("displayPosition", &ResultEffectController::displayPosition);
}

void ResultEffectController::Start() {
  if (!ExtendUtil::IsInGame()) return;
  result = PlayField::Current()->Result();
  result->SetPosition(displayPosition);
}

void ResultEffectController::OnDisable() {
  // `result` stays null when Start left early outside the game.
  if (result) result->SetPosition({});
}

Routine KeyWordController::Reveal() {
  const Ref<PlayField> field = PlayField::Current();
  // Looked up before the wait, so the object has to exist when the routine starts.
  const Ref<SceneObject> keyword = FindByName("Keyword");
  while (!field->HasClearWaitBegun()) co_await NextFrame();
  co_await Frames(KEYWORD_DELAY_FRAMES);
  keyword->GetComponent<Renderer>()->SetEnabled(true);
}

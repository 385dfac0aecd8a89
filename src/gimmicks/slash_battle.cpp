/*
 * Runs the battle as a loop between the controller, the button and the enemies' animations.
 * ShowEnemy sets up a wave, OnEnemyAppeared frees the button, and a press starts ShowEffect, which
 * triggers the deaths and books the hero's losses and gains. Each death comes back through
 * OnEnemyDead, and the last of a wave leads to the next wave or to the clear. The player and the
 * enemies reach the controller through SGGameController::Instance(), so it must exist before they
 * do anything.
 */
#include "gimmicks/slash_battle.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/question_judge_manager.h"

namespace {

constexpr float GAUGE_SECONDS = 0.3f;
constexpr float REFILL_DELAY = 0.3f;
constexpr float SLASH_INTERVAL = 0.2f;
constexpr float WAVE_PAUSE = 2;
constexpr int MAX_WAVE_SIZE = 2;
// The share of the waves that fills the experience gauge, and the hit points lost by then.
constexpr float WAVES_PER_LEVEL = 0.7f;
constexpr float HP_LOST_PER_LEVEL = 0.95f;
constexpr float MEDIUM_BOSS_PERCENT = 70;  // reached at the last wave
constexpr float ROW_WIDTH = 12.5f;
constexpr float ROW_HEIGHT = -0.7f;

// Splits the row into equal cells and takes their centres: a lone enemy stands at x = 0, two stand
// at -3.125 and 3.125.
Vec3 GetEnemyPosition(int index, int count) {
  return {ROW_WIDTH / count * (index + 0.5f) - ROW_WIDTH / 2, ROW_HEIGHT};
}

Ref<SGEnemy> EnemyIn(Ref<SceneObject> root) {
  return root->GetComponentInChildren<SGEnemy>(Include::Inactive);
}

}  // namespace

void SGGauge::Set(float ratio, bool is_animate, Action<> done) {
  // Drops the tween still running, so that two of them do not pull at the same scale.
  ResetAction();
  // The blow before a level-up takes the hit points below 0, which would turn the bar round.
  Animation().AnimateScale({maxSize * std::max(ratio, 0.0f), 1, 1}, is_animate ? GAUGE_SECONDS : 0,
                           std::move(done));
}

void SGPlayer::Describe(Fields<SGPlayer>& fields) {
  fields("hpMax", &SGPlayer::hpMax);
  fields("expMax", &SGPlayer::expMax);
}

void SGPlayer::OnCreate() {
  SetHp(hpMax);
  SetExp(0);
}

void SGPlayer::SetHp(float value) {
  // Limited only at the top; the value may fall below 0 until a level-up refills it.
  mHp = std::min(value, hpMax);
  UpdateHpGauge(mHp, true);
}

void SGPlayer::SetExp(float value) {
  const float overflow = value - expMax;
  mExp = std::min(value, expMax);
  // The level-up hangs on the end of the gauge's tween, so the bar is seen to fill first. A value
  // of exactly `expMax` fills the bar without a level-up.
  UpdateExpGauge(mExp, true, {this, [this, overflow] {
                                if (overflow > 0) StartRoutine(OverflowAction(overflow));
                              }});
}

Routine SGPlayer::OverflowAction(float overflow) {
  SGGameController::Instance()->Lvup();
  // The remainder is stored before the pause, so experience gained meanwhile adds to it. The last
  // line then reads the member again rather than `overflow`.
  mExp = overflow;
  UpdateExpGauge(0, false);
  co_await Seconds(REFILL_DELAY);
  SetHp(hpMax);
  UpdateExpGauge(mExp, true);
}

void SGPlayer::UpdateHpGauge(float value, bool is_animate, Action<> done) {
  SGGameController::Instance()->hpGauge->Set(value / hpMax, is_animate, std::move(done));
}

void SGPlayer::UpdateExpGauge(float value, bool is_animate, Action<> done) {
  SGGameController::Instance()->lvGauge->Set(value / expMax, is_animate, std::move(done));
}

void SGPlayer::ResetAction() {
  // Stops an OverflowAction in its pause, which would otherwise refill the gauges after the reset.
  StopAllRoutines();
  mHp = hpMax;
  mExp = 0;
  UpdateHpGauge(mHp, false);
  UpdateExpGauge(mExp, false);
}

void SGButton::Describe(Fields<SGButton>& fields) {
  fields("pressTime", &SGButton::pressTime);
  fields("onIdleSprite", &SGButton::onIdleSprite);
  fields("onPressedSprite", &SGButton::onPressedSprite);
}

void SGButton::SetIsActive(bool active) {
  // A press takes two requests, one from ShowPressed and one from the controller. The end of
  // `pressTime` returns the first, an enemy's appearance the second. A wave of two reports twice,
  // and the floor at 0 absorbs the surplus.
  mUnActiveRequest = std::max(0, mUnActiveRequest + (active ? -1 : 1));
}

void SGButton::Start() {
  if (!ExtendUtil::IsInGame()) return;
  Object().GetOrAddComponent<EventTarget>()->AddOnHitAction({this, &SGButton::OnHit});
}

void SGButton::OnHit(const Collision& collision) {
  const Ref<SceneObject> stroke = GimmickUtil::FinishedStrokeOf(collision.OtherObject());
  if (!stroke || std::ranges::count(mHitted, stroke->InstanceId()) > 0) return;
  // Recorded before the test for IsActive, so a stroke that lands on an inactive plate is used up
  // as well.
  mHitted.push_back(stroke->InstanceId());
  if (!IsActive()) return;
  StartRoutine(ShowPressed());
  onButtonPressed();
}

Routine SGButton::ShowPressed() {
  GetComponent<SpriteRenderer>()->SetSprite(onPressedSprite);
  SetIsActive(false);
  co_await Seconds(pressTime);
  GetComponent<SpriteRenderer>()->SetSprite(onIdleSprite);
  SetIsActive(true);
}

void SGEnemy::Describe(Fields<SGEnemy>& fields) {
  fields.Message("OnAppeared", &SGEnemy::OnAppeared);
  fields.Message("OnDead", &SGEnemy::OnDead);
}

void SGEnemy::OnAppeared() { SGGameController::Instance()->OnEnemyAppeared(); }

void SGEnemy::OnDead() {
  SGGameController::Instance()->OnEnemyDead();
  Object().Parent()->Destroy();
}

void SGGameController::Describe(Fields<SGGameController>& fields) {
  using Self = SGGameController;
  fields("enemyAmount", &Self::enemyAmount);
  fields("totalGauge", &Self::totalGauge);
  fields("hpGauge", &Self::hpGauge);
  fields("lvGauge", &Self::lvGauge);
  fields("player", &Self::player);
  fields("button", &Self::button);
  fields("damageEffector", &Self::damageEffector);
  fields("slashEffector", &Self::slashEffector);
  fields("coinEffector", &Self::coinEffector);
  fields("fieldAnimator", &Self::fieldAnimator);
  fields("lvupAnimator", &Self::lvupAnimator);
  fields("normal", &Self::normal);
  fields("mediumBoss", &Self::mediumBoss);
  fields("boss", &Self::boss);
}

void SGGameController::Start() {
  if (!GimmickUtil::RegisterReset({this, &SGGameController::ResetAction})) return;
  button->onButtonPressed.Add({this, &SGGameController::OnButtonPressed});
  const float attacks_per_level = enemyAmount * WAVES_PER_LEVEL;
  // The minimum of 1 prevents a division by zero: a single wave gives 0.7, cut to 0. With ten
  // waves there are 7 hits, each costing about 13.6 hit points and giving 14.3 experience. Seven
  // cost 95 and fill the bar; the eighth brings the level-up.
  const int hits = std::max(1, static_cast<int>(attacks_per_level));
  mDamage = player->hpMax / hits * HP_LOST_PER_LEVEL;
  mExp = player->expMax / hits;
  // One burst for each enemy that could appear in an attempt, if every wave had the maximum size.
  coinEffector->Init(MAX_WAVE_SIZE * enemyAmount);
  ShowEnemy();
}

void SGGameController::ShowEnemy() {
  mDeadCount = 0;
  mCurrentInfo = GetEnemyInfo(++mProgress);
  for (int i = 0; i < mCurrentInfo.amount; ++i) {
    const Placement placement = {FindWithTag(QUEST_MAIN_TAG),
                                 GetEnemyPosition(i, mCurrentInfo.amount)};
    EnemyIn(Instantiate(mCurrentInfo.prefab, placement))->Show();
  }
}

// Waves count from 1.
SGGameController::EnemyInfo SGGameController::GetEnemyInfo(int wave) const {
  const int draw = Random::Range(0, 100);
  if (wave > 1) {
    if (wave == enemyAmount) return {boss, 1};
    // `mProgress` has already moved on to this wave. In wave 5 of 10 the left side is 35, so draws
    // from 0 to 34 bring the medium boss. The first wave is a normal one even if it is also the
    // last.
    if (CalcProgeress() * MEDIUM_BOSS_PERCENT > draw) return {mediumBoss, 1};
  }
  return {normal, Random::Range(1, MAX_WAVE_SIZE + 1)};
}

void SGGameController::OnButtonPressed() {
  button->SetIsActive(false);
  StartRoutine(ShowEffect());
}

Routine SGGameController::ShowEffect() {
  const auto enemies = FindAllWithTag(QUEST_ITEM_TAG);
  for (const Ref<SceneObject>& enemy : enemies) {
    // The list was made before the pauses, and an enemy in it may have been destroyed since. For
    // the same reason the deaths below use a fresh search.
    if (!enemy) continue;
    damageEffector->Play(*enemy);
    slashEffector->Play(*enemy);
    co_await Seconds(SLASH_INTERVAL);
  }
  for (const Ref<SceneObject>& enemy : FindAllWithTag(QUEST_ITEM_TAG)) {
    EnemyIn(enemy)->Dead();
    coinEffector->Play(*enemy);
  }
  player->SetHp(player->Hp() - mDamage);
  player->SetExp(player->Exp() + mExp);
}

void SGGameController::OnEnemyDead() {
  if (++mDeadCount < mCurrentInfo.amount) return;
  if (mProgress == enemyAmount) {
    ClearAction();
  } else {
    StartRoutine(ToNext());
  }
  // The next wave is counted only after ToNext's pause, so this still shows the share of finished
  // waves: 0.3 after the third of ten.
  totalGauge->Set(CalcProgeress(), true);
}

Routine SGGameController::ToNext() {
  fieldAnimator->SetTrigger("Start");
  co_await Seconds(WAVE_PAUSE);
  ShowEnemy();
}

void SGGameController::ClearAction() {
  const auto element = QuestionElement::Create(Object());
  element->AllDeleteColliderEvents();
  GetComponent<QuestionJudgeManager>()->AddElement(element);
  element->SetClear(true);
}

void SGGameController::ResetAction() {
  for (const Ref<SceneObject>& enemy : FindAllWithTag(QUEST_ITEM_TAG)) {
    // Until it is gone, its animation could still report a death.
    enemy->SetActive(false);
    enemy->Destroy();
  }
  GimmickUtil::Rewind(*fieldAnimator);
  GimmickUtil::Rewind(*lvupAnimator);
  // Has to come before ShowEnemy: a ToNext still in its pause would add a second wave to the new
  // one.
  StopAllRoutines();
  mProgress = 0;
  damageEffector->ResetAction();
  button->ResetAction();
  player->ResetAction();
  totalGauge->Set(0, false);
  ShowEnemy();
}

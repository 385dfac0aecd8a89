/*
 * Decides from the order of trigger events whether an object went right through a gate. Each zone
 * reports to OnZoneEnter and OnZoneExit: the first remembers the end entered first, the second
 * logs the zones left. Leaving AREA closes the pass, which is judged and then forgotten.
 */
#include "gimmicks/through_judge_element.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "puzzle/gimmick_util.h"

using enum ThroughJudgeElement::ColliderType;

void ThroughJudgeElement::Describe(Fields<ThroughJudgeElement>& fields) {
  fields("area", &ThroughJudgeElement::area);
  fields("head", &ThroughJudgeElement::head);
  fields("tail", &ThroughJudgeElement::tail);
  fields("targetTag", &ThroughJudgeElement::targetTag);
}

void ThroughJudgeElement::OnStart() {
  Watch(*area, AREA);
  Watch(*head, HEAD);
  Watch(*tail, TAIL);
  GimmickUtil::RegisterReset({this, &ThroughJudgeElement::InitializeResetRoutine});
}

void ThroughJudgeElement::Watch(Collider& collider, ColliderType zone) {
  using Listener = EventTarget::TriggerAction;
  collider.Object().AddComponent<EventTarget>()->AddOnHitAction(
      Listener(this, [this, zone](Collider& other) { OnZoneEnter(zone, other); }),
      Listener(this, [this, zone](Collider& other) { OnZoneExit(zone, other); }));
}

void ThroughJudgeElement::OnUpdate() {
  // Set to 1 by a retry, it runs 1, 0, -1, and exits count again at -1.
  if (mResetCounter >= 0) --mResetCounter;
}

void ThroughJudgeElement::InitializeResetRoutine() {
  ForgetPass();
  mResetCounter = 1;
}

void ThroughJudgeElement::ForgetPass() {
  mHittedLog.clear();
  mFirstEntry = AREA;
}

void ThroughJudgeElement::OnZoneEnter(ColliderType zone, Collider& other) {
  // AREA doubles as "no end entered yet", so entering the gate itself leaves the question open.
  if (other.HasTag(targetTag) && mFirstEntry == AREA) mFirstEntry = zone;
}

void ThroughJudgeElement::OnZoneExit(ColliderType zone, Collider& other) {
  if (!other.HasTag(targetTag) || mResetCounter >= 0) return;
  mHittedLog.push_back(zone);
  // The listeners run before the log is cleared, so IsThrough() still holds while they do.
  if (IsThrough()) onThroghEvents();
  if (zone == AREA) ForgetPass();
}

bool ThroughJudgeElement::IsThrough() const {
  if (mHittedLog.empty() || mHittedLog.back() != AREA) return false;
  std::vector<ColliderType> ends = mHittedLog;
  std::erase(ends, AREA);
  // In by HEAD, the log HEAD, TAIL, AREA passes. HEAD, AREA has one end, and TAIL, HEAD, AREA ends
  // where it came in, so both fail.
  return !ends.empty() && ends.front() != ends.back() && ends.back() != mFirstEntry;
}

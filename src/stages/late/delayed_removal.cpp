// Yellow blocks hang still until something touches them (661): a stroke frees a block, which turns
// white and falls; two blocks that meet both vanish. Each reaction comes two frames after its
// contact. A block must reach the goal.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

// Each block carries its own event hub and a small state that the hub's listeners share. A contact
// does not act at once: it stores an action and arms a counter, the update listener counts down
// and runs the action, and a retry wipes the state and hangs the block up again.
constexpr int NOTHING_PENDING = -1;
constexpr int DELAY = 2;  // frames after the contact's

// The object stays alive, so a retry can show it again. Held kinematic, it cannot go on falling
// while its collider is off.
void TakeAway(SceneObject& block) {
  ShowSpriteAndCollider(block, false);
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(block), true);
}

struct Block {
  bool removed = false;  // or about to be
  int counter = NOTHING_PENDING;
  std::function<void()> pending = [] {};
};

void BlocksReactLater(JudgeQuestion& question) {
  for (const Ref<SceneObject> block : FindAllWithTag(CHECK_TARGET_TAG)) {
    const auto state = std::make_shared<Block>();
    const auto hub = block->AddComponent<EventTarget>();
    hub->AddOnHitAction(EventTarget::CollisionAction(
        {hub.Get(), [block, state](const Collision& c) {
           const Ref<SceneObject> other = c.OtherObject();
           if (other->HasTag(CHECK_TARGET_TAG)) {
             // Both blocks of a pair hear the contact, and each schedules the removal of both; the
             // second removal changes nothing. The latch keeps further meetings from restarting
             // this block's countdown.
             if (state->removed) return;
             state->removed = true;
             // A meeting overrides a release that is still pending and starts the count afresh. A
             // stroke cannot override a pending removal, because its branch needs an idle counter.
             state->counter = DELAY;
             state->pending = [block, other] {
               TakeAway(*block);
               // The partner may be gone by the time the delay ends.
               if (other) TakeAway(*other);
             };
           } else if (other->HasTag(UNTAGGED_TAG) && state->counter == NOTHING_PENDING) {
             state->counter = DELAY;
             state->pending = [block] {
               ExtendUtil::SetColor(block, Color::White());
               Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(block), false);
             };
           }
         }}));
    hub->AddOnUpdateDelegate({hub.Get(), [state](int) {
                                if (state->counter == NOTHING_PENDING) return;
                                if (state->counter == 0) {
                                  state->pending();
                                  state->pending = [] {};
                                }
                                // From 2, the first update leaves 1 and the second 0; the third
                                // runs the action and leaves -1, which is NOTHING_PENDING, so the
                                // counter comes to rest by itself.
                                --state->counter;
                              }});
    question.RegisterResetDelegate({hub.Get(), [block, state] {
                                      *state = {};
                                      if (const auto c = block->GetComponent<Collider>())
                                        c->SetEnabled(true);
                                      if (const auto s = block->GetComponent<SpriteRenderer>()) {
                                        s->SetEnabled(true);
                                      }
                                      ExtendUtil::SetColor(block, HELD_YELLOW);
                                      Rigidbody2DUtil::SetIsKinematic(
                                          ExtendUtil::GetRigidbody(block), true);
                                    }});
  }
}

}  // namespace

void AddDelayedRemovalQuestion(Registry& registry) {
  AddJudgeRows(registry, {{.question = 661, .early = {BlocksReactLater}, .sensor = Strikes()}});
}

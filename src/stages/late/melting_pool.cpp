// A flame must reach its goal (637). The pool it passes melts away after two seconds of the flame
// in it, all visits together; water then puts the flame out as surely as the drops always do.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

// Counted in updates, not in seconds, so two seconds holds at sixty updates a second.
constexpr int MELTING_FRAMES = 120;

struct Pool {
  bool flame_inside = false;
  // Leaving the pool does not clear it: 50 frames in one visit and 70 in the next melt the pool.
  int frames = 0;  // of the flame inside
  bool melted = false;
};

void ThePoolMeltsAndTheFlameCanGoOut(JudgeQuestion& question) {
  const Ref<SceneObject> pool = FindWithTag(LEFT_CHECK_TARGET_TAG);
  const Ref<SceneObject> flame = FindWithTag(CHECK_TARGET_TAG);
  const Ref<SpriteRenderer> pool_sprite = pool->GetComponent<SpriteRenderer>();
  // Shared, because the callbacks below run after this function has returned and must all see the
  // same state.
  const auto state = std::make_shared<Pool>();

  const auto hub = pool->AddComponent<EventTarget>();
  const auto flame_in = [state](bool inside) {
    return EventTarget::TriggerAction([state, inside](Collider& other) {
      if (other.HasTag(CHECK_TARGET_TAG)) state->flame_inside = inside;
    });
  };
  hub->AddOnHitAction(flame_in(true), flame_in(false));
  hub->AddOnUpdateDelegate({hub.Get(), [state, pool, pool_sprite](int) {
                              if (!state->flame_inside) return;
                              Color color = pool_sprite->GetColor();
                              // The 1.0f keeps the division from being a whole-number one, which
                              // would give 0 at every step. After 30 frames alpha is 0.75; the
                              // last step draws 1 - 119/120, just short of gone.
                              color.a = 1 - 1.0f * state->frames / MELTING_FRAMES;
                              pool_sprite->SetColor(color);
                              if (++state->frames == MELTING_FRAMES) {
                                // Ends the counting here, so the equality above is met once and
                                // the pool is not faded further.
                                state->flame_inside = false;
                                state->melted = true;
                                ShowSpriteAndCollider(*pool, false);
                              }
                            }});

  flame->AddComponent<EventTarget>()->AddOnHitAction(
      EventTarget::TriggerAction([state, flame](Collider& other) {
        // The first tag puts the flame out at any time, the second only once the pool has melted.
        if (other.HasTag(RIGHT_CHECK_TARGET_TAG) ||
            (other.HasTag(QUEST_ITEM_TAG) && state->melted)) {
          ShowSpriteAndCollider(*flame, false);
        }
      }));

  question.RegisterResetDelegate({&question, [state, pool, flame, pool_sprite] {
                                    *state = {};
                                    ShowSpriteAndCollider(*pool, true);
                                    // Undoes the fade, which has lowered alpha even when the pool
                                    // melted only partly.
                                    pool_sprite->SetColor(Color::White());
                                    ShowSpriteAndCollider(*flame, true);
                                  }});
}

}  // namespace

void AddMeltingPoolQuestion(Registry& registry) {
  AddJudgeRows(
      registry,
      {{.question = 637,
        .sensor =
            Sensor{.on_clear =
                       [](const Touch&) {
                         FindByName("ClearFire")->GetComponent<SpriteRenderer>()->SetEnabled(true);
                       }},
        .extras = {ThePoolMeltsAndTheFlameCanGoOut}}});
}

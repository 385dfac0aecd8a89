/*
 * Exercises the combat parts: health and damage, shots, blasts, monsters, and the shows and score
 * meters around them. Damage reaches a target through a direct call, a collision or a damaging
 * collider, and is read back from its health. Several tests run the same steps before and after a
 * retry, because pooled shots, timers and dead enemies must not carry over. Place takes a list of
 * objects, and times are turned into steps at 60 a second.
 */
#include "behaviour_fixture.h"
#include "engine/animation/animator.h"
#include "framework/input_manager_script.h"
#include "physics/dunmorrow_gacha.h"
#include "physics/dunmorrow_props.h"
#include "physics/explosives.h"
#include "physics/hero_throw.h"
#include "physics/hp_object.h"
#include "physics/missile_emitter.h"
#include "physics/moster_manager.h"

namespace {

class Battle : public BehaviourTest {
 protected:
  // Measured against the full value in the parameters, so it is the total since the last refill.
  static float Lost(std::string_view name) {
    const auto vital = Get<HPObject>(name);
    return vital->param->hp - vital->HP();
  }
};

TEST_F(Battle, DamageIsBoundedAndFollowedByAMomentOfInvincibility) {
  Place(
      R"({"name": "Safe", "tag": "question_root", "Body": {"type": "kinematic"}, "shape": {"box": [1, 1]},
    "HPObjectBridge": {"param": {"hp": 100, "def": 5, "minDamage": 2, "maxDamage": 60}}})");
  const auto safe = Get<HPObject>("Safe");
  // Has no effect: the target can't be hurt at the very start either.
  safe->Damage(50, {});
  EXPECT_EQ(safe->HP(), 100);
  // Defence takes 5 off and the result is kept between 2 and 60: 0 costs 2, 25 costs 20, and 500
  // costs 60. The last blow finds 18 left and stops at 0 instead of going below.
  for (const auto& [raw, left] : {std::pair(0.0f, 98.0f), {25, 78}, {500, 18}, {500, 0}}) {
    // Outlasts the invincibility from the round before.
    Step(13);
    safe->Damage(raw, {});
    // Falls into the invincibility that the first blow started, so one blow counts.
    safe->Damage(raw, {});
    EXPECT_EQ(safe->HP(), left);
    EXPECT_FLOAT_EQ(FindByName("Gauge")->LocalScale().x, left / 100);
  }
  Step(20);
  EXPECT_TRUE(safe->IsDead());
  EXPECT_EQ(Get<SpriteRenderer>("Safe")->GetColor().a, 0);
  EXPECT_FALSE(Get<Collider>("Safe")->IsEnabled());
  Retry();
  EXPECT_EQ(safe->HP(), 100);
  // Death had switched the collider off; the retry must restore it and leave the body kinematic as
  // it was placed.
  EXPECT_TRUE(Get<Collider>("Safe")->IsEnabled() && Get<Body>("Safe")->IsKinematic());
}

TEST_F(Battle, ImpactsHurtBySpeedAndMass) {
  Place(R"(
    {"name": "Egg", "position": [4, 0], "Body": {"gravityScale": 0.5}, "Collider": {"friction": 0}, "HPObjectBridge": {}},
    {"name": "Gong", "position": [-2, 0], "Body": {"mass": 4, "gravityScale": 2}, "Collider": {},
     "HPObjectBridge": {"param": {"mass": 1.5, "effect": {"tag": "hammer", "ratio": 3}}}},
    {"tag": "hammer", "position": [-4, 0], "Body": {"type": "kinematic", "mass": 5, "velocity": [2, 0]}, "Collider": {}})");
  // Without gravity the speeds at the moment of impact are the ones set here, though gravityScale
  // still enters the damage.
  Physics::SetGravity({});
  Get<Body>("Egg")->SetVelocity({4, 0});
  Get<Body>("Gong")->SetVelocity({});
  Step(45);
  EXPECT_NEAR(Lost("Egg"), 10 * 0.5f * 4, 0.01f);
  // 5 * 2 less 4 * 1.5 leaves 4, and the ratio of 3 for the hammer tag makes it 12.
  EXPECT_NEAR(Lost("Gong"), (5 * 2 - 4 * 1.5f) * 3, 0.01f);
}

TEST_F(Battle, BlastsDealAHundredForEachUnitOfPower) {
  // Stand-alone sources of blast power, so that the damage can be worked out without any real
  // bomb.
  struct Charge : Component, IBomb {
    float BombPower() const override { return 2.5f; }
  };
  struct Part : Component, IHitActionPart {
    int ExplosionPower() const override { return 3; }
  };
  Place(
      R"({"name": "Bomb", "tag": "question_root", "children": [{"name": "Blast"}, {"name": "Charge"}]})");
  FindByName("Charge")->AddComponent<Charge>();
  // The power of 2.5 sits on a sibling of the blast and is found through the parent tagged
  // question_root. Without that tag it counts for nothing, as the next check shows.
  EXPECT_EQ(HPObject::GetExplosionDamage(*FindByName("Blast")), 250);
  FindByName("Bomb")->SetTag("Untagged");
  EXPECT_EQ(HPObject::GetExplosionDamage(*FindByName("Blast")), 0);
  // A part on the parent is found even though the tag is gone: 3 * 100 = 300.
  FindByName("Bomb")->AddComponent<Part>();
  EXPECT_EQ(HPObject::GetExplosionDamage(*FindByName("Blast")), 300);
}

TEST_F(Battle, AHomingBulletHitsAndIsFiredAgain) {
  Place(R"(
    {"name": "Cake", "tag": "cake", "position": [2, 0], "shape": {"circle": 0.5}, "HPObjectBridge": {"param": {"receiveDamageOnCollision": false}}},
    {"name": "Gun", "MissileEmitterBridge": {"data": {"interval": 1, "velocity": 6, "duration": 5, "mass": 1, "isHoming": true, "targetTag": "cake",
      "prefab": {"Body": {}, "Collider": {"shape": {"circle": 0.1}, "trigger": true}, "Missile": {}, "Bullet": {}, "DamageCollision": {"damage": 7}}}}})");
  Step(230);
  // Three shots at 7 each, the first of them one interval after the start.
  EXPECT_EQ(Lost("Cake"), 21);
  // Inactive ones are counted too. The flight could last 5 seconds, so a missile that was not
  // given back on its hit would have forced a second one to be made.
  EXPECT_EQ(Script()->Object().GetComponentsInChildren<Missile>(Include::Inactive).size(), 1u);
}

TEST_F(Battle, AGunThatIsKnockedOutIsSilentUntilARetry) {
  Place(R"(
    {"name": "Gun", "shape": {"circle": 0.5}, "DisableOnCollision": {"targetTag": "rock", "particle": "templates/physics/sparks.json"},
     "MissileEmitterBridge": {"data": {"interval": 0.2, "duration": 9, "prefab": {"tag": "shot", "Body": {}, "Missile": {}}}}},
    {"tag": "rock", "position": [0, 3], "Body": {}, "Collider": {}})");
  Step(90);
  EXPECT_TRUE(FindByName("Sparks(Clone)"));
  // What it fired before it was hit stays out; nothing more comes.
  const std::size_t fired = FindAllWithTag("shot").size();
  // Guards the comparison below, which would mean little if the gun had never fired. With a
  // duration of 9 seconds no shot runs out during the test, so the count can't drop by itself.
  EXPECT_GT(fired, 0u);
  Step(60);
  EXPECT_EQ(FindAllWithTag("shot").size(), fired);
  Retry();
  EXPECT_FALSE(FindWithTag("shot"));
  // Long enough for a shot at an interval of 0.2 seconds, but too short for the rock to fall back
  // onto the gun.
  Step(20);
  EXPECT_TRUE(FindWithTag("shot"));
  EXPECT_FALSE(FindByName("Sparks(Clone)"));
}

TEST_F(Battle, AMonsterRevivedByARetryAttacksAgain) {
  Place(R"(
    {"name": "Monster", "HPObjectBridge": {}},
    {"MosterManager": {"monster": "Monster", "ring": "Ring", "interval": 0.5, "stateList": ["Interval", "Ring"]},
     "children": [{"name": "Ring", "active": false, "MonsterRing": {"speed": [-14, 0]}}]})");
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The pause of 0.5 seconds is 30 steps, so the ring is missing at 25 and there at 35.
    Step(25);
    EXPECT_FALSE(FindByName("Ring"));
    Step(10);
    FindByName("Ring")->SendMessage("OnEmit");
    // At a speed of 14 the ring covers about 8 units in these steps and has to be gone by then.
    Step(35);
    EXPECT_FALSE(FindByName("Ring"));
    Get<HPObject>("Monster")->Dead();
    // Two full pauses, in which a living monster would have attacked again.
    Step(60);
    EXPECT_FALSE(FindByName("Ring"));
    Retry();
  }
}

TEST_F(Battle, AnEnemySplitsInFourDownToItsDepth) {
  const std::string enemy = R"("tag": "enemy", "Body": {"gravityScale": 0}, "HPObjectBridge": {})";
  Place(R"({"name": "Nest", "ShootingEnemyFactory": {"prefab": {)" + enemy +
        R"(, "ShootingEnemy": {}}}},
    {)" +
        enemy + R"(, "ShootingEnemy": {"factory": "Nest", "depth": 2, "bouns": [0, 0, 2, 4]}})");
  // One enemy becomes 1 + 4 = 5, then 5 + 16 = 21. Those at depth 2 don't split, so the total
  // stays. The dead are still counted and are struck again in later rounds; if they split twice,
  // the second total would be 25.
  for (const std::size_t total : {5u, 21u, 21u}) {
    for (const auto& each : FindAllWithTag("enemy")) each->GetComponent<HPObject>()->Dead();
    Step(2);
    EXPECT_EQ(FindAllWithTag("enemy").size(), total);
  }
  // The area of 2 by 4 about the origin has a corner at (-1, -2).
  EXPECT_EQ(FindAllWithTag("enemy")[1]->Position(), Vec3(-1, -2));
  // Halved at each of the two splits.
  EXPECT_EQ(FindAllWithTag("enemy").back()->LocalScale().x, 0.25f);
  Retry();
  EXPECT_EQ(FindAllWithTag("enemy").size(), 1u);
}

TEST_F(Battle, AThrowIsMeasuredAtItsPeakAndKeptAsTheBest) {
  Open(R"({"ScalableQuestion": {}, "children": [
    {"name": "Range", "Collider": {"trigger": true}, "HeroThrowQuestion": {"manager": ".", "requireScore": 10},
     "HeroThrowManager": {"mode": "Vertical", "selected": "Boot", "vertical": "Meter", "background": "Sky", "scoreDisplay": "Board", "fireworks": "Fireworks"}},
    {"name": "Meter", "MeterDisplay": {"mode": "Vertical", "fineness": 2, "elements": ["Low", "Middle", "High"]}, "children": [
      {"name": "Low", "MeterText": {}, "TextRenderer": {}}, {"name": "Middle", "MeterText": {}, "TextRenderer": {}}, {"name": "High", "MeterText": {}, "TextRenderer": {}}]},
    {"name": "Sky", "BackgroundScrollManager": {}}, {"name": "Fireworks", "active": false}, {"name": "Best", "TextRenderer": {}},
    {"name": "Board", "TextRenderer": {}, "HeroThrowScoreDisplay": {"score": ".", "hiScore": "Best"}},
    {"name": "Boot", "tag": "question_root", "Body": {}, "Collider": {}}]})");
  Get<MeterDisplay>("Meter")->SetDistance(5.4f);
  // The label shows the next whole metre above 5.4 and stands 6 - 5.4 = 0.6 above the middle.
  EXPECT_EQ(Get<TextRenderer>("High")->GetText(), "6m");
  EXPECT_NEAR(FindByName("High")->LocalPosition().y, 0.6f, 1e-5f);

  Get<Body>("Boot")->SetVelocity({0, 12});  // climbs 12 * 12 / (2 * 9.81) = 7.3
  // The peak comes after 12 / 9.81 = 1.2 seconds, about 73 steps, so the throw has been measured.
  // Its 7 is below the 10 required.
  Step(90);
  EXPECT_FALSE(IsCleared());
  Retry();
  // The best is kept over the retry, in whole metres.
  EXPECT_EQ(Get<TextRenderer>("Best")->GetText(), "7m");
  Get<Body>("Boot")->SetVelocity({0, 15});  // 11.5
  EXPECT_TRUE(m_Runner.RunToClear(120));
  EXPECT_EQ(Get<HeroThrowManager>("Range")->Score(), 11);
  EXPECT_TRUE(FindByName("Fireworks"));
}

TEST_F(Battle, ARaceCourseSpeedsUpAndEnds) {
  Place(R"({"name": "Road", "RaceCource": {"speed": 10, "accelerate": 6}})");
  Step(59);
  // The speed starts at 0 and gains 6 / 60 = 0.1 a step. After 59 steps the distance is 0.1 * (1 +
  // 2 + ... + 59) / 60, and that sum is 1770. The top speed of 10 is not reached yet.
  EXPECT_NEAR(FindByName("Road")->Position().x, -0.1f * 1770 / 60, 1e-3f);
  Step(400);
  // The road would be far past this point by now if it didn't stop there.
  EXPECT_EQ(FindByName("Road")->Position().x, -42);
}

TEST_F(Battle, TheCapsuleTakesThreeSeparateHitsAndEvenABlankLotClears) {
  using State = DunmorrowGachaAnimationController::AnimationState;
  Place(
      R"({"template": "templates/physics/capsule_show.json", "ProbabilityLot": {"percentageTable": []}})");
  const auto show = DunmorrowGachaAnimationController::Instance();
  // Three calls in quick succession count as one hit, because those that come while the capsule is
  // reacting are dropped. The 40 steps let the reaction finish.
  const auto hit = [&] {
    for (int i = 0; i < 3; ++i) {
      show->ToNext();
      Step(2);
    }
    Step(40);
  };
  Step(70);
  hit();
  EXPECT_EQ(show->State(), State::Break0);
  // Resets a capsule that is cracked once, so the count of three must begin again below.
  show->Reset();
  Step(70);
  for (const State state : {State::BreakIdle, State::Break0, State::Break1}) {
    EXPECT_EQ(show->State(), state);
    hit();
  }
  // The table of lots is empty, yet the show has to reach its end and clear.
  EXPECT_TRUE(m_Runner.RunToClear());
  EXPECT_TRUE(Get<Animator>("GoldCard")->IsInState("Appear"));
  Step(60);
  EXPECT_FALSE(InputManagerScript::Instance()->IsInvalidMode()) << "the result's buttons are dead";
  EXPECT_EQ(DunmorrowGachaStartUp::GetAnimator(), Get<Animator>("Machine"));
  EXPECT_EQ(DunmorrowGachaBreak::GetAnimator(), Get<Animator>("Capsule"));

  // A hit on the spent capsule is not kept for the next attempt.
  show->ToNext();
  show->Reset();
  Step(70);
  EXPECT_EQ(show->State(), State::BreakIdle);
}

TEST_F(Battle, EachStrokeFiresTheCannonOnce) {
  Place(
      R"({"name": "Cannon", "DunmorrowCanon": {"canonBody": "Barrel", "trigger": "Button", "coolTime": 0,
      "bulletPrefab": {"tag": "shot", "Body": {"mass": 3, "gravityScale": 0}}}, "children": [
    {"name": "Barrel", "angle": 30}, {"name": "Button", "position": [0, -2], "Collider": {"shape": {"box": [3, 1]}, "bounciness": 0.5}}]})");
  Draw({{-1, 0}, {1, 0}});
  Step(120);
  ASSERT_EQ(FindAllWithTag("shot").size(), 1u);
  const auto shot = FindWithTag("shot")->GetComponent<Body>();
  // 1200 / 60 = 20, although the ball's mass is 3: the mass does not enter the launch speed.
  EXPECT_NEAR(shot->Velocity().Length(), 1200.0f / 60, 1e-3f);
  EXPECT_NEAR(shot->Velocity().Angle(), 30, 1e-3f);

  // The same ball is fired again, with nothing left of its first flight.
  Retry();
  Get<DunmorrowCanon>("Cannon")->Shoot();
  Step();
  // Speed left over from the first flight would add to the launch and show up here.
  EXPECT_NEAR(shot->Velocity().Length(), 1200.0f / 60, 1e-3f);
}

TEST_F(Battle, ABlastThrowsWhatIsBelowItUpwardsOnce) {
  Place(
      R"({"name": "Bomb", "tag": "question_root", "Body": {"gravityScale": 0}, "shape": {"circle": 0.5}, "DunmorrowBom": {}},
    {"name": "Crate", "position": [0.9, -1.2], "Body": {"mass": 7, "gravityScale": 0}, "Collider": {}})");
  Get<DunmorrowBom>("Bomb")->Bomb();
  Step(30);
  // The crate is 1.5 away in the direction (0.6, -0.8). It is thrown at 200 / 60 whatever its mass
  // of 7, with the downward part turned upwards.
  EXPECT_NEAR(Get<Body>("Crate")->Velocity().x, 0.6f * 200 / 60, 1e-3f);
  EXPECT_NEAR(Get<Body>("Crate")->Velocity().y, 0.8f * 200 / 60, 1e-3f);
  Retry();
  // The retry has to give back a solid collider and the original size.
  EXPECT_TRUE(Get<Collider>("Bomb")->IsEnabled() && !Get<Collider>("Bomb")->IsTrigger());
  EXPECT_EQ(FindByName("Bomb")->LocalScale().x, 1);
}

TEST_F(Battle, ABombGoesOffOnlyForItsTagsAndKnocksBackWhatItHits) {
  Place(R"(
    {"name": "Bomb", "Body": {"gravityScale": 0}, "shape": {"circle": 0.5}, "DunmorrowBom": {"triggerTags": ["crate"]}},
    {"name": "Crate", "tag": "barrel", "position": [1.5, 0], "Body": {"gravityScale": 0}, "Collider": {}})");
  // The wrong tag comes first, because going off disables the bomb's collider, which the second
  // round needs.
  for (const bool is_its_tag : {false, true}) {
    if (is_its_tag) FindByName("Crate")->SetTag("crate");
    FindByName("Bomb")->SetPosition({});
    FindByName("Crate")->SetPosition({1.5f, 0});
    Get<Body>("Bomb")->SetVelocity({2, 0});
    Get<Body>("Crate")->SetVelocity({});
    Step(60);
    EXPECT_EQ(Get<Collider>("Bomb")->IsEnabled(), !is_its_tag);
  }
  // The hit leaves both at 1, the recoil takes 100 / 60 of that, and the blast adds 200 / 60.
  EXPECT_NEAR(Get<Body>("Crate")->Velocity().x, 1 - 100.0f / 60 + 200.0f / 60, 0.01f);
}

TEST_F(Battle, ABeamSweepsFromItsCueUntilItsAngleIsBelowNinety) {
  Place(R"(
    {"name": "Beam", "Animator": {"controller": {"states": [{"name": "Anim"}, {"name": "End"}]}},
     "MonsterBeam": {"start": 120, "speed": [0, 0, -40], "hitEffectNormal": "Scorch", "hitEffectFire": "Scorch"},
     "children": [{"shape": {"box": [0.2, 4], "at": [0, 2], "trigger": true}, "name": "Ray", "DamageCollision": {"damage": 30}},
                  {"name": "Scorch", "ParticleSystem": {}}]},
    {"name": "Knight", "position": [-3, -0.5], "Body": {"type": "kinematic"}, "shape": {"circle": 0.2}, "HPObjectBridge": {}})");
  const auto beam = Get<MonsterBeam>("Beam");
  Step(30);
  // Time alone doesn't start the sweep; the beam waits for OnEmit.
  EXPECT_NEAR(beam->Object().Angle(), 120, 1e-3f);
  beam->OnEmit();
  Step(15);
  // 15 steps at 40 degrees a second are 10 degrees. The knight lies at about 99 degrees, so he is
  // not touched yet.
  EXPECT_NEAR(beam->Object().Angle(), 110, 1e-2f);
  EXPECT_EQ(Lost("Knight"), 0);
  Step(60);
  // A step turns the beam by 0.67 degrees, so it stops somewhere within one step below 90. The
  // tolerance also takes in rounding at 90 itself.
  EXPECT_NEAR(beam->Object().Angle(), 89.6f, 0.41f);
  // The beam rests on the knight for several steps but hurts him once.
  EXPECT_EQ(Lost("Knight"), 30);
  EXPECT_TRUE(Get<Animator>("Beam")->IsInState("End"));
  EXPECT_FALSE(Get<Collider>("Ray")->IsEnabled());
}

TEST_F(Battle, ADragonLeftAloneFellsTheArcherWhoThenHoldsHisFire) {
  m_Runner.Open(QuestionFile::Load(1318));
  Step(1500);
  EXPECT_TRUE(Get<HPObject>("Archer")->IsDead());
  const float dealt = Lost("Dragon");
  // He must have been shooting before he fell, otherwise the unchanged loss below would prove
  // nothing.
  EXPECT_GT(dealt, 0);
  Step(300);
  EXPECT_EQ(Lost("Dragon"), dealt);
}

TEST_F(Battle, AGunnerWhoWasShotOpensFireWithinHalfASecondOfARetry) {
  m_Runner.Open(QuestionFile::Load(1320));
  Step();
  const auto animator = Get<Animator>("Pirate");
  Get<DunmorrowGunner>("Pirate")->Dead();
  Step(400);
  EXPECT_TRUE(animator->IsInState("Dead"));
  Retry();
  while (!animator->IsInState("Shoot") && m_Runner.Frame() < 60) Step();
  // The frame count starts over with the attempt. The limit of 60 in the loop ends the wait if he
  // never shoots, and then the upper bound fails. Half a second is 30 frames, with 3 to spare.
  EXPECT_GE(m_Runner.Frame(), 5);
  EXPECT_LE(m_Runner.Frame(), 33);
}

TEST_F(Battle, ARetryGivesABurntThingItsColourAndColliderBack) {
  Place(R"(
    {"tag": "question_root", "position": [0, 2], "Body": {}, "Animator": {"controller": {"triggers": ["Start", "Reset"], "states": [{"name": "Idle"}]}},
     "children": [{"shape": {"circle": 0.5, "trigger": true}, "DunmorrowFireEffect": {"targetTags": ["straw"]}}]},
    {"children": [{"name": "Straw", "tag": "straw", "shape": {"circle": 0.5}}]})");
  Step(120);
  // Burning leaves the thing grey and without a collider, so both have to be undone by the retry.
  EXPECT_EQ(Get<SpriteRenderer>("Straw")->GetColor(), Color(0.6f, 0.6f, 0.6f, 1));
  EXPECT_FALSE(Get<Collider>("Straw")->IsEnabled());
  Retry();
  EXPECT_EQ(Get<SpriteRenderer>("Straw")->GetColor(), Color::White());
  EXPECT_TRUE(Get<Collider>("Straw")->IsEnabled());
}

}  // namespace

/*
 * Checks water that acts on bodies, fills and drains. Rates in the scene text are per second, so
 * the tests step for whole seconds or parts of them and compare levels, colours and strength with
 * the sums. Amounts of water are fractions of a full vessel, which the props turn into heights.
 * Each test but the splash one closes its sums with exact or nearly exact figures.
 */
#include "engine/particles/particle_system.h"
#include "gimmick_fixture.h"
#include "gimmicks/fish_scooping.h"
#include "gimmicks/water_container.h"

namespace {

using WaterProps = GimmickTest;

TEST_F(WaterProps, AFastBodySplashesAndIsSluggishOnlyWhileInside) {
  OpenWith(Ball("Ball", {0, 3}) + R"(, {"name": "Pond", "shape": {"box": [4, 2], "trigger": true},
    "WaterArea": {"properties": {"gravityScale": 0.25}},
    "WaterEffect": {"effectRoot": ".", "particleBase": "Splash"}, "children": [
      {"name": "Splash", "position": [0, 1], "ParticleSystem": {"playOnEnable": false, "burst": 5}}]})");
  const auto body = Of<Body>("Ball");
  // Splashing starts between the two speeds. The slow one goes first because the splash made by
  // the fast one stays in the scene and would be found in the next round.
  for (const float speed : {3.4f, 3.5f}) {
    body->SetVelocity({0, -speed});
    Move("Ball", {1.5f, 0.9f});
    EXPECT_EQ(body->GravityScale(), 0.25f);
    EXPECT_EQ(static_cast<bool>(FindByName("Splash(Clone)")), speed == 3.5f);
    Move("Ball", {0, 3});
    EXPECT_EQ(body->GravityScale(), 1);
  }
  // Beside the body in x, but at the height of the particle base.
  EXPECT_THAT(PlaceOf("Splash(Clone)"), IsAbout(1.5f, 1));
  Retry();
  EXPECT_FALSE(Of<ParticleSystem>("Splash(Clone)")->IsPlaying());
}

TEST_F(WaterProps, RainRaisesTheLevelWhichSinksWhenItStops) {
  OpenWith(R"({"name": "Level"}, {"name": "Tub", "WaterAreaOnParticleCollision":
                {"target": "Level", "surface": [0, 2], "value": 0.5, "atten": 0.25}})");
  for (int frame = 0; frame < 60; ++frame) {
    // Sent by hand in place of real drops, once a step.
    FindByName("Tub")->SendMessage(ParticleSystem::COLLISION_MESSAGE, FindByName("Level"));
    Step();
  }
  // 60 steps at 0.5 a second fill half of the range from 0 to 2, which is a height of 1.
  EXPECT_THAT(PlaceOf("Level"), IsAbout(0, 1));
  Step(61);
  // Without rain the level loses 0.25 of the range in a second, so it sinks by 0.5.
  EXPECT_THAT(PlaceOf("Level"), IsAbout(0, 0.5f));
}

TEST_F(WaterProps, AGlassMixesAndPoursBothLiquidsInProportion) {
  OpenWith(R"({"name": "Glass", "MaskedWaterAreaContents": {"effector": "Water", "area": "Water",
      "left": "L", "right": "R", "surface": "Water", "size": [1, 2], "contents": 0.5, "value": 0.1, "overflow": 30},
     "children": [{"name": "L", "position": [-0.5, 1]}, {"name": "R", "position": [0.5, 1]},
       {"name": "Water", "layer": "Default", "BuoyancyEffector": {"density": 4}, "shape": {"box": [1, 0.2], "trigger": true}}]},
    {"name": "Tap", "position": [0.5, 3], "WaterMixer": {"waterArea": "Glass", "value": 0.3, "target": "Water",
      "mask": ["Default"], "spriteRenderer": "Water", "baseColor": [0, 0, 0, 1], "waterColor": [1, 0, 0, 1]}})");
  const auto glass = Of<MaskedWaterAreaContents>("Glass");
  Step(10);
  EXPECT_EQ(glass->Contents(), 0.5f) << "the tap is exactly over the rim";

  // A second over the opening adds 0.3 to the 0.5 already there. Of the 0.8 in the glass 0.3 is
  // red, hence the colour; the surface stands at -1 + 0.8 * 2 = 0.6, and the density is 4 * 0.8 =
  // 3.2.
  Move("Tap", {0, 3}, 60);
  Move("Tap", {3, 3});
  EXPECT_NEAR(ColorOf("Water").r, 0.3f / 0.8f, 1e-4f);
  EXPECT_THAT(PlaceOf("Water"), IsAbout(0, 0.6f));
  EXPECT_NEAR(Of<BuoyancyEffector>("Water")->Density(), 3.2f, 1e-3f);

  FindByName("Glass")->SetAngle(90);
  Step(120);
  // Tipped by 90 degrees, the rim at L, (-0.5, 1), comes to lie at (-1, -0.5), and the surface
  // drops to that height. Both the first contents and the added part have lost some.
  EXPECT_THAT(PlaceOf("Water"), IsAbout(0, -0.5f));
  EXPECT_NEAR(glass->Contents(), 0.4f, 1e-4f);
  EXPECT_NEAR(glass->Additional(), 0.15f, 1e-4f);

  FindByName("Glass")->SetAngle(0);
  Retry();
  EXPECT_EQ(glass->Contents(), 0.5f);
  EXPECT_EQ(glass->Additional(), 0);
}

TEST_F(WaterProps, TheFishSwimsAndThePaperSoaksAndTears) {
  OpenWith(Ball("Fish", {3, -3}, "check_target",
                R"("Zindo2Fish": {"targetTag": "check_area", "speed": 30},)") +
           R"(, {"tag": "check_area", "shape": {"box": [10, 8], "trigger": true}},
    {"name": "Scoop", "Body": {}, "HPObjectBridge": {"param": {"isSkipDeadAction": true}},
     "Zindo2Poi": {"defaultObject": "Paper", "deadObject": "Shreds"}, "children": [{"name": "Shreds"},
       {"name": "Paper", "shape": {"circle": 0.5}, "Zindo2PoiBreaker": {"targetTag": "check_area",
        "spriteRenderer": ".", "value": 0.5, "hpObject": "Scoop", "startDef": 10, "endDef": 2}}]})");
  const auto health = Of<jp::co::vesko::physics::HPObject>("Scoop");
  Step(60);
  // A speed setting of 30 comes out as 30 / 60 = 0.5.
  EXPECT_THAT(VelocityOf("Fish"), IsAbout(0, 0.5f));
  // The soaking paper lowers the scoop's mass from 10 to 2 at 0.5 of the way a second: 10 - 8 *
  // 0.5 = 6 after one second.
  EXPECT_NEAR(health->param->mass, 6, 1e-3f);
  Step(90);
  // After 2.5 seconds the sum would be past the end, so the value is held at 2.
  EXPECT_EQ(health->param->mass, 2);
  health->Dead();
  Step();
  EXPECT_TRUE(FindByName("Shreds") && !FindByName("Paper"));
  Retry();
  Step();
  EXPECT_TRUE(FindByName("Paper") && !FindByName("Shreds"));
  // One step of soaking takes 8 * 0.5 / 60 = 0.07, so anything above 9.8 means that it began again
  // from 10.
  EXPECT_GT(health->param->mass, 9.8f);
}

}  // namespace

/*
 * Tries small gimmick components one by one in levels without gravity, where a body moves only
 * because the test places it or gives it a velocity. Move sets a position and steps some frames so
 * that physics reports the contact, and the outcome is read from components and transforms. Many
 * tests call Retry and look again, since a component has to restore what it changed. Distances are
 * chosen to overlap by a hair: a ball of radius 0.2 touches a circle of radius 1 at 1.2, so 1.195
 * is a contact with hardly any push.
 */
#include "gimmick_fixture.h"
#include "gimmicks/chari_object.h"
#include "gimmicks/ice_block.h"
#include "gimmicks/shrivel_object.h"
#include "gimmicks/teleport_zone.h"
#include "gimmicks/zindo_obake.h"
#include "physics/physics_object.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/physics_finger.h"
#include "puzzle/stand_still_object.h"

namespace {

using StrokeRules = GimmickTest;

TEST_F(StrokeRules, DotsThatComeBackFromThePoolGetTheRulesAgain) {
  OpenWith(
      R"({"position": [4, 0], "shape": {"circle": 1, "trigger": true}, "DrawObjectReleaseArea": {}},
    {"name": "Mist", "position": [-4, 0], "shape": {"circle": 1}, "IgnoreDrawObjectOptimized": {}},
    {"name": "Veil", "position": [-4, 3], "shape": {"circle": 1}, "IgnoreDrawObject": {}})",
      R"("DrawObjectMaterialSetter": {"material": {"friction": 0.01}},)");
  Ref<SceneObject> first_dot;
  for (int round = 1; round <= 2; ++round) {
    Draw({{0, 1}, {1, 1}});
    Step();
    if (!first_dot) first_dot = LastStroke()->Child(0);
    // Proves that the second stroke reuses the pooled dot. With a new dot the checks below would
    // say nothing about rules that have to be applied again.
    ASSERT_EQ(LastStroke()->Child(0), first_dot);
    for (const auto& dot : LastStroke()->GetComponentsInChildren<Collider>()) {
      EXPECT_EQ(dot->Material().friction, 0.01f);
      EXPECT_TRUE(Physics::IsIgnored(*dot, *Of<Collider>("Mist")));
      EXPECT_TRUE(Physics::IsIgnored(*dot, *Of<Collider>("Veil")));
    }
    // Carries the stroke into the release area, which returns its dots to the pool. The count of
    // strokes drawn does not go down with it.
    Move("DRAW_ROOT", {4, 0});
    EXPECT_FALSE(LastStroke());
    EXPECT_EQ(PhysicsDrawManagerScript::Instance()->DrawCnt(), round);
  }
}

TEST_F(StrokeRules, TheMassScaleReachesStrokesAndUnmarkedBodies) {
  OpenWith(Ball("Ball", {-4, 0}) +
               R"(, {"name": "Marked", "Body": {"mass": 3}, "MassModifierIgnore": {}})",
           R"("MassModifier": {"scale": 2},)");
  Draw({{0, 1}, {1, 1}});
  EXPECT_EQ(Of<Body>("Ball")->Mass(), 4);
  EXPECT_EQ(Of<Body>("Marked")->Mass(), 3);
  // A dot weighs 1 before scaling, so a stroke weighs twice its number of dots.
  EXPECT_EQ(Of<Body>("DRAW_ROOT")->Mass(), 2 * LastStroke()->ChildCount());
  EXPECT_EQ(jp::co::vesko::physics::PhysicsFinger::MassScale(), 2);
}

TEST_F(StrokeRules, ABodyPassesOnlyTheWallsItNames) {
  OpenWith(Ball("Ball", {0, 0}, "ghost", R"("IgnoreFieldCollision": {"ignoreFields": ["Left"]},)"));
  // Position and velocity are both set anew, so the bounce off the right wall does not affect the
  // run to the left.
  for (const float direction : {1, -1}) {
    Of<Body>("Ball")->SetVelocity({direction * 10, 0});
    Move("Ball", {direction * 5, 0}, 30);
    // Half a second at speed 10 would take a free ball from 5 to 10. The wall stands before 7, so
    // only a ball that passed it gets beyond that.
    EXPECT_EQ(std::abs(PlaceOf("Ball").x) > 7, direction < 0);
  }
}

using Props = GimmickTest;

TEST_F(StrokeRules, ASpeedLimitKeepsTheDirectionAndZeroIsNoLimit) {
  OpenWith(Ball("Capped", {-3, -3}, "a", R"("SpeedLimitter": {"limit": 5},)") + "," +
           Ball("Free", {2, -3}, "a", R"("SpeedLimitter": {},)"));
  for (const char* name : {"Capped", "Free"}) Of<Body>(name)->SetVelocity({6, 8});
  Step();
  // The speed of (6, 8) is 10, so a limit of 5 halves both parts.
  EXPECT_THAT(VelocityOf("Capped"), IsAbout(3, 4));
  EXPECT_THAT(VelocityOf("Free"), IsAbout(6, 8));
}

TEST_F(Props, APresserIsSolidOnlyOnItsWayDown) {
  OpenWith(
      R"({"name": "Press", "Body": {"type": "kinematic"}, "Collider": {}, "PresserCollision": {"target": "."}})");
  for (const float speed : {-1.0f, 1.0f, 0.0f}) {
    Of<Body>("Press")->SetVelocity({0, speed});
    Step();
    // Standing still counts as not moving down, so the collider is off at speed 0 as well.
    EXPECT_EQ(Of<Collider>("Press")->IsEnabled(), speed < 0);
  }
}

TEST_F(Props, AnIndicatorShowsOnceItsBodyHasBeenReleased) {
  OpenWith(
      R"({"name": "Held", "tag": "question_root", "Body": {"type": "kinematic"}, "Collider": {}, "StandStillObject": {}},
    {"name": "Lamp", "picture": {"circle": 1}, "StandStillColorCheck": {"target": "Held"}})");
  // Hidden by its alpha and not by being inactive, so the lamp can go on watching its target.
  EXPECT_EQ(ColorOf("Lamp").a, 0);
  Of<StandStillObject>("Held")->ReleaseRigidbody();
  Step();
  EXPECT_EQ(ColorOf("Lamp").a, 1);
}

TEST_F(Props, IceMeltsByItsContactsAndFreezesAgainAtARetry) {
  OpenWith(Ball("A", {-4, 0}, "fire") + "," + Ball("B", {4, 0}, "fire") +
           R"(, {"template": "templates/gimmicks/ice.json"})");
  const auto ice = Of<IceBlock>("Block");
  const Vec2 frozen_place = PlaceOf("Drop");
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The step of entry does not count, nor the first contact after a retry.
    Move("A", {-0.82f, 0}, 31 + attempt);
    EXPECT_FLOAT_EQ(ColorOf("Block").a, 0.5f);
    Move("B", {0.82f, 0}, 15);
    // Over these 15 frames A counts 15 times and B 14, which makes 59 of 60 with the first 30. The
    // alpha stays at 0.2 and does not follow the last 1/60 down, so the ice is still visible until
    // the next step melts it.
    EXPECT_FLOAT_EQ(ColorOf("Block").a, 0.2f);
    EXPECT_FALSE(ice->IsMelted() || Of<Body>("Drop"));
    Step();
    ASSERT_TRUE(ice->IsMelted() && Of<Body>("Drop"));
    Move("Drop", {3, 3});

    Retry();
    Step(2);
    // The drop has a body only while it is free, so a null body means that it is frozen in again.
    EXPECT_FALSE(ice->IsMelted() || Of<Body>("Drop"));
    EXPECT_THAT(PlaceOf("Drop"), IsAbout(frozen_place.x, frozen_place.y));
    EXPECT_EQ(ColorOf("Drop").a, 0);
  }
}

TEST_F(Props, AThingShrinksOnceForAValidHit) {
  OpenWith(Ball("Pin", {-4, 0}, "pin") + "," + Ball("Pebble", {4, 0}) + R"(,
    {"name": "Puff", "scale": 2, "shape": {"circle": 0.5}, "ShrivelObject": {"validTags": ["pin"]}})");
  const auto scale = [] { return FindByName("Puff")->LocalScale().XY(); };
  // Puff's radius is 0.5 * 2 = 1, so the pebble does touch it; only its tag keeps the thing from
  // shrinking.
  Move("Pebble", {1.195f, 0}, 20);
  EXPECT_EQ(scale(), Vec2(2, 2));
  Move("Pin", {-1.195f, 0}, 20);
  // Shrunk to a scale of 0.4, Puff has a radius of 0.2, so 0.395 is a second valid hit. Shrinking
  // again would give 0.08.
  Move("Pin", {-0.395f, 0}, 20);
  EXPECT_THAT(scale(), IsAbout(0.4f, 0.4f));
  Retry();
  EXPECT_EQ(scale(), Vec2(2, 2));
  EXPECT_FALSE(Of<ShrivelObject>("Puff")->IsShriveled());
}

TEST_F(Props, AScriptMakesEveryThingOfATagShrinkAtAStroke) {
  OpenWith(Ball("Hit", {0, 0}, "fruit") + "," + Ball("Missed", {4, 0}, "fruit"));
  const auto fruit = ShrivelObject::InitAll("fruit");
  // The tag sits on the hulls, one for each ball, while the scale that shrinks is the one of the
  // ball above them. The size is asserted because both entries are indexed below.
  ASSERT_EQ(fruit.size(), 2);
  Draw({{-0.5f, 1}, {0.5f, 1}});
  Of<Body>("DRAW_ROOT")->SetVelocity({0, -2});
  // The stroke falls 2 * 40 / 60, about 1.33 units, enough to reach the ball at the origin from y
  // = 1; the other ball is 4 units to the side.
  Step(40);
  EXPECT_TRUE(fruit[0]->IsShriveled() && !fruit[1]->IsShriveled());
  EXPECT_THAT(FindByName("Hit")->LocalScale().XY(), IsAbout(0.2f, 0.2f));
  EXPECT_EQ(ColorOf("MissedHull"), ShrivelObject::DefaultColor);
  Retry();
  EXPECT_EQ(FindByName("Hit")->LocalScale().XY(), Vec2(1, 1));
}

TEST_F(Props, AStrokeThatFallsFlatIntoAZoneIsSentOnceAndCanComeBack) {
  OpenWith(
      R"({"name": "Wide", "position": [-3, 0], "shape": {"box": [4, 0.4], "trigger": true}, "TeleportZone": {}},
    {"name": "Small", "position": [3, 0], "shape": {"circle": 0.3, "trigger": true}, "TeleportZone": {}})");
  TeleportZone::RegisterTeleportObjectTagOrName(DRAW_ROOT_TAG);
  // The last argument links the zones both ways, which the third glide below depends on.
  TeleportZone::CreateRelation(*Of<TeleportZone>("Wide"), *Of<TeleportZone>("Small"), true);
  Draw({{-4, 1}, {-2, 1}});
  // Half a second at speed 2 moves the stroke one unit, just the height at which it was drawn
  // above the zone. The sign of the returned x tells at which zone it is.
  const auto glide = [this](float speed) {
    Of<Body>("DRAW_ROOT")->SetVelocity({0, speed});
    Step(30);
    return LastStroke()->Child(0)->Position().x;
  };
  EXPECT_GT(glide(-2), 0);
  // On its way up the stroke leaves the small zone without being sent back. Only after that can it
  // enter again, and the next fall returns it to the wide one.
  EXPECT_GT(glide(2), 0);
  EXPECT_LT(glide(-2), 0);
}

TEST_F(Props, WhatIsTeleportedComesBackOnlyAfterLeavingItsZone) {
  const auto zone = [](const std::string& name, const std::string& x, const std::string& to) {
    return R"(, {"name": ")" + name + R"(", "position": [)" + x + R"(, 0],
      "shape": {"circle": 0.5, "trigger": true},
      "TeleportZone": {"accepts": ["Ball", "draw_root"], "targets": [")" +
           to + R"("]}})";
  };
  OpenWith(Ball("Ball", {0, -3}) + "," + Ball("Other", {1, -3}) + zone("West", "-4", "East") +
           zone("East", "4", "West"));
  Of<Body>("Ball")->SetVelocity({1, 0});
  // Enters 0.2 off the centre and with a speed of 1, yet is found at the centre of the other zone:
  // neither the offset nor the motion is carried over. It also stays there, although that zone
  // would send it back on a real entry.
  Move("Ball", {-4.2f, 0}, 10);
  EXPECT_THAT(PlaceOf("Ball"), IsAbout(4, 0));
  // Has to leave the zone first, or the next move would not count as entering it.
  Move("Ball", {0, -3});
  Move("Ball", {4, 0}, 10);
  EXPECT_THAT(PlaceOf("Ball"), IsAbout(-4, 0));
  Move("Other", {4, 0});
  EXPECT_THAT(PlaceOf("Other"), IsAbout(4, 0));

  // The second stroke is made of the dots that had arrived in the east.
  for (const float x : {-4, 4}) {
    Retry();
    Draw({{0, 1}, {0, 3}});
    Move("DRAW_ROOT", {x, 0.65f}, 10);
    EXPECT_THAT(LastStroke()->Child(0)->Position().XY(), IsAbout(-x, 0));
  }
}

TEST_F(Props, TheSlowerGhostAbsorbsTheFasterIfEitherIsFastEnough) {
  using jp::co::vesko::physics::userzindo5::ZindoObake;
  OpenWith(R"({"template": "templates/gimmicks/ghost.json", "name": "Fast", "position": [-1, 0]},
    {"template": "templates/gimmicks/ghost.json", "name": "Slow", "position": [1, 0]},
    {"template": "templates/gimmicks/ghost.json", "name": "Far", "position": [0, 3]})",
           R"("ZindoObakeJudge": {},)");
  const auto fast = Of<ZindoObake>("Fast/Sheet");
  const auto slow = Of<ZindoObake>("Slow/Sheet");
  // Starts with a retry, so each meeting begins 2 units apart. Both pairs of speeds close that gap
  // within the 50 frames, which leaves the speed as the difference between the results.
  const auto meet = [this](float fast_speed, float slow_speed) {
    Retry();
    Of<Body>("Fast")->SetVelocity({fast_speed, 0});
    Of<Body>("Slow")->SetVelocity({slow_speed, 0});
    Step(50);
  };
  // Neither 1.9 nor 1.5 is fast enough, whereas the 3 of the next meeting is, though the other
  // ghost has only 1.
  meet(1.9f, -1.5f);
  EXPECT_EQ(fast->evolvedCount + slow->evolvedCount, 0);
  meet(3, -1);
  EXPECT_EQ(slow->evolvedCount, 1);
  // The slower ghost grows by a fifth, and the faster one is hidden and not destroyed, so that the
  // retry below can bring it back.
  EXPECT_THAT(slow->Object().LocalScale().XY(), IsAbout(1.2f, 1.2f));
  EXPECT_FALSE(fast->GetComponent<SpriteRenderer>()->IsEnabled() || IsCleared());

  Retry();
  EXPECT_THAT(PlaceOf("Fast/Sheet"), IsAbout(-1, 0));
  EXPECT_TRUE(fast->GetComponent<Collider>()->IsEnabled() && !Of<Body>("Fast")->IsKinematic());
  EXPECT_EQ(slow->Object().LocalScale().XY(), Vec2(1, 1));
}

TEST_F(Props, StickyThingsFreezeWhatMovesAndFreeJustThatAtARetry) {
  OpenWith(Ball("Fly", {-4, 0}, "prey") + "," + Ball("Post", {4, 0}, "prey") + R"(,
    {"name": "Web", "tag": "question_root", "Body": {}, "shape": {"circle": 2, "trigger": true},
     "AdsorptionObject": {"targetTags": ["prey"]}})");
  const auto frozen = [] {
    return std::tuple(Of<Body>("Fly")->IsKinematic(), Of<Body>("Web")->IsKinematic(),
                      Of<Body>("Post")->IsKinematic());
  };
  // Held before it ever touches the web, so the web must not count it among the things it froze.
  Of<Body>("Post")->SetKinematic(true);
  Move("Fly", {-1, 0});
  EXPECT_EQ(frozen(), std::tuple(true, false, true));
  Move("Post", {1, 0});
  // Meeting something that cannot move freezes the web itself, where meeting the free Fly froze
  // the Fly.
  EXPECT_EQ(frozen(), std::tuple(true, true, true));
  Retry();
  // Post keeps the state it had before the contact; freeing whatever touched the web would have
  // let it go too.
  EXPECT_EQ(frozen(), std::tuple(false, false, true));
}

TEST_F(Props, AToppingJoinsOnlyAnUnchangedBody) {
  OpenWith(
      Ball("Nut", {-4, 0}, "nut", R"("UniteObject": {"targetTag": "cake", "isTrigger": true},)") +
      R"(, {"name": "Cake", "tag": "cake", "Body": {"type": "kinematic"}, "shape": {"circle": 1},
                 "PhysicsObject": {"attribute": 1}})");
  const auto carrier = [] { return FindByName("NutHull")->Parent()->Name(); };
  Move("Nut", {-1.195f, 0});
  EXPECT_EQ(carrier(), "Nut");
  // Joining is decided on entry, so the nut has to leave and touch the cake again after the
  // attribute has changed.
  Move("Nut", {-4, 0});
  Of<jp::co::vesko::physics::PhysicsObject>("Cake")->attribute = 0;
  Move("Nut", {-1.195f, 0});
  // Only the hull changes its parent, which is why its place and its trigger flag are checked
  // after the retry and not those of the nut.
  EXPECT_EQ(carrier(), "Cake");
  Retry();
  EXPECT_EQ(carrier(), "Nut");
  EXPECT_THAT(PlaceOf("NutHull"), IsAbout(-4, 0));
  EXPECT_FALSE(Of<Collider>("NutHull")->IsTrigger());
}

TEST_F(Props, ABicycleWaitsForAStrokeInEveryAttempt) {
  OpenWith(R"({"template": "templates/gimmicks/bicycle.json"},)" + Ball("Ball", {4, 0}));
  const auto bicycle = Of<ChariObject>("Bicycle");
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Touches the bicycle without releasing it: a ball is not a stroke, so the rider stays held
    // and the frame yellow.
    Move("Ball", {1.345f, 0});
    EXPECT_TRUE(Of<Body>("Rider")->IsKinematic());
    EXPECT_EQ(ColorOf("Frame"), HELD_YELLOW);
    Draw({{-1.2f, -1}, {-0.4f, -1}});
    // Rises 2 * 20 / 60, about 0.67 units, from y = -1.
    Of<Body>("DRAW_ROOT")->SetVelocity({0, 2});  // at a tyre
    Step(20);
    EXPECT_FALSE(bicycle->IsKinematic() || Of<Body>("Rider")->IsKinematic());
    EXPECT_EQ(ColorOf("Frame"), Color::White());
    Retry();
  }
  bicycle->SetVisibility(false);
  EXPECT_FALSE(Of<SpriteRenderer>("Frame")->IsEnabled() || Of<Collider>("TireLeft")->IsEnabled());
}

TEST_F(Props, HelpersShapeABodyFromSceneData) {
  OpenWith(Ball("Ghost", {-4, 0}) + R"(,
    {"name": "Tumbler", "Body": {}, "shape": {"circle": 1}, "CenterOfMassSetter": {"centerOfMass": "Weight"},
     "CollisionController": {"ignoreTargets": ["Ghost"]}, "children": [
      {"name": "Weight", "position": [0, -0.5], "FourceAngle": {"angle": [0, 0, 30]}},
      {"name": "Hint", "AutoDisable": {"duration": 1, "time": 0.75}}]},
    {"name": "Wedge", "position": [4, 0], "shape": {"polygon": [[0, 0], [1, 0], [0, 1]]},
     "PolygonCollider2DOffset": {"offset": [1, 0], "scale": [2, 3]}})");
  // Kept as a reference, so it can still be checked once it is inactive without being looked up by
  // name.
  const Ref<SceneObject> hint = FindByName("Hint");
  Of<Body>("Tumbler")->SetAngularVelocity(90);
  Move("Ghost", {0, 0}, 10);
  EXPECT_TRUE(hint->IsActive());
  Step(50);
  EXPECT_FALSE(hint->IsActive());
  EXPECT_THAT(PlaceOf("Ghost"), IsAbout(0, 0));
  // A second at 90 degrees per second, less a margin. The ghost sits inside the circle all the
  // while and would be pushed out if the pair were not ignored.
  EXPECT_GT(FindByName("Tumbler")->Angle(), 80);
  EXPECT_THAT(PlaceOf("Weight"), IsAbout(0, -0.5f)) << "it turns about the weight";
  // The weight keeps its own angle of 30 although its parent has turned.
  EXPECT_NEAR(FindByName("Weight")->Angle(), 30, 1e-3f);

  // Applied twice to show that the result is worked out from the original points. The offset comes
  // before the scale: (1, 0) becomes ((1 + 1) * 2, 0 * 3) = (4, 0), and applying it to that result
  // would give (10, 0).
  for (int time = 0; time < 2; ++time) FindByName("Wedge")->SendMessage("ApplyOffsetAndScale");
  EXPECT_THAT(Of<Collider>("Wedge")->GetShape().points,
              testing::UnorderedElementsAre(IsAbout(2, 0), IsAbout(4, 0), IsAbout(2, 3)));
}

TEST_F(Props, HeldBodiesWaitAnewInEveryAttempt) {
  OpenWith(Ball("Timed", {-4, 0}, "a", R"("RigidbodyReleaseTimer": {"time": 0.5},)") + "," +
           Ball("Coin", {4, 0}, "b", R"("CoinSpwanner": {"duration": 0.5, "target": "Coin"},)"));
  // The release is due after 30 frames, so 20 is before it and 40 after it. The last 20 would find
  // the bodies free if the retry did not start the timers again.
  for (const int frames : {20, 40, 20}) {
    Step(frames);
    const bool is_held = frames < 30;
    EXPECT_EQ(Of<Body>("Timed")->IsKinematic(), is_held);
    EXPECT_EQ(Of<Body>("Coin")->IsKinematic(), is_held);
    EXPECT_EQ(Of<Collider>("CoinHull")->IsEnabled(), !is_held);
    Retry();
  }
}

TEST_F(Props, EveryHitLeavesAMarkUntilTheRetry) {
  OpenWith(Ball("Ball", {-4, 0}) + R"(, {"shape": {"circle": 1},
    "CreateObjectAtCollision": {"target": ["check_target"], "src": {"tag": "splash", "active": false}}})");
  Move("Ball", {-1.195f, 0});
  Move("Ball", {-4, 0});
  Move("Ball", {0, 1.195f});
  const auto marks = FindAllWithTag("splash");
  // One mark for each of the two touches; the inactive pattern they are made from is not among
  // them.
  ASSERT_EQ(marks.size(), 2);
  // The ball above touches the circle at its top, so the second mark lies at the point of contact
  // and not at the centre of either body.
  EXPECT_LT(Distance(marks[1]->Position().XY(), Vec2(0, 1)), 0.02f);
  Retry();
  Step();
  EXPECT_FALSE(FindWithTag("splash"));
}

TEST_F(Props, AnItemInTheBoxKeepsTheLayerAsItIs) {
  OpenWith(
      R"({"name": "Key", "tag": "key", "position": [4, 0], "shape": {"circle": 0.2, "trigger": true}},
    {"name": "Item", "tag": "quest_item", "position": [4, 2], "shape": {"circle": 0.2, "trigger": true}},
    {"name": "Door", "shape": {"box": [2, 2]}, "SortOrderController": {"rect": ".", "target": "key",
      "layerA": "QuestionLayer", "orderA": 1, "layerB": "Default", "orderB": 2,
      "colliderScale": 0.8, "colliderAnchor": "Key"}})");
  // With no item in the box the key decides: inside gives order 1, outside order 2. An item inside
  // holds the last order, so the key's arrival in the second move shows only when the item leaves
  // in the third, and its departure in the fifth only at the sixth.
  const std::tuple<const char*, float, int> moves[] = {
      {"Item", 0, 2}, {"Key", 0, 2}, {"Item", 4, 1}, {"Item", 0, 1}, {"Key", 4, 1}, {"Item", 4, 2}};
  for (const auto& [name, x, order] : moves) {
    Move(name, {x, 0});
    EXPECT_EQ(Of<SpriteRenderer>("Door")->SortingOrder(), order) << name << " to " << x;
    EXPECT_EQ(FindByName("Door")->GetLayer(), Layer(order == 1 ? "QuestionLayer" : "Default"));
  }
}

}  // namespace

/*
 * Builds small stages as JSON documents and plays them in the user stage runtime, in a world with
 * the game's registry and content. Text helpers compose the documents, and the fixture puts each
 * one into a new play field, notes whether it was placed or failed, counts clears and draws
 * strokes through simulated touches. The tests cover drawing, goals, hit actions, cords,
 * effectors, falling, music and missing files. The last group feeds in damaged, extreme and deeply
 * nested documents, which must either play or be refused in an orderly way.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/install.h"
#include "app/registry.h"
#include "app/user_stage_file.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/capture.h"
#include "engine/input/input.h"
#include "engine/io/bundle.h"
#include "engine/io/file.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "framework/event_system_monitor.h"
#include "framework/sound_manager_script.h"
#include "puzzle/drawing_locks.h"
#include "puzzle/vocabulary.h"
#include "support/damage.h"
#include "support/engine_fixture.h"
#include "userstage/runtime/craft_rigidbody_util.h"
#include "userstage/runtime/effector_objects.h"
#include "userstage/runtime/elastic_cord_object.h"
#include "userstage/runtime/goal_manager.h"
#include "userstage/runtime/parts_manager.h"
#include "userstage/runtime/physics_draw_manager.h"

namespace {

using namespace jp::co::vesko::physics::craft;
using namespace define::Tag;
using Entry = PhysicsPersonalManager;

// A bare JSON member without a comma. Part() puts one before it, but whoever adds further members
// must write the comma between them.
constexpr char FIXED[] = R"("parts_kinematic": true)";

// `more` is further members, as JSON.
std::string Part(std::string_view tag, std::string_view uuid, Vec2 at, std::string_view more = "") {
  return fmt::format(
      R"({{"parts_object_tag": "{}", "parts_base_name": "{}", "parts_pos_x": {}, "parts_pos_y": {}{}{}}})",
      tag, uuid, std::lround(at.x * 1000), std::lround(at.y * 1000), more.empty() ? "" : ", ",
      more);
}

// The goal is pasted in as JSON, not as a string, so the default gives a real null.
std::string Stage(const std::vector<std::string>& parts, std::string_view goal = "null") {
  return fmt::format(R"({{"parts_list": [{}], "goal_condition": {}}})", fmt::join(parts, ","),
                     goal);
}

// A fixed part named "Armed".
std::string Armed(std::string_view tag, Vec2 at, int hit_by, int action, int value = 100) {
  return Part(
      tag, "block", at,
      fmt::format(R"({}, "parts_object_name": "Armed", "parts_hit_action": {{"hit_action_use": true,
                             "hit_object_type": {}, "hit_action_type": {}, "hit_action_value": {}}})",
                  FIXED, hit_by, action, value));
}

// Two ends name each other, and one of them is marked as the owner. The shrink value of 25 is the
// same for each end, so tests vary just the extend value.
std::string CordEnd(std::string_view name, std::string_view other, bool owns, int extend) {
  return Part(
      TAG_ELASTIC_CODE, "375", {},
      fmt::format(R"("parts_object_name": "{}", "parts_elastic_cord": {{"elastic_link_object": "{}",
                             "elastic_link_parant": {}, "elastic_extend_value": {}, "elastic_shrink_value": 25}})",
                  name, other, owns, extend));
}

std::string Members(const std::string& parts) { return "\"parts_group_list\": [" + parts + "]"; }

// Each test has a world of its own, with the camera that strokes need to turn world points into
// screen points and an event system. Any callback error fails the test when the world goes.
class UserStageRuntimeTest : public testing::Test {
 protected:
  // Pending after a start means that neither hook has run, so the build has neither finished nor
  // reported a failure.
  enum class Outcome { Pending, Placed, Failed };

  UserStageRuntimeTest() {
    Instantiate(Assets::Load<Template>("templates/ui/main_camera.json"));
    Spawn(R"({"EventSystem": {}})");
  }
  ~UserStageRuntimeTest() override { EXPECT_EQ(m_World.ErrorCount(), 0); }

  void Step(int frames = 1) { m_World.Step(frames); }

  // In a new play field.
  Outcome Start(const std::string& document, std::string_view field_keys = "") {
    // The old field needs a frame to go and the new one a frame to come up, before the stage is
    // handed over. Otherwise searches by tag or name could meet objects of the stage before.
    if (m_Field) m_Field->Destroy();
    Step();
    m_Field =
        Spawn(fmt::format(R"({{"template": "templates/craft/play_field.json"{}}})", field_keys));
    Step();
    m_Clears = 0;
    m_Misses = 0;
    m_Outcome = Outcome::Pending;
    // The hooks are set before the mode starts, so that a failure reported during the start is
    // caught as well. They stay in place afterwards, so a later retry updates the same outcome and
    // counters.
    Entry::SetProcessCleared([this] { ++m_Clears; });
    Entry::SetMissingPartProcess([this] {
      m_Outcome = Outcome::Failed;
      ++m_Misses;
    });
    // Reading the document may throw a DataError. The outcome is then still Pending, since it was
    // reset just above.
    Entry::StartPhysicsMode(
        std::make_shared<PartsStorageManager>(FromWire<PartsStorageManager>(Json::Parse(document))),
        [this] { m_Outcome = Outcome::Placed; });
    Step(5);
    return m_Outcome;
  }

  // One point a frame. Gives the newest stroke.
  Ref<SceneObject> Draw(const std::vector<Vec2>& points) {
    // The points must not be empty. The finger goes down on the first point and is moved there
    // again in the first frame, so a list with one point is a tap. The frame after the release
    // lets the stroke be finished.
    Input::Press(0, Camera::Main()->WorldToScreen(points.front()));
    for (const Vec2 point : points) {
      Input::Move(0, Camera::Main()->WorldToScreen(point));
      Step();
    }
    Input::Release(0);
    Step();
    const auto strokes = FindAllWithTag(TAG_DRAW_ROOT);
    return strokes.empty() ? nullptr : strokes.back();
  }

  // A bundle with a single file whose text, a lone brace, is not valid JSON. While it is mounted,
  // it stands in front of the real file at that path.
  static std::shared_ptr<const AssetSource> BrokenFile(const std::string& path) {
    return Bundle::FromBytes(Bundle::Pack({{path, "{"}}), "test");
  }

  World m_World{GameRegistry(), {.assets = ContentFolder()}};
  Ref<SceneObject> m_Field;
  Outcome m_Outcome = Outcome::Pending;
  int m_Clears = 0;
  int m_Misses = 0;
};

// Each dot is a child of the stroke and adds 1 to its mass, up to the limit. In the second case
// the two points and the 13 dots between them make 15. In the last, 156 dots still weigh 99. Each
// row starts a new stage, so a draw count of 1 also shows that the count begins afresh.
TEST_F(UserStageRuntimeTest, AStrokeWeighsItsDots) {
  const struct {
    const char* what;
    std::vector<Vec2> points;
    int dots;
    int mass;
  } CASES[] = {
      {"a tap, even on the origin", {{0, 0}}, 1, 1},
      {"a gap of 2 takes 13 fill dots, the first a double", {{-4, 0}, {-2, 0}}, 15, 15},
      {"a part in the way ends it for good", {{1.05f, 0}, {5, 0}, {5, 2}}, 9, 9},
      {"it may start once the finger has left a part", {{3, 0}, {3, 2}}, 1, 1},
      {"points off the field are passed over", {{6.2f, 0}, {7.5f, 0}, {6.2f, 0.2f}}, 2, 2},
      {"it weighs 99 at most", {{-6, 2}, {6, 2}, {-6, 4}}, 156, 99},
  };
  for (const auto& row : CASES) {
    SCOPED_TRACE(row.what);
    Start(Stage({Part(TAG_PARTS, "block", {3, 0}, FIXED)}));
    const Ref<SceneObject> stroke = Draw(row.points);
    EXPECT_EQ(stroke->ChildCount(), row.dots);
    EXPECT_EQ(stroke->GetComponent<Body>()->Mass(), row.mass);
    EXPECT_EQ(PhysicsDrawManager::DrawCount(), 1);
    EXPECT_EQ(PhysicsDrawManager::DrawMass(), row.mass);
  }
}

// The parts are fixed, so what is inside the area at the start stays there. A clear_num of 0 asks
// for all targets, and there must be at least one. With 2, three inside will do, but not when
// compare_sign is 1. With clear_condition 2 it is the targets outside that count: one of three
// satisfies a clear_num of 1, but without a number one of two is not enough.
TEST_F(UserStageRuntimeTest, TheGoalCountsItsTargets) {
  const std::string area = Part(TAG_CLEAR_RANGE, "", {}, FIXED);
  const std::string in = Part(TAG_CLEAR_TARGET, "ball", {}, FIXED);
  const std::string out = Part(TAG_CLEAR_TARGET, "ball", {4, 0}, FIXED);
  const struct {
    std::vector<std::string> parts;
    const char* goal;
    bool clears;
  } CASES[] = {
      {{area, in, in}, R"("clear_num": 0)", true},
      {{area, in, out}, R"("clear_num": 0)", false},
      {{area}, R"("clear_num": 0)", false},
      {{area, in, in, in}, R"("clear_num": 2)", true},
      {{area, in, in, in}, R"("clear_num": 2, "compare_sign": 1)", false},
      {{area, in, in, out}, R"("clear_num": 2, "compare_sign": 1)", true},
      {{area, Armed(TAG_CLEAR_TARGET, {}, 1, 0)}, R"("clear_num": 1)", false},
      {{area, Armed(TAG_CLEAR_TARGET, {}, 1, 2)}, R"("clear_num": 1)", true},
      {{area, Armed(TAG_CLEAR_TARGET, {}, 3, 1)}, R"("clear_num": 1)", true},  // once it has grown
      {{area, in, in, out}, R"("clear_condition": 2, "clear_num": 1)", true},
      {{area, in, out}, R"("clear_condition": 2)", false},
      {{area}, R"("clear_condition": 2, "clear_target_type": 1)", false},
  };
  for (const auto& row : CASES) {
    const std::string stage = Stage(row.parts, fmt::format(R"({{"clear_type": 4, {}}})", row.goal));
    ASSERT_EQ(Start(stage), Outcome::Placed);
    Step(10);
    // The flag compares as 0 or 1, so a goal that reports its clear twice fails as well.
    EXPECT_EQ(m_Clears, row.clears) << stage;
  }
}

// The first dot falls through the area: the count-down starts, takes retry away and gives it back
// once the dot has left. The second stroke comes to rest inside, so its count-down runs to the
// end, somewhere between 170 and 190 frames after the stroke. Input is blocked from the clear
// until the closing hook has run.
TEST_F(UserStageRuntimeTest, ACountDownThatStopsGivesRetryAndInputBack) {
  const std::string area =
      Part(TAG_CLEAR_RANGE, "", {0, -2}, FIXED + std::string(R"(, "parts_scale_y": 3000)"));
  Start(Stage({area}, R"({"clear_type": 4, "clear_target_type": 1, "clear_condition": 1})"));
  bool has_ended = false;
  Entry::SetProcessAfterCleared([&has_ended] { has_ended = true; });

  Draw({{0, -0.6f}});
  Step(20);
  EXPECT_FALSE(ClearCountListener::IsEnableReset());
  Step(300);  // it has fallen through
  EXPECT_TRUE(ClearCountListener::IsEnableReset());
  EXPECT_TRUE(EventSystemMonitor::IsActive());
  EXPECT_EQ(m_Clears, 0);

  Draw({{-2, -4.2f}, {0, -2}, {2, -4.2f}});
  Step(170);
  EXPECT_EQ(m_Clears, 0);
  Step(20);
  EXPECT_EQ(m_Clears, 1);
  EXPECT_FALSE(EventSystemMonitor::IsActive());
  Step(120);
  EXPECT_TRUE(has_ended);
  EXPECT_TRUE(EventSystemMonitor::IsActive());
  Draw({{4, 2}});
  // Two strokes came before the last one and the count still stands at two, although the input is
  // active again.
  EXPECT_EQ(PhysicsDrawManager::DrawCount(), 2);
}

// The resting dot keeps the count-down going in the low area while the other falls through the
// high one. The falling dot has left its area by the end but still has the colour of a dot inside.
// 100 frames are too few for the count-down to finish, so there is no clear yet.
TEST_F(UserStageRuntimeTest, ADotThatPassedThroughTheGoalAreaStaysMarkedUntilTheNextCheck) {
  const auto area = [](Vec2 at, Vec2 size) {
    return Part(TAG_CLEAR_RANGE, "", at,
                fmt::format(R"({}, "parts_scale_x": {}, "parts_scale_y": {})", FIXED,
                            std::lround(size.x * 1000), std::lround(size.y * 1000)));
  };
  Start(Stage({area({-3, -3.5f}, {3, 3}), area({3, 1}, {2, 3})},
              R"({"clear_type": 4, "clear_target_type": 1, "clear_condition": 1})"));
  const Ref<SpriteRenderer> resting = Draw({{-3, -3}})->GetComponentInChildren<SpriteRenderer>();
  const Ref<SpriteRenderer> falling = Draw({{3, 4}})->GetComponentInChildren<SpriteRenderer>();
  Step(100);  // through the high area and onto the floor, while the count-down runs
  ASSERT_LT(falling->Object().Position().y, -3);
  EXPECT_EQ(m_Clears, 0);
  EXPECT_EQ(resting->GetColor(), CLEAR_MAGENTA);
  EXPECT_EQ(falling->GetColor(), CLEAR_MAGENTA);
}

// The goal here is that the targets have left the area, and a retry removes them for a moment.
// That must not count as a clear.
TEST_F(UserStageRuntimeTest, ARetryIsNotTakenForEverythingLeaving) {
  Start(Stage({Part(TAG_CLEAR_RANGE, "", {}, FIXED), Part(TAG_CLEAR_TARGET, "ball", {}, FIXED)},
              R"({"clear_type": 4, "clear_condition": 2})"));
  // As a button does it: after the frame's physics, which has asked for a check.
  struct RetryButton : Component {
    void Update() override {
      Entry::ResetPhysics();
      Destroy();
    }
  };
  // The gaps between retries differ so that some come while the stage from the one before is still
  // being built. Exactly one target at the end shows that no earlier build has left its own
  // behind.
  for (const int frames : {1, 1, 2, 3, 10}) {
    m_Field->AddComponent<RetryButton>();
    Step(frames);
  }
  EXPECT_EQ(m_Clears, 0);
  EXPECT_EQ(FindAllWithTag(TAG_CLEAR_TARGET).size(), 1u);
}

TEST_F(UserStageRuntimeTest, AHitActionAnswersOnlyToItsKindOfObject) {
  // The order matters: these are the numbers that the document uses for the kind of object, from 0
  // for all to 3 for an area.
  enum Kind { ALL, DRAW, PARTS, AREA };
  for (const Kind wanted : {ALL, DRAW, PARTS, AREA}) {
    // Each of the 12 pairs gets a new stage. A ball or a dot drops onto the armed part from above,
    // while an area lies over it from the start. If the kinds match, the part grows to 150
    // percent, otherwise its scale stays 1.
    for (const Kind hitter : {DRAW, PARTS, AREA}) {
      std::vector<std::string> parts = {Armed(TAG_PARTS, {}, wanted, 1, 150)};
      if (hitter == PARTS) parts.push_back(Part(TAG_PARTS, "ball", {0, 1.5f}));
      if (hitter == AREA) parts.push_back(Part(TAG_CLEAR_RANGE, "", {}, FIXED));
      Start(Stage(parts));
      if (hitter == DRAW) Draw({{0, 1.5f}});
      Step(60);
      const bool fires = wanted == ALL || wanted == hitter;
      EXPECT_EQ(FindByName("Armed")->LocalScale().x, fires ? 1.5f : 1)
          << wanted << " by " << hitter;
    }
  }
}

// The ball has no gravity and lies to the right of the armed part, so the blast alone gives it
// speed along x. The area over the part sets it off. The expected speed is 100 / 60, about 1.67,
// to the right for the positive value and to the left for the negative one. The plain value 100
// pushes nothing, yet the part loses its colliders all the same.
TEST_F(UserStageRuntimeTest, AnExplosionPushesByItsPackedPower) {
  const std::string ball = Part(TAG_CLEAR_TARGET, "ball", {1.2f, 0}, R"("parts_gravityscale": 0)");
  const std::string fuse = Part(TAG_CLEAR_RANGE, "", {}, FIXED);
  for (const auto& [packed, speed] : {std::pair(100'011'003, 1), {-100'011'003, -1}, {100, 0}}) {
    Start(Stage({Armed(TAG_PARTS, {}, 3, 2, packed), ball, fuse}));
    Step(30);
    const Vec2 velocity = FindWithTag(TAG_CLEAR_TARGET)->GetComponent<Body>()->Velocity();
    EXPECT_NEAR(velocity.x, speed * 100 / 60.0f, 0.05f) << packed;
    EXPECT_FALSE(FindByName("Armed")->GetComponentInChildren<Collider>());
  }
  EXPECT_EQ(FindByName("Armed")->LocalScale().x, 1);
}

// The group contains a target and a further group. Neither of those tags may be found afterwards,
// and the group itself answers to the tag of a plain part. A second after the start it must still
// exist, though without any collider.
TEST_F(UserStageRuntimeTest, AnExplodingGroupIsAPlainPartThroughoutAndStaysUntilItHasBlown) {
  const std::string members =
      Members(Part(TAG_CLEAR_TARGET, "ball", {}) + "," +
              Part(TAG_GROUP, "", {1, 0}, Members(Part(TAG_PARTS, "block", {1, 0}))));
  const std::string group = Part(
      TAG_GROUP, "", {},
      fmt::format(R"({}, "parts_object_name": "Armed", "parts_hit_action": {{"hit_action_use": true,
                     "hit_object_type": 3, "hit_action_type": 2, "hit_action_value": 100011003}}, {})",
                  FIXED, members));
  ASSERT_EQ(Start(Stage({group, Part(TAG_CLEAR_RANGE, "", {}, FIXED)})), Outcome::Placed);
  Step(60);
  const Ref<SceneObject> blown = FindByName("Armed");
  ASSERT_TRUE(blown);
  EXPECT_EQ(blown->Tag(), TAG_PARTS);
  EXPECT_FALSE(FindWithTag(TAG_GROUP) || FindWithTag(TAG_CLEAR_TARGET));
  EXPECT_FALSE(blown->GetComponentInChildren<Collider>());
}

// The ends A and B sit on two balls 4 apart. B comes later, so its extend value of 100 applies and
// not the 0 of A, and the shrink value of 25 shortens the distance from 4 to 3. C and D are on the
// same ball, so they get no spring and are removed.
TEST_F(UserStageRuntimeTest, ACordTakesItsLaterEndsValuesAndNeedsTwoBodies) {
  Start(Stage({Part(TAG_PARTS, "ball", {0, 4}, FIXED + ("," + Members(CordEnd("A", "B", true, 0)))),
               Part(TAG_PARTS, "ball", {}, Members(CordEnd("B", "A", false, 100))),
               Part(TAG_PARTS, "ball", {3, 0},
                    Members(CordEnd("C", "D", true, 0) + "," + CordEnd("D", "C", false, 0)))}));
  // The new ends must not find the old. Whoever waits for the stage is told before anything of it
  // moves.
  std::size_t springs_when_told = 9;
  bool was_kinematic = false;
  Entry::ResetPhysics([&] {
    springs_when_told = FindComponents<SpringJoint>().size();
    was_kinematic = FindWithTag(TAG_PARTS)->GetComponent<Body>()->IsKinematic();
  });
  Step(3);
  EXPECT_EQ(springs_when_told, 0u);
  EXPECT_TRUE(was_kinematic);
  const auto springs = FindComponents<SpringJoint>();
  ASSERT_EQ(springs.size(), 1u);
  EXPECT_FLOAT_EQ(springs[0]->Frequency(), 1.25f);
  EXPECT_FLOAT_EQ(springs[0]->Distance(), 3);
  EXPECT_FALSE(FindByName("C") || FindByName("D"));
}

// The expected numbers agree with a base of 6 for an extend value of 0, used as it is when both
// ends are fixed or both can move. If just one can move, the base is multiplied by (101 - weight)
// / 80. For the weight of 50 here, that is 51 / 80.
TEST_F(UserStageRuntimeTest, BetweenTwoCordEndsThatMoveAlikeASpringIgnoresTheirWeight) {
  // Parts that are cord ends themselves, and hold the ends of a cord between them.
  const auto holder = [](std::string_view end, std::string_view other, bool owns, bool fixed) {
    return Part(
        TAG_PARTS, "ball", {owns ? -2.0f : 2.0f, 0},
        fmt::format(R"({}"parts_weight": 50000, "parts_elastic_cord": {{}}, {})",
                    fixed ? std::string(FIXED) + ", " : "", Members(CordEnd(end, other, owns, 0))));
  };
  const struct {
    bool owner_fixed;
    bool other_fixed;
    float frequency;
  } CASES[] = {{true, true, 6}, {false, false, 6}, {true, false, 6 * 51 / 80.0f}};
  for (const auto& row : CASES) {
    Start(
        Stage({holder("A", "B", true, row.owner_fixed), holder("B", "A", false, row.other_fixed)}));
    const auto springs = FindComponents<SpringJoint>();
    ASSERT_EQ(springs.size(), 1u);
    EXPECT_FLOAT_EQ(springs[0]->Frequency(), row.frequency) << row.owner_fixed << row.other_fixed;
  }
}

// C links to B, B links to A, and A owns the spring. With an extend value of 100 the numbers agree
// with a base of 1 and the factor (101 - weight) / 80: a weight of 1 gives 100 / 80 = 1.25. Once
// the owner's part is fixed, the weight of 21 on the other side gives 80 / 80 = 1.
TEST_F(UserStageRuntimeTest, ACordIsRetunedFromAnEndThatReachesItsOwnerOnlyThroughAnother) {
  Start(Stage(
      {Part(TAG_PARTS, "ball", {-2, 0}, Members(CordEnd("A", "B", true, 100))),
       Part(TAG_PARTS, "ball", {2, 0},
            FIXED + (R"(, "parts_weight": 21000, )" + Members(CordEnd("B", "A", false, 100)))),
       Part(TAG_PARTS, "ball", {0, 3}, FIXED + ("," + Members(CordEnd("C", "B", false, 100))))}));
  const Ref<SpringJoint> spring = FindComponent<SpringJoint>();
  ASSERT_TRUE(spring);
  EXPECT_FLOAT_EQ(spring->Frequency(), 1.25f);  // the owner's part moves, and weighs 1
  CraftRigidbodyUtil::SetIsKinematic(spring->AttachedBody(), true);
  FindByName("C")->GetComponent<ElasticCordObject>()->RenewalExtend();
  EXPECT_FLOAT_EQ(spring->Frequency(), 1);  // now only the other part can move, and weighs 21
}

// The override switches on startAsleep in the play field's template, so the target hangs still for
// 90 frames and nothing clears. The stroke is drawn 4 to the right of it, so the wake-up does not
// depend on being touched.
TEST_F(UserStageRuntimeTest, PartsThatStartAsleepWakeAtTheFirstStroke) {
  Start(Stage({Part(TAG_CLEAR_TARGET, "ball", {})}, R"({"clear_type": 1})"),
        R"(, "overrides": {"Parts": {"PartsManager": {"startAsleep": true}}})");
  Step(90);
  EXPECT_EQ(m_Clears, 0);
  Draw({{4, 0}});
  Step(90);
  EXPECT_EQ(m_Clears, 1);
}

// Without a floor, all three objects fall: the group, the stroke and the target. The document is
// written out here because Stage() has no place for the floor condition.
TEST_F(UserStageRuntimeTest, WhatFallsAwayIsRemovedButForATarget) {
  Start(
      fmt::format(R"({{"floor_condition": {{"is_floor_bottom": false}}, "parts_list": [{}, {}]}})",
                  Part(TAG_GROUP, "", {}, Members(Part(TAG_PARTS, "ball", {}))),
                  Part(TAG_CLEAR_TARGET, "ball", {2, 0})));
  Draw({{-2, 0}});
  Step(300);
  EXPECT_FALSE(FindWithTag(TAG_GROUP) || FindWithTag(TAG_DRAW_ROOT));
  EXPECT_TRUE(FindWithTag(TAG_CLEAR_TARGET));
}

// The sound manager must exist before the first start, as the stage changes the clip on its music
// source. An empty document gets the default craft music, and a named piece replaces it in the
// next stage.
TEST_F(UserStageRuntimeTest, TheStagesMusicTakesOverAndOutlastsARetry) {
  Instantiate(Assets::Load<Template>("templates/ui/sound_manager_server.json"));
  const Ref<AudioSource> music = SoundManagerScript::Instance()->m_BGMSource;
  Start("{}");
  EXPECT_EQ(music->Clip()->Name(), "bgm_craft");
  Start(R"({"bgm_info": {"uuid": "game_2"}})");
  EXPECT_EQ(music->Clip()->Name(), "bgm_game_2");
  EXPECT_TRUE(music->IsPlaying());

  music->Stop();  // a restart would undo this
  Entry::ResetPhysics();
  Step(5);
  EXPECT_FALSE(music->IsPlaying());
}

// Each document breaks one rule: a tag that parts may not have, a missing or mistyped member, a
// text that is too long or one part too many. Most of them also hold a good part, and that must
// not be placed either. Drawing must give no stroke, so the field is not left half playable.
TEST_F(UserStageRuntimeTest, AStageThatCannotBeBuiltSaysSoAndLeavesNothingToPlay) {
  const std::string good = Part(TAG_PARTS, "ball", {});
  const auto with = [&good](std::string_view more) {
    return Stage({good, Part("", "433", {}, more)});
  };
  for (const std::string& document :
       {Stage({Part("MainCamera", "ball", {})}), Stage({Part(TAG_DRAW_ROOT, "ball", {})}),
        with(R"("parts_area_effector": {"fource_area_power": 1})"),
        with(R"("parts_hit_action": {"hit_action_use": 1})"),
        with("\"parts_text\": \"" + std::string(9999, 'x') + '"'),
        Stage({good}, R"({"clear_type": "top"})"), std::string(R"({"bgm_info": {}})"),
        Stage(std::vector(PartsManager::MAX_PARTS + 1, good))}) {
    EXPECT_EQ(Start(document), Outcome::Failed) << document.substr(0, 300);
    EXPECT_FALSE(FindWithTag(TAG_PARTS));
    EXPECT_FALSE(Draw({{3, 3}}));
  }
}

// The first row lacks two parts but may report just one failure. In the second row the good part
// comes before the broken one, so finding nothing placed shows that loading is finished before
// placing begins.
TEST_F(UserStageRuntimeTest, AMissingPartIsToldOnceBeforeAnythingIsPlacedAndLeavesTheMode) {
  const struct {
    const char* what;
    std::vector<std::string> parts;
    const char* broken_file;
  } CASES[] = {
      {"not in the catalogue",
       {Part(TAG_PARTS, "no such part", {}), Part(TAG_PARTS, "nor this", {}),
        Part(TAG_PARTS, "ball", {})},
       nullptr},
      {"its file does not load",
       {Part(TAG_PARTS, "ball", {}), Part(TAG_CLEAR_TARGET, "star", {2, 0})},
       "templates/craft/parts/star.json"},
  };
  for (const auto& row : CASES) {
    SCOPED_TRACE(row.what);
    // The mount has to last through the start and ends with the row. A row without a broken file
    // mounts nothing.
    std::optional<ScopedMount> broken;
    if (row.broken_file) broken.emplace(BrokenFile(row.broken_file));
    EXPECT_EQ(Start(Stage(row.parts, R"({"clear_num": 7})")), Outcome::Failed);
    EXPECT_EQ(m_Misses, 1);
    EXPECT_FALSE(FindWithTag(TAG_PARTS) || FindWithTag(TAG_CLEAR_TARGET));
    EXPECT_EQ(CraftStateManager::PlayMode(), CraftStateManager::PLAY_MODE::PHYSICS);
    EXPECT_EQ(GoalManager::Condition().count, 7);  // the goal was read all the same
  }
}

// First the catalogue and then a part's file is broken. Once both mounts have ended, a retry of
// the same stage must succeed, so a failed load must not be remembered. The outcome changes to
// Placed because the hooks of the last start are still set.
TEST_F(UserStageRuntimeTest, AFileThatDoesNotLoadFailsTheBuildAndARetryLoadsIt) {
  const std::string stage =
      Stage({Part(TAG_PARTS, "ball", {}), Part(TAG_CLEAR_TARGET, "star", {2, 0})});
  {
    const ScopedMount broken(BrokenFile("master/craft_parts.json"));
    EXPECT_EQ(Start(stage), Outcome::Failed);
  }
  {
    const ScopedMount broken(BrokenFile("templates/craft/parts/star.json"));
    EXPECT_EQ(Start(stage), Outcome::Failed);
  }
  Entry::ResetPhysics();
  Step(5);
  EXPECT_EQ(m_Outcome, Outcome::Placed);
  EXPECT_TRUE(FindWithTag(TAG_CLEAR_TARGET));
}

// Powers are in thousandths, so 2000 becomes 2. The two point effectors have opposite signs, and a
// new power of 3 must keep each one's sign, hence -3 and 3. The order in which they are found does
// not matter to the check.
TEST_F(UserStageRuntimeTest, AnEffectorTakesANewPowerOrAngleAtOnce) {
  const auto point = [](std::string_view uuid, float x) {
    return Part(
        TAG_POINT_EFFECTER, uuid, {x, 0},
        R"("parts_object_name": "Point", "parts_point_effector": {"point_effector_power": 2000})");
  };
  ASSERT_EQ(Start(Stage({point("434", -4), point("435", -1),
                         Part(TAG_AREA_EFFECTER, "433", {3, 0},
                              R"("parts_object_name": "Wind", "parts_area_effector":
                                 {"fource_area_power": 1000, "fource_area_angle": 90000})")})),
            Outcome::Placed);
  std::vector<float> pulls;
  for (const auto holder : FindAllWithTag(TAG_POINT_EFFECTER)) {
    pulls.push_back(holder->GetComponentInChildren<PointEffector>()->ForceMagnitude());
    holder->GetComponent<PointEffectorObject>()->SetPower(3);
    pulls.push_back(holder->GetComponentInChildren<PointEffector>()->ForceMagnitude());
  }
  EXPECT_THAT(pulls, testing::UnorderedElementsAre(-2, -3, 2, 3));

  const Ref<SceneObject> wind = FindByName("Wind");
  const Ref<SceneObject> arrow = wind->FindChild("433/Direction/Unstretched/Arrow");
  const auto force = wind->GetComponentInChildren<AreaEffector>();
  // The wind's arrow and angle are read after a frame, both here and after the change below. The
  // angle is in thousandths too: 90000 is 90 degrees.
  Step();
  EXPECT_EQ(force->ForceAngle(), 90);
  EXPECT_TRUE(arrow->IsActive());
  EXPECT_EQ(arrow->LocalAngle(), 90);
  EXPECT_EQ(wind->FindChild("433/Direction")->LocalPosition().z, -1);
  wind->GetComponent<AreaEffectorObject>()->SetAngle(45);
  wind->GetComponent<AreaEffectorObject>()->SetPower(0.5f);
  Step();
  EXPECT_EQ(force->ForceAngle(), 45);
  EXPECT_EQ(force->ForceMagnitude(), 0.5f);
  EXPECT_EQ(arrow->LocalAngle(), 45);
}

// The mounted catalogue names "child" and "dependent" just inside another entry, so a stage cannot
// ask for them. "outer" stands in two categories, first with the ball's file and then with the
// block's. The child named Spot shows that the first was taken.
TEST_F(UserStageRuntimeTest, APartIsFoundOnlyAmongTheEntriesOfTheCategories) {
  const ScopedMount master(
      Bundle::FromBytes(Bundle::Pack({{"master/craft_parts.json", R"({"categories": [
    {"displayName": "A", "partsInformations": [
      {"uuid": "outer", "parts": "templates/craft/parts/ball.json", "mass": 2, "scale": [2, 2, 1],
       "children": [{"uuid": "child", "parts": "templates/craft/parts/ball.json"}],
       "dependencies": [{"position": [1, 0, 0], "parts": {"uuid": "dependent", "parts": "templates/craft/parts/ball.json"}}]}]},
    {"displayName": "B", "partsInformations": [{"uuid": "outer", "parts": "templates/craft/parts/block.json"}]}]})"}}),
                        "test"));
  for (const char* uuid : {"child", "dependent"})
    EXPECT_EQ(Start(Stage({Part(TAG_PARTS, uuid, {})})), Outcome::Failed) << uuid;
  ASSERT_EQ(Start(Stage({Part(TAG_PARTS, "outer", {})})), Outcome::Placed);
  EXPECT_TRUE(FindWithTag(TAG_PARTS)->FindChild("outer/Spot"));  // the first one
}

// Feeds documents to the runtime that no editor would be expected to write. A document may be
// refused, but it may not hang in the middle, raise a callback error or escape with another kind
// of exception.
class HostileDocumentTest : public UserStageRuntimeTest {
 protected:
  // Says whether it played. The only other ways out are a DataError and the failure hook.
  bool PlaysOrFails(const std::string& document) {
    try {
      EXPECT_NE(Start(document), Outcome::Pending) << document;
    } catch (const DataError&) {
      return false;
    }
    if (m_Outcome != Outcome::Placed) return false;
    // A placed stage is also drawn on, run for 20 frames and rendered, so that bad values reach
    // the input, the physics and the graphics and not just the loader.
    Draw({{-6, 4}, {-5.5f, 3}});
    Step(20);
    CaptureScreen(142, 80);
    EXPECT_EQ(m_World.ErrorCount(), 0) << document;
    return true;
  }

  static Json Sample(int id) {
    return Json::Parse(ReadFile(ContentFolder() / UserStageFile::PathOf(id)))["document"];
  }

  // Replaces about one in `rarity` of the numbers.
  static void Exaggerate(Json& value, int rarity, std::mt19937& random) {
    constexpr int EXTREMES[] = {0, 0, 1, -1, -1000, 3, 5'000'000, INT_MAX, INT_MIN};
    // With a rarity of 1 each integer is replaced, with 8 about one in eight. Zero is listed twice
    // and so comes up twice as often as any other value.
    if (value.IsInteger() && random() % rarity == 0)
      value = EXTREMES[random() % std::size(EXTREMES)];
    if (value.IsArray()) {
      for (Json& element : value.AsArray()) Exaggerate(element, rarity, random);
    }
    if (!value.IsObject()) return;
    // Members that a part leaves out are added before the walk goes into its members, so that
    // weight and gravity can be replaced as well.
    if (value.Has("parts_base_name") && !value.Has("parts_weight")) value.Set("parts_weight", 1000);
    if (value.Has("parts_base_name") && !value.Has("parts_gravityscale"))
      value.Set("parts_gravityscale", 1000);
    for (auto& [key, member] : value.AsObject()) Exaggerate(member, rarity, random);
  }
};

// Few damaged texts remain valid documents. Requiring more than 20 that play makes sure that the
// damage gets past the parser and into the runtime. The copies come from a fixed seed, so a
// failure can be repeated.
TEST_F(HostileDocumentTest, CutOrMutated) {
  int played = 0;
  for (const std::string& copy : DamagedCopies(Sample(13).Dump(), 1500))
    played += PlaysOrFails(copy);
  EXPECT_GT(played, 20);
}

TEST_F(HostileDocumentTest, WithZeroNegativeAndHugeNumbers) {
  // One generator serves the whole run, so the numbers of a later stage depend on the stages and
  // rarities before it.
  std::mt19937 random(1);
  for (const int id : UserStageFile::Ids()) {
    for (const int rarity : {1, 3, 8}) {
      Json document = Sample(id);
      Exaggerate(document, rarity, random);
      // Wild numbers alone are no reason to refuse a stage: each of these must be placed and
      // played.
      EXPECT_TRUE(PlaysOrFails(document.Dump()));
    }
  }
}

TEST_F(HostileDocumentTest, DeeplyNestedOrHeapedUp) {
  // Wraps a star in one part after another, plain parts and groups in turn, each moved by 1 and
  // turned by 30 degrees. The scales multiply on the way in: INT_MAX thousandths is about 2.1
  // million a level, and the seventh level takes the product past the largest float, about 3.4e38.
  const auto nested = [](int depth, int scale) {
    std::string part = Part(TAG_PARTS, "star", {});
    for (int i = 0; i < depth; ++i) {
      part = Part(
          i % 2 ? TAG_GROUP : TAG_PARTS, "ball", {1, 0},
          fmt::format(R"("parts_scale_x": {}, "parts_rot_z": 30000, {})", scale, Members(part)));
    }
    return Stage({part});
  };
  for (const int scale : {1000, 0, INT_MAX}) {  // the last overflows a float
    EXPECT_TRUE(PlaysOrFails(nested(DeployParts::MAX_GROUP_DEPTH, scale)));
  }
  // One level beyond the limit is refused. So is a depth of 2000, which must fail in the same
  // orderly way and not by running out of stack.
  EXPECT_FALSE(PlaysOrFails(nested(DeployParts::MAX_GROUP_DEPTH + 1, 1000)));
  EXPECT_FALSE(PlaysOrFails(nested(2000, 1000)));

  const auto heap_of = [](const char* uuid) {
    return Stage(std::vector(PartsManager::MAX_PARTS, Part(TAG_PARTS, uuid, {})));
  };
  // The highest allowed number of balls plays, but as many bowls do not, so the answer depends on
  // the kind of part as well as on the count.
  EXPECT_TRUE(PlaysOrFails(heap_of("ball")));
  EXPECT_FALSE(PlaysOrFails(heap_of("bowl")));
}

}  // namespace

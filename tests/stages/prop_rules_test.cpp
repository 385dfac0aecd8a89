// Judge-era questions with props of their own: counters, pieces that vanish, plates that break.
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "framework/input_manager_script.h"
#include "framework/system_language_manager.h"
#include "gimmicks/anchored_joint_line_renderer.h"
#include "stages/rule_fixture.h"

namespace {

using PropRules = RuleTest;

TEST_F(PropRules, TheTargetMustRestOnTheFloorThroughTheCountDown) {
  OpenRule(469, {Sensing("Target", CHECK_TARGET_TAG, ALOFT)});
  Move("Target", ON_FLOOR);
  Step(WHOLE_COUNT_DOWN / 2);
  // The two halves add up to a whole count-down, so a count that was merely paused by the lift
  // would already be finished at the next check.
  Move("Target", ALOFT);
  Move("Target", ON_FLOOR);
  Step(WHOLE_COUNT_DOWN / 2);
  EXPECT_FALSE(IsCleared());  // the count-down started again when it came back
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(PropRules, TheHeaderMovesAsideOnlyForTheEnglishText) {
  for (const char* locale : {"ja_JP", "en_US"}) {
    SCOPED_TRACE(locale);
    SystemLanguageManager::SetDeviceLocale(locale);
    // An empty scene under the same locale supplies the header's ordinary place, so the Japanese
    // case needs no fixed number.
    Open("{}");
    const Vec3 usual = FindByName(TEXT_AREA_NAME)->Position();
    m_Runner.Leave();
    OpenRule(399, {});
    const Ref<SceneObject> header = FindByName(TEXT_AREA_NAME);
    // Only ja_JP begins with j; the other locale takes the branch with the moved and shrunken
    // header.
    if (locale[0] == 'j') {
      EXPECT_EQ(header->Position(), usual);
    } else {
      EXPECT_EQ(header->Position(), (Vec3{-1.16f, 1.16f, 0}));
      EXPECT_EQ(header->LocalScale().x, 0.8f);
    }
    m_Runner.Leave();
  }
}

std::string Display(std::string_view tag, Vec2 at) {
  // The name is the tag itself. Doubled braces are how fmt writes a single brace, so the result is
  // plain JSON.
  return fmt::format(R"({{"name": "{}", "tag": "{}", "position": [{}, {}],
                          "TextRenderer": {{"size": 0.4}}}})",
                     tag, tag, at.x, at.y);
}

TEST_F(PropRules, AHundredPiecesMustGoIntoTheBoxAndAllComeBackAtARetry) {
  std::vector<std::string> scene = SmallPieces(100, {-5.5f, -1});
  scene.push_back(Zone("Box", CLEAR_TARGET_TAG, {3, 3}));
  scene.push_back(Zone("Tray", QUEST_ITEM_TAG, {3, -3}));
  scene.push_back(Display(LEFT_CLEAR_TARGET_TAG, {3, 5}));
  scene.push_back(Display(RIGHT_CLEAR_TARGET_TAG, {3, -5}));
  OpenRule(397, scene);
  const auto shown = [](const char* tag) {
    return FindWithTag(tag)->GetComponent<TextRenderer>()->GetText();
  };
  const auto box = [&](int piece) { Move(fmt::format("Piece{}", piece), {3, 3}); };

  // The tray has a counter of its own: this piece shows on the right display and must not add to
  // the left one.
  Move("Piece99", {3, -3});
  EXPECT_EQ(shown(RIGHT_CLEAR_TARGET_TAG), "001");
  // Pieces 0 to 6 go in, and the display pads the number to three digits.
  for (int piece = 0; piece < 7; ++piece) box(piece);
  EXPECT_EQ(shown(LEFT_CLEAR_TARGET_TAG), "007");
  EXPECT_FALSE(FindByName("Piece0")->GetComponent<Collider>()->IsEnabled());

  Retry();
  EXPECT_EQ(shown(LEFT_CLEAR_TARGET_TAG), "000");
  EXPECT_EQ(shown(RIGHT_CLEAR_TARGET_TAG), "000");
  // A boxed piece has lost its collider. After the retry its collider, picture and moving body
  // must all be back, or it could not be boxed again.
  const Ref<SceneObject> piece = FindByName("Piece0");
  EXPECT_TRUE(piece->GetComponent<Collider>()->IsEnabled());
  EXPECT_TRUE(piece->GetComponent<SpriteRenderer>()->IsEnabled());
  EXPECT_FALSE(piece->GetComponentInParent<Body>()->IsKinematic());

  // The counters start from 000 after the retry, so the seven boxed earlier have to go in again.
  // Ninety-nine is one too few.
  for (int piece = 0; piece < 99; ++piece) box(piece);
  EXPECT_EQ(shown(LEFT_CLEAR_TARGET_TAG), "099");
  EXPECT_FALSE(IsCleared());
  // Piece99 lay in the tray before the retry and must still count here; the clear follows without
  // a wait.
  box(99);
  EXPECT_EQ(shown(LEFT_CLEAR_TARGET_TAG), "100");
  EXPECT_TRUE(IsCleared());
}

TEST_F(PropRules, TheLogoShowHoldsTheInputAndClearsAtItsEnd) {
  OpenRule(444,
           {Zone("Goal", CLEAR_TARGET_TAG, {}),
            R"({"name": "Body", "tag": "question_root", "position": [-4, 0], "AnimationNode": {},
                "Body": {"gravityScale": 0, "drag": 20}, "children": [
                  {"name": "Target", "tag": "check_target", "shape": {"box": [1, 1]}}]})",
            R"({"name": "parts_velk_rogo_ring", "position": [3, 3], "AnimationNode": {},
                "Body": {"gravityScale": 0}, "SpriteRenderer": {}})",
            R"({"name": "MarkObject", "position": [-3, 3], "AnimationNode": {}})",
            R"({"name": "Fade", "active": false, "SpriteRenderer": {"color": [1, 1, 1, 0]}})",
            R"({"name": "parts_velk_logo_haikei", "active": false})"});
  // The result panel hangs under the game object rather than in the question's scene. The question
  // moves it, so leaving must put it back, as the last check shows.
  const Ref<SceneObject> result = FindWithTag(GAME_TAG)->FindChild(RESULT_NAME);
  EXPECT_EQ(result->Position(), (Vec3{0, -1.85f, 0}));
  // A stroke has to exist before the target reaches the goal, or finding none afterwards would
  // prove nothing.
  Draw({{-2, 3}, {2, 3}});
  ASSERT_FALSE(FindAllWithTag(DRAW_ROOT_TAG).empty());

  Move("Target", {});
  EXPECT_TRUE(FindAllWithTag(DRAW_ROOT_TAG).empty());
  EXPECT_TRUE(FindByName("Target")->GetComponentInParent<Body>()->IsKinematic());
  Step(80);  // the moves and the fade-in
  EXPECT_FALSE(IsCleared());
  // While the show runs, the runner refuses a retry and returns false.
  EXPECT_FALSE(m_Runner.Retry());
  EXPECT_TRUE(FindByName("parts_velk_logo_haikei")->IsActive());
  // That makes 120 frames, or two seconds, since the target went in; at 80 the show was still
  // running.
  Step(40);
  EXPECT_TRUE(IsCleared());
  EXPECT_EQ(FindByName("MarkObject")->LocalScale().x, 3);

  m_Runner.Leave();
  EXPECT_EQ(result->Position(), (Vec3{}));
}

TEST_F(PropRules, FourMustLeaveAndEachFreezesOutOfSightUntilARetry) {
  std::vector<std::string> scene = {Zone("Area", CLEAR_TARGET_TAG, {}, {8, 2})};
  for (int i = 0; i < 5; ++i) {
    // The five start at x = -3, -1.5, 0, 1.5 and 3, all within the area, which spans -4 to 4.
    scene.push_back(Piece(fmt::format("T{}", i), CHECK_TARGET_TAG, {-3.0f + 1.5f * i, 0}));
  }
  OpenRule(450, scene);
  // Straight up to y = 3, past the area's top edge at 1, so that no piece crosses another on its
  // way.
  const auto leave = [&](int i) { Move(fmt::format("T{}", i), {-3.0f + 1.5f * i, 3}); };
  for (int i = 0; i < 3; ++i) leave(i);
  EXPECT_FALSE(ClearsInTime());
  const Ref<SceneObject> gone = FindByName("T0");
  EXPECT_TRUE(gone->GetComponentInParent<Body>()->IsKinematic());
  EXPECT_FALSE(gone->GetComponent<Collider>()->IsEnabled());
  // A piece that left is hidden by a transparent colour, so the retry has to restore the colour as
  // well as the collider and the body.
  EXPECT_EQ(gone->GetComponent<SpriteRenderer>()->GetColor().a, 0);

  // The reference taken before the retry is still used after it: the same object is restored, not
  // replaced by a new one.
  Retry();
  EXPECT_FALSE(gone->GetComponentInParent<Body>()->IsKinematic());
  EXPECT_TRUE(gone->GetComponent<Collider>()->IsEnabled());
  EXPECT_EQ(gone->GetComponent<SpriteRenderer>()->GetColor(), Color::White());
  for (int i = 0; i < 4; ++i) leave(i);
  Step(WHOLE_COUNT_DOWN / 2);
  leave(4);  // a fifth neither spoils nor restarts the count-down
  Step(WHOLE_COUNT_DOWN / 2);
  EXPECT_TRUE(IsCleared());
}

// A weightless, frictionless body that keeps the speed it is given.
std::string Coasting(std::string_view name, std::string_view tag, Vec2 at) {
  return fmt::format(R"({{"name": "{}", "tag": "{}", "position": [{}, {}],
                          "Body": {{"gravityScale": 0}}, "shape": {{"box": [0.5, 0.5]}}}})",
                     name, tag, at.x, at.y);
}

// Each test starts with a fresh plate held at (0, 2). Land and Strike set speeds directly and step
// only a few frames, so the speed at contact stays close to the one given; IsWhole then reads the
// result.
class PlateRules : public PropRules {
 protected:
  void SetUp() override {
    // The plate's trigger reaches below its parts, so that it meets the floor before they do.
    OpenRule(451,
             {R"({"name": "Holder", "tag": "question_root", "position": [0, 2],
                   "Body": {"gravityScale": 0, "mass": 2}, "children": [
                     {"name": "Plate", "tag": "check_target", "shape": {"box": [2, 1], "trigger": true},
                      "children": [
                        {"name": "Left", "position": [-0.5, 0], "shape": {"box": [0.5, 0.3]}},
                        {"name": "Right", "position": [0.5, 0], "shape": {"box": [0.5, 0.3]}},
                        {"name": "parts_osara_bg", "SpriteRenderer": {}}]}]})",
              Coasting("Item", QUEST_ITEM_TAG, {-4, 2}), Coasting("Stone", UNTAGGED_TAG, {4, 2})});
  }

  // Onto the floor, moving down at that speed; then it stops there.
  void Land(float speed) {
    // The plate is put back under its holder wherever the holder was left.
    const Ref<SceneObject> holder = FindByName("Holder");
    // Moves the holder by the distance the plate is from its landing place. With both at (0, 2)
    // the shift is (0, -6.05); if the plate has drifted from its holder, the plate still ends at y
    // = -4.05.
    holder->SetPosition(holder->Position() +
                        (Vec3{0, -4.05f, 0} - FindByName("Plate")->Position()));
    holder->GetComponent<Body>()->SetVelocity({0, -speed});
    Step(1);
    // The step may have broken the plate and taken the holder's body away, so the body is looked
    // up again and tested before use.
    if (const auto body = holder->GetComponent<Body>()) body->SetVelocity({});
    Step(2);
  }

  void Strike(const std::string& name, float speed) {
    const Ref<SceneObject> striker = FindByName(name);
    // Expects the plate where Land leaves it. The striker is 0.5 wide, so its right edge starts at
    // -0.97: already inside the plate's trigger, which begins at -1, but short of the left part,
    // which begins at -0.75.
    striker->SetPosition({-1.22f, -4.05f});
    striker->GetComponent<Body>()->SetVelocity({speed, 0});
    Step(3);
    // Parked above and halted, so that it cannot strike a second time.
    striker->SetPosition({0, 4});
    striker->GetComponent<Body>()->SetVelocity({});
    Step(1);
  }

  static bool IsWhole() {
    // Whole means that the background shows, the holder still has its body and the left part has
    // none. A break reverses this, giving the parts bodies of their own.
    return FindByName("parts_osara_bg")->GetComponent<SpriteRenderer>()->IsEnabled() &&
           FindByName("Holder")->GetComponent<Body>() && !FindByName("Left")->GetComponent<Body>();
  }
};

TEST_F(PlateRules, ItBreaksWhenItLandsOrIsStruckTooHard) {
  // Just under the speed of 5 that breaks the plate further down, so the two landings enclose the
  // limit.
  Land(4.9f);
  // The item hits twice as fast as the stone does next, yet only the stone breaks the plate: what
  // strikes matters, not speed alone.
  Strike("Item", 6);
  EXPECT_TRUE(IsWhole());
  Strike("Stone", 3);
  EXPECT_FALSE(IsWhole());
  EXPECT_TRUE(FindByName("Right")->GetComponent<Body>());
  // The broken plate lies at the floor, and a whole count-down there must not clear.
  EXPECT_FALSE(ClearsInTime());

  Retry();
  EXPECT_TRUE(IsWhole());
  EXPECT_EQ(FindByName("Left")->LocalPosition(), (Vec3{-0.5f, 0, 0}));
  Land(5);
  EXPECT_FALSE(IsWhole());
  EXPECT_FALSE(ClearsInTime());
}

TEST_F(PlateRules, AfterABreakARetryGivesBackAPlateThatCanLandWhole) {
  Land(8);
  // Half a second lets the loose parts move away, so the retry has something to gather up.
  Step(30);
  ASSERT_FALSE(IsWhole());
  Retry();  // the plate's old body, recorded by the retry, is gone
  EXPECT_TRUE(IsWhole());
  EXPECT_NEAR(FindByName("Plate")->Position().y, 2, 0.1f);  // its new body falls
  // Placed on the floor at no speed, the restored plate stays whole and can run its count-down.
  Land(0);
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(PropRules, TheFacePullsAnotherFaceWhileATargetIsInTheGoal) {
  OpenRule(453, {Zone("Goal", CLEAR_TARGET_TAG, {}), Zone("Area", CHECK_AREA_TAG, {-4, 3}),
                 R"({"name": "parts_drumbelo_normal", "position": [4, 4],
                     "SpriteRenderer": {"sprite": "art/gimmicks/duck.svg"}})",
                 R"({"name": "sprite_tuppari", "position": [4, 6],
                     "SpriteRenderer": {"sprite": "art/physics/star.svg"}})",
                 Piece("One", CHECK_TARGET_TAG, {-4, 0}), Piece("Two", CHECK_TARGET_TAG, {4, 0})});
  const Ref<SpriteRenderer> face =
      FindByName("parts_drumbelo_normal")->GetComponent<SpriteRenderer>();
  const Asset<Sprite> normal = face->GetSprite();
  const Asset<Sprite> pulled =
      FindByName("sprite_tuppari")->GetComponent<SpriteRenderer>()->GetSprite();
  // If the two pictures were the same, the comparisons below would hold even if the face never
  // changed.
  ASSERT_NE(normal, pulled);

  Move("One", {});
  EXPECT_EQ(face->GetSprite(), pulled);
  Move("Two", {-4, 3});
  Move("Two", {4, 0});
  EXPECT_EQ(face->GetSprite(), normal);  // though One is still in the goal
  // The clear follows from One staying in the goal and does not depend on which face is shown.
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(PropRules, TheFlungTargetMustStrikeTheRightWallBeforeTheGoal) {
  const Vec2 start = {-4, 0};
  OpenRule(458, {Zone("Goal", CLEAR_TARGET_TAG, {0, 3}), Piece("Target", CHECK_TARGET_TAG, start)});
  const Ref<SceneObject> target = FindByName("Target");
  const Ref<SceneObject> wall = FindWithTag(FIELD_RIGHT_TAG);
  // No one has moved the target yet: opening the question alone has sent it to the right.
  EXPECT_GT(target->Position().x, start.x);
  // The goal without the wall first must not count.
  Move("Target", {0, 3});
  EXPECT_FALSE(IsCleared());
  Move("Target", AT_RIGHT_WALL);
  EXPECT_TRUE(IsMagenta(wall));

  Retry();
  EXPECT_FALSE(IsMagenta(wall));
  EXPECT_GT(target->Position().x, start.x);  // flung again
  // The wall was struck before the retry. Going straight to the goal shows that this was forgotten
  // along with the light.
  Move("Target", {0, 3});
  EXPECT_FALSE(IsCleared());
  Move("Target", AT_RIGHT_WALL);
  Move("Target", {0, 3});
  EXPECT_TRUE(IsCleared());
}

// Held still by the question until a stroke touches it.
std::string Held(std::string_view name, std::string_view tag, Vec2 at) {
  // Every body made here is called Holder, so tests reach it through the child, which carries the
  // given name.
  return fmt::format(R"({{"name": "Holder", "tag": "question_root", "position": [{}, {}],
                          "Body": {{"type": "kinematic"}}, "children": [
                            {{"name": "{}", "tag": "{}", "shape": {{"box": [1, 1]}}}}]}})",
                     at.x, at.y, name, tag);
}

TEST_F(PropRules, StruckThingsVanishOnTheThirdFrameAndOnlyItemsMayBeStruck) {
  OpenRule(472, {Held("One", QUEST_ITEM_TAG, {-3, 2}), Held("Two", QUEST_ITEM_TAG, {0, 2}),
                 Held("Target", CHECK_TARGET_TAG, {3, 2}), Piece("Stick", UNTAGGED_TAG, {0, -3})});
  const auto strike = [&](const char* name) {
    const Vec3 at = FindByName(name)->Position();
    // The stick is set directly at the lower edge of the box, which is 1 high, for one frame and
    // then taken away. This lets the frames since the hit be counted exactly.
    FindByName("Stick")->Parent()->SetPosition({at.x, at.y - 0.99f});
    Step(1);
    FindByName("Stick")->Parent()->SetPosition({0, -3});
  };
  const auto shown = [](const char* name) {
    return FindByName(name)->GetComponent<Collider>()->IsEnabled();
  };

  strike("Target");
  // The strike took one frame and this is the second, so the target must still be there.
  Step(1);
  EXPECT_TRUE(shown("Target"));
  Retry();  // before it could vanish
  // Well past the third frame: a vanishing that was waiting must have been dropped by the retry.
  Step(5);
  EXPECT_TRUE(shown("Target"));

  strike("Target");
  Step(5);
  EXPECT_FALSE(shown("Target"));
  // Both items go as they should, but the target was struck before them in this attempt, so it
  // cannot clear.
  strike("One");
  strike("Two");
  Step(5);
  EXPECT_FALSE(shown("Two"));
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_TRUE(shown("Target"));
  EXPECT_TRUE(shown("One"));
  // The retry also forgot the struck target, so the same two strikes now clear within three frames
  // of the second.
  strike("One");
  strike("Two");
  Step(3);
  EXPECT_TRUE(IsCleared());
}

TEST_F(PropRules, RopesOnTheItemsSnapWhenStretchedPastTheirLength) {
  struct Case {
    int question;
    // The item is pulled from y = 2 down to -2.5, which is 4.5 units. The rope snaps in 398 and
    // holds in 400.
    bool snaps_at_four_and_a_half;
  };
  for (const auto [question, snaps] : {Case{398, true}, Case{400, false}}) {
    SCOPED_TRACE(question);
    OpenRule(question, {R"({"name": "Hanger", "tag": "question_root", "position": [0, 2],
                            "Body": {"gravityScale": 0, "drag": 20},
                            "SpringJoint": {"anchor": [0, 0.5], "frequency": 0.2}, "children": [
                              {"name": "Item", "tag": "quest_item", "shape": {"box": [1, 1]}}]})"});
    // The scene text names no rope: the question adds it when it opens. The assert stops the test
    // before a null rope would be used.
    const auto rope = FindByName("Item")->GetComponent<AnchoredJointLineRenderer>();
    ASSERT_TRUE(rope);
    Move("Item", {0, -2.5f});
    EXPECT_EQ(rope->IsCutted(), snaps);
    Retry();
    // The retry mends the rope component already held rather than putting another in its place.
    EXPECT_FALSE(rope->IsCutted());
    m_Runner.Leave();
  }
}

TEST_F(PropRules, TheNeedleReadsTheSpringAndThePlayerHasOneStroke) {
  // The spring's far end is fixed at (0, 4.75); the table hangs from it.
  OpenRule(482, {R"({"name": "Hanger", "tag": "question_root", "position": [0, 1],
                     "Body": {"type": "kinematic"},
                     "SpringJoint": {"connectedAnchor": [0, 4.75], "frequency": 0.2}, "children": [
                       {"name": "Table", "tag": "quest_item", "shape": {"box": [1, 0.2]}}]})",
                 R"({"name": "Needle", "tag": "left_check_target", "position": [4, 0]})"});
  const Ref<SceneObject> needle = FindByName("Needle");
  struct Case {
    float table_y;  // the spring is 4.75 - y long
    float reading;  // degrees
  };
  // The spring is 2.25, 2.75 and 3.25 long in turn, and only the middle length turns the needle.
  // The last row comes after it to show that the needle also goes back to zero.
  for (const auto [y, reading] : {Case{2.5f, 0}, Case{2, 213.33f}, Case{1.5f, 0}}) {
    Move("Table", {0, y});
    EXPECT_NEAR(needle->Angle(), reading, 0.05f) << y;
  }
  // The loop ended at y = 1.5, so the table has to return to 2 before its count-down can run.
  Move("Table", {0, 2});
  EXPECT_TRUE(ClearsInTime());
  m_Runner.Leave();

  // Opened afresh, so that no stroke or table place from the first half affects the count of
  // strokes.
  OpenRule(482, {R"({"name": "Hanger", "tag": "question_root", "position": [0, 1],
                     "Body": {"type": "kinematic"},
                     "SpringJoint": {"connectedAnchor": [0, 4.75], "frequency": 0.2}, "children": [
                       {"name": "Table", "tag": "quest_item", "shape": {"box": [1, 0.2]}}]})",
                 R"({"name": "Needle", "tag": "left_check_target", "position": [4, 0]})"});
  const auto strokes = [] { return FindAllWithTag(DRAW_ROOT_TAG).size(); };
  Draw({{-4, -2}, {-2, -2}});
  Step(2);
  // The first stroke is still there, so this one must be turned away and the count stays at one.
  Draw({{2, -2}, {4, -2}});
  EXPECT_EQ(strokes(), 1u);
  Retry();
  Draw({{2, -2}, {4, -2}});
  EXPECT_EQ(strokes(), 1u);  // the retry took the old one away
}

TEST_F(PropRules, ASailBurnsForFiveSecondsBeforeItCountsAndARetryPutsTheFireOut) {
  // At 60 frames a second.
  constexpr int FIVE_SECONDS = 300;  // frames
  OpenRule(524, {R"({"name": "Ship", "position": [0, 2], "children": [
                      {"name": "Sail", "tag": "clear_target", "picture": {"box": [1, 1]},
                       "shape": {"box": [1, 1], "trigger": true}},
                      {"name": "FireEffect", "active": false, "FireEffect": {},
                       "children": [{"name": "fire0"}, {"name": "fire1"}, {"name": "fire2"}]}]})",
                 Piece("Torch", CHECK_TARGET_TAG, {4, 2})});
  const Ref<SceneObject> fire = FindByName("Ship")->FindChild("FireEffect");
  const Ref<SceneObject> sail = FindByName("Sail");
  Move("Torch", {0, 2});
  EXPECT_TRUE(fire->IsActive());
  // Burns for 150 frames only, so the sail is half way when the retry comes.
  Step(FIVE_SECONDS / 2);
  Retry();  // the torch goes back, the fire goes out, and the sail stays
  EXPECT_FALSE(fire->IsActive());
  // If the first fire had gone on unseen, it would have used up its remaining 150 frames in this
  // time.
  Step(FIVE_SECONDS);
  EXPECT_TRUE(sail->GetComponent<SpriteRenderer>()->IsEnabled());
  EXPECT_FALSE(IsCleared());

  Move("Torch", {0, 2});
  // The checks fall ten frames before and ten after the 300 mark, 290 and 310 in all, so the
  // burning time is held from both sides.
  Step(FIVE_SECONDS - 10);
  EXPECT_FALSE(IsCleared());
  Step(20);
  EXPECT_FALSE(fire->IsActive());
  EXPECT_FALSE(sail->GetComponent<SpriteRenderer>()->IsEnabled());
  EXPECT_TRUE(IsCleared());
}

TEST_F(PropRules, AnItemBurnsOnceAtTheHearthAndARetryBringsItBack) {
  OpenRule(540,
           {Zone("Goal", CLEAR_TARGET_TAG, {-4, 2}), Zone("Hearth", "left_clear_target", {4, -2}),
            R"({"name": "Log", "tag": "question_root", "position": [0, -2],
                     "Body": {"gravityScale": 0, "drag": 20}, "children": [
                       {"name": "Wood", "tag": "left_check_target", "picture": {"box": [1, 1]},
                        "shape": {"box": [1, 1]}, "children": [
                          {"name": "Fire_Root", "children": [
                            {"name": "FireEffect", "active": false, "FireEffect": {}, "children": [
                              {"name": "fire0"}, {"name": "fire1"}, {"name": "fire2"}]}]}]}]})"});
  constexpr int FIVE_SECONDS = 300;  // frames
  const Ref<SceneObject> wood = FindByName("Wood");
  // The path goes through two levels, because the fire hangs below Fire_Root and not directly
  // under the wood.
  const Ref<SceneObject> fire = wood->FindChild("Fire_Root/FireEffect");
  Move("Wood", {4, -2});
  EXPECT_TRUE(fire->IsActive());
  Step(FIVE_SECONDS / 2);
  Retry();  // put out before it burnt away
  EXPECT_FALSE(fire->IsActive());
  // Long enough for an old fire to finish, so wood that still shows proves that the retry stopped
  // it.
  Step(FIVE_SECONDS);
  EXPECT_TRUE(wood->GetComponent<SpriteRenderer>()->IsEnabled());

  Move("Wood", {4, -2});
  Step(FIVE_SECONDS + 10);
  // Burnt wood loses both its picture and its collider, so it can neither be seen nor touched.
  EXPECT_FALSE(wood->GetComponent<SpriteRenderer>()->IsEnabled());
  EXPECT_FALSE(wood->GetComponent<Collider>()->IsEnabled());
  EXPECT_FALSE(fire->IsActive());
}

// A card machine whose lot is `table`. The trace starts on the round point at (-4, 2). The points
// are on a layer that lets strokes pass.
std::string CardMachine(std::string_view table) {
  // The table is pasted in as it stands and must be a JSON array. Each card and point ends with a
  // comma because more children always follow it in the list.
  std::string cards;
  for (const char* name : {"CARD_SR", "CARD_HR", "CARD_R", "CARD_HN", "CARD_N"}) {
    cards += fmt::format(R"({{"name": "{}", "active": false, "position": [0, -0.94],
                              "picture": {{"box": [1, 1]}}, "AnimationNode": {{}}}},)",
                         name);
  }
  std::string points;
  for (int i = 1; i <= 3; ++i) {
    // Gives x = -2, 0 and 2. Point 0 is written out separately below, as it alone has a
    // TouchEventNode and no tag.
    points += fmt::format(
        R"({{"name": "TouchPoint{}", "tag": "quest_item", "layer": "Default", "position": [{}, 2],
                               "shape": {{"circle": 0.4, "trigger": true}}}},)",
        i, -4 + 2 * i);
  }
  return fmt::format(
      R"({{"layer": "QuestionLayer", "ProbabilityLot": {{"percentageTable": {}}}, "children": [
          {} {}
          {{"name": "TouchPoint0", "layer": "Default", "position": [-4, 2], "shape": {{"circle": 0.4, "trigger": true}},
            "TouchEventNode": {{}}}},
          {{"name": "Fade", "active": false, "picture": {{"box": [1, 1]}}, "AnimationNode": {{}}}},
          {{"name": "FirstCard0", "active": false, "picture": {{"box": [1, 1]}}, "AnimationNode": {{}}}},
          {{"name": "FirstCard1", "active": false, "picture": {{"box": [1, 1]}}, "AnimationNode": {{}}}},
          {{"name": "FirstCard2", "active": false, "picture": {{"box": [1, 1]}}, "AnimationNode": {{}}}},
          {{"name": "GateFront", "children": [{{"name": "Close"}}, {{"name": "Open", "active": false}}]}},
          {{"name": "Guide"}}]}})",
      table, cards, points);
}

TEST_F(PropRules, TracingThePointsInOrderDrawsACardAndOnlyTheFirstWins) {
  // The longest draw takes 1.46 s, about 88 frames, so 100 leave a small margin.
  constexpr int WHOLE_DRAW = 100;  // frames: 1.26 s, and 0.2 s more for a card that loses
  struct Case {
    const char* table;
    std::vector<Vec2> trace;
    bool clears;
  };
  // In the third row the trace dips to (-3, 0) and passes more than a unit below the point at (-2,
  // 2), so it meets the point at x = 0 first and the one at -2 last.
  const Case cases[] = {
      {"[100]", {{-4, 2}, {-2, 2}, {0, 2}}, true},
      {"[100]", {{-4, 2}, {-2, 2}, {0, 2}, {2, 2}}, false},   // past the fourth point too
      {"[100]", {{-4, 2}, {-3, 0}, {0, 2}, {-2, 2}}, false},  // out of order
      {"[0, 100]", {{-4, 2}, {-2, 2}, {0, 2}}, false},
      {"[0, 0, 0, 0, 0]", {{-4, 2}, {-2, 2}, {0, 2}}, false},  // every lot lands on no card
  };
  for (const auto& [table, trace, clears] : cases) {
    SCOPED_TRACE(testing::Message() << table << " " << trace.size());
    Open(CardMachine(table), 525);
    Step(2);
    // A losing table must lose on each of the four tries, with the gate ready again after each. A
    // winning one must clear on the first try.
    for (int attempt = 0; attempt < 4; ++attempt) {
      Draw(trace);
      Step(WHOLE_DRAW);
      EXPECT_EQ(IsCleared(), clears);
      if (clears) {
        EXPECT_TRUE(FindByName("CARD_SR")->IsActive());  // it stays shown
        break;
      }
      EXPECT_TRUE(FindByName("Close")->IsActive());  // ready for the next trace
    }
    m_Runner.Leave();
  }
}

TEST_F(PropRules, AStruckTargetGoesWithWhatStruckItAndBothComeBackAtARetry) {
  OpenRule(529, {Piece("One", CLEAR_TARGET_TAG, {-3, 2}), Piece("Two", CLEAR_TARGET_TAG, {3, 2}),
                 Piece("Ball", CHECK_TARGET_TAG, {0, -3})});
  const auto shown = [](const char* name) {
    return FindByName(name)->GetComponent<Collider>()->IsEnabled();
  };
  // The ball stops 0.9 below the target's centre, close enough to strike it.
  Move("Ball", {-3, 1.1f});
  EXPECT_FALSE(shown("One"));
  EXPECT_FALSE(shown("Ball"));
  // Two is still standing, so one struck target is not enough.
  EXPECT_FALSE(IsCleared());
  Retry();
  EXPECT_TRUE(shown("One"));
  EXPECT_TRUE(shown("Ball"));
  EXPECT_FALSE(ExtendUtil::GetRigidbody(FindByName("Ball"))->IsKinematic());
  Move("Ball", {-3, 1.1f});
  // The ball's collider was switched off with the first hit, so being moved under Two has no
  // effect.
  Move("Ball", {3, 1.1f});  // gone, it strikes nothing more
  EXPECT_TRUE(shown("Two"));
  Retry();
  // One is struck, brought back by the retry, and then Two is struck. Hits from separate attempts
  // must not add up.
  Move("Ball", {-3, 1.1f});
  Retry();
  Move("Ball", {3, 1.1f});  // one at a time does not clear
  EXPECT_FALSE(IsCleared());
}

TEST_F(PropRules, OnlyTheTargetsMayBeSetFreeAndWhateverIsVanishes) {
  OpenRule(592, {Held("Item", QUEST_ITEM_TAG, {-3, 2}), Held("Target", CHECK_TARGET_TAG, {3, 2})});
  const auto strike = [&](const char* name) {  // a stroke falls onto it
    const Vec3 at = FindByName(name)->Position();
    // The box is 1 high, so the stroke starts 0.3 above its top edge and has to fall before it
    // touches.
    Draw({{at.x - 0.5f, at.y + 0.8f}, {at.x + 0.5f, at.y + 0.8f}});
    Step(30);
  };
  const auto shown = [](const char* name) {
    return FindByName(name)->GetComponent<Collider>()->IsEnabled();
  };
  strike("Item");
  strike("Target");
  EXPECT_FALSE(shown("Item"));
  EXPECT_FALSE(shown("Target"));
  // The target was set free, but so was the item, and that spoils the attempt for good until a
  // retry.
  EXPECT_FALSE(ClearsInTime());

  Retry();
  EXPECT_TRUE(shown("Item"));
  EXPECT_TRUE(shown("Target"));
  // The same strike without the item clears, so the retry has forgotten the item's fall.
  strike("Target");
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(PropRules, AfterATiltedEntryTheWallAndThePieceComeBackAtARetry) {
  OpenRule(548, {Zone("Goal", CLEAR_TARGET_TAG, {0, -3}),
                 R"({"name": "Wall", "tag": "quest_item", "position": [3, 0],
                     "picture": {"box": [1, 4]}, "shape": {"box": [1, 4]}})",
                 Piece("Piece", CHECK_TARGET_TAG, {-4, 3}, R"("picture": {"box": [1, 1]})")});
  // Both parts are needed: a wall that shows but has no collider, or the reverse, does not count
  // as being there.
  const auto there = [](const char* name) {
    return FindByName(name)->GetComponent<Collider>()->IsEnabled() &&
           FindByName(name)->GetComponent<SpriteRenderer>()->IsEnabled();
  };
  Turn("Piece", 10);
  Move("Piece", {0, -3});
  // The wall does not go at the moment of entry. The wait before it goes is what the second half
  // of the test interrupts.
  EXPECT_TRUE(there("Wall"));
  // Twenty frames are a third of a second, enough for the wait to run out.
  Step(20);  // a quarter of a second
  EXPECT_FALSE(there("Wall"));
  EXPECT_FALSE(there("Piece"));
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_TRUE(there("Wall"));
  EXPECT_TRUE(there("Piece"));

  // The input is held while the wall waits to go; a reset meeting it there ends the wait.
  Turn("Piece", 10);
  Move("Piece", {0, -3});
  EXPECT_TRUE(InputManagerScript::Instance()->IsInvalidMode());
  // Called on the script itself, which allows a reset to arrive during the wait.
  Script()->ResetQuestion();
  EXPECT_FALSE(InputManagerScript::Instance()->IsInvalidMode());
  // The wait would have ended by now, so a wall that is still there shows that the reset cancelled
  // it.
  Step(20);
  EXPECT_TRUE(there("Wall"));

  // There is no Turn this time: the reset has put the piece upright again, and an upright entry
  // clears while the wall still goes.
  Move("Piece", {0, -3});
  Step(20);
  EXPECT_TRUE(IsCleared());
  EXPECT_FALSE(there("Wall"));
}

TEST_F(PropRules, TheTargetZoomsAwayWithTheInputHeldBeforeTheQuestionCountsAsCleared) {
  OpenRule(583, {Zone("Floor", FIELD_BOTTOM_TAG, {0, -3}, {12, 2}),
                 R"({"name": "Body", "tag": "question_root", "position": [0, 2],
                     "Body": {"gravityScale": 0, "drag": 20, "freezeRotation": true},
                     "picture": {"box": [1, 1]}, "AnimationNode": {},
                     "children": [{"name": "Target", "tag": "check_target",
                                   "shape": {"polygon": [[-0.5, -0.5], [0.5, -0.5], [0, 0.5]]}}]})",
                 R"({"name": "01_clearTime", "active": false, "picture": {"box": [1, 1]},
                     "AnimationNode": {}})"});
  // Drawn only so that there is a stroke for the exit to remove.
  Draw({{-4, 3}, {-3, 3}});
  Move("Target", {0, -3});
  Step(WHOLE_COUNT_DOWN);
  EXPECT_FALSE(IsCleared());  // the exit plays
  EXPECT_TRUE(InputManagerScript::Instance()->IsInvalidMode());
  EXPECT_TRUE(FindAllWithTag(DRAW_ROOT_TAG).empty());
  // The exit takes 1.2 s, or 72 frames, so 90 see it through to the end.
  Step(90);  // 0.6 s of zoom and two fades of 0.3 s
  EXPECT_TRUE(IsCleared());
  EXPECT_FALSE(InputManagerScript::Instance()->IsInvalidMode());
  // The zoom leaves the body at this exact place, below where it landed.
  EXPECT_EQ(FindByName("Body")->Position(), (Vec3{0, -5.24f, 0}));
}

TEST_F(PropRules, EveryHolderMustBeCutLooseAndThenTheFigureFliesAway) {
  const auto holder = [](const char* name, Vec2 at) {
    // The x value is used twice, for the body and for the spring's far end at y = 5, so each
    // holder hangs straight down. The order of the arguments must follow that of the braces.
    return fmt::format(R"({{"name": "Holder", "tag": "question_root", "position": [{}, {}],
                            "Body": {{"gravityScale": 0, "drag": 20, "freezeRotation": true}},
                            "SpringJoint": {{"connectedAnchor": [{}, 5], "frequency": 0.2}},
                            "picture": {{"box": [1, 1]}},
                            "children": [{{"name": "{}", "tag": "check_target",
                                           "shape": {{"box": [1, 1], "trigger": true}}}}]}})",
                       at.x, at.y, at.x, name);
  };
  OpenRule(588, {holder("Left", {-3, 2}), holder("Right", {3, 2}),
                 R"({"name": "Figure", "tag": "question_root", "position": [0, -3],
                     "Body": {"type": "kinematic"}, "picture": {"box": [1, 1]},
                     "children": [{"name": "Goal", "tag": "clear_target",
                                   "shape": {"box": [1, 1], "trigger": true}}]})",
                 R"({"name": "Fade", "active": false, "picture": {"box": [1, 1]},
                     "AnimationNode": {}})",
                 R"({"name": "ClearEffect", "active": false})"});
  const auto rope = [](const char* name) {
    return FindByName(name)->GetComponent<AnchoredJointLineRenderer>();
  };
  // Carries the left target down to the goal on the figure. Its rope is cut there and its collider
  // goes off, and the retry must undo both.
  Move("Left", {0, -3});
  EXPECT_TRUE(rope("Left")->IsCutted());
  EXPECT_FALSE(FindByName("Left")->GetComponent<Collider>()->IsEnabled());
  Retry();
  EXPECT_FALSE(rope("Left")->IsCutted());
  EXPECT_TRUE(FindByName("Left")->GetComponent<Collider>()->IsEnabled());

  Move("Left", {0, -3});
  Move("Right", {0, -3});
  // Both ropes are cut, but the figure has yet to fly.
  EXPECT_FALSE(IsCleared());
  // The two parts make 0.8 s, or 48 frames, so at 55 the effect has just come on while the
  // question is still not cleared.
  Step(55);  // 0.5 s of flight and the flash of 0.3 s
  EXPECT_TRUE(Script()->Object().FindChild("ClearEffect")->IsActive());
  EXPECT_FALSE(IsCleared());
  // Again 0.8 s in all, so another 55 frames reach the clear.
  Step(55);  // the flash fades, and half a second more
  EXPECT_TRUE(IsCleared());
}

}  // namespace

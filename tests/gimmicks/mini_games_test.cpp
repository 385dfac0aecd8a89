/*
 * Runs three small games from input to clear: a battle fought by dropping strokes, a slingshot
 * with the animations of its prize show, and a credits roll. The tests count frames at 60 a
 * second, so a tween of 0.5 seconds is expected to take 30, and they read results from the scene
 * objects and components. CapsuleQuestion stands in as the level script that joins drag events to
 * the slingshot. The order of steps matters, because many checks hit a moment between two events.
 */
#include <fmt/format.h>

#include "gimmick_fixture.h"
#include "gimmicks/capsule_show.h"
#include "gimmicks/slash_battle.h"
#include "gimmicks/slingshot.h"
#include "puzzle/physics_draw_manager_script.h"

namespace {

class SlashBattle : public GimmickTest {
 protected:
  // The doubled braces are fmt's escape for literal ones; only the innermost pair is replaced by
  // the number of waves. The 30 frames pass before a test drops its first stroke.
  void OpenBattle(int waves) {
    Open(fmt::format(R"({{"template": "templates/gimmicks/battle.json",
                          "SGGameController": {{"enemyAmount": {}}}}})",
                     waves));
    Step(30);
  }
  void DropOnButton(float x) { Draw({{x, -3.6f}, {x, -3.55f}}); }
  // Waits four seconds for the attack to play out, then removes the stroke so that the next one
  // finds the button free.
  void SlayWave() {
    DropOnButton(0);
    Step(240);
    PhysicsDrawManagerScript::Instance()->ClearDrewObjects();
  }
  static SGPlayer& Hero() { return *Of<SGPlayer>("Hero"); }
};

TEST_F(SlashBattle, SevenOfTenWavesLeaveFivePercentAndTheEighthHasLevelledUp) {
  OpenBattle(10);
  Of<SGPlayer>("Hero")->expMax = 100.5f;  // keeps rounding from deciding the seventh attack
  for (int wave = 0; wave < 7; ++wave) SlayWave();
  // A battle of 10 waves spreads 95 points of damage over 7 attacks, about 13.57 each, so the
  // seventh leaves 5 and an eighth without a level-up would be fatal.
  EXPECT_NEAR(Hero().Hp(), 5, 1e-3f);
  EXPECT_NEAR(Hero().Exp(), 100, 1e-3f);
  EXPECT_NEAR(FindByName("Waves")->LocalScale().x, 2.6f * 0.7f, 1e-4f);
  SlayWave();
  // Eight attacks have earned 800 / 7, or about 114.29. Passing expMax takes 100.5 off, carries
  // the remaining 13.79 over and fills the hit points again.
  EXPECT_EQ(Hero().Hp(), 100);
  EXPECT_NEAR(Hero().Exp(), 800.0f / 7 - 100.5f, 1e-3f);
  SlayWave();
  // The quest item is already there after nine of the ten waves, but it takes the last wave to
  // clear.
  ASSERT_EQ(FindAllWithTag(QUEST_ITEM_TAG).size(), 1u);
  EXPECT_THAT(PlaceOf("Caterpillar(Clone)"), IsAbout(0, -0.7f));
  EXPECT_FALSE(IsCleared());
  SlayWave();
  EXPECT_TRUE(IsCleared());
}

TEST_F(SlashBattle, ASingleWaveCostsAFiniteAmount) {
  OpenBattle(1);
  SlayWave();
  // All 95 points fall on the one attack there is: 100 - 95 = 5.
  EXPECT_NEAR(Hero().Hp(), 5, 1e-3f);
  EXPECT_TRUE(IsCleared());
}

TEST_F(SlashBattle, HitPointsBelowZeroShowAsAnEmptyBar) {
  OpenBattle(4);
  Hero().SetHp(-40);
  Step(30);
  // The scale stops at 0, as a negative one would draw the bar mirrored.
  EXPECT_EQ(SGGameController::Instance()->hpGauge->Object().LocalScale().x, 0);
}

TEST_F(SlashBattle, AStrokeThatComesTooEarlyIsWastedAndARetryDropsThePendingWave) {
  OpenBattle(4);
  DropOnButton(-1);
  Step(40);
  DropOnButton(1);
  Step(400);
  // Four waves spread the 95 points over 2 attacks of 47.5. One attack leaves 52.5; had the second
  // stroke counted too, 5 would be left.
  EXPECT_NEAR(Hero().Hp(), 52.5f, 1e-3f);

  DropOnButton(0);
  // Well short of the 240 frames that SlayWave waits, so the retry comes while the wave is still
  // under way.
  Step(100);
  ASSERT_THAT(FindAllWithTag(QUEST_ITEM_TAG), testing::IsEmpty());
  Retry();
  Step(200);
  // The progress includes the wave being fought, so it is 1 / 4 at the start, while the bar of
  // finished waves is still at 0.
  EXPECT_EQ(SGGameController::Instance()->CalcProgeress(), 0.25f);
  EXPECT_EQ(Hero().Hp(), 100);
  EXPECT_EQ(FindByName("Waves")->LocalScale().x, 0);
  EXPECT_FALSE(FindByName("Coin"));
}

TEST_F(SlashBattle, ThirtyOnePercentOfTheNumbersAreRedAndTripled) {
  OpenBattle(4);
  const auto labels = Of<SGDamageLabelEffector>("Effects");
  int criticals = 0;
  for (int draw = 0; draw < 100'000; ++draw) criticals += labels->IsCritical();
  // The expected count is 31,000 with a standard deviation of sqrt(100000 * 0.31 * 0.69), about
  // 146, so the tolerance is roughly three deviations.
  EXPECT_NEAR(criticals, 31'000, 450);

  for (int attack = 0; attack < 20; ++attack) labels->Play(*FindByName("Hero"));
  for (const auto& text : FindByName("LebelRoot")->GetComponentsInChildren<TextRenderer>()) {
    // Red text has no green in it. Plain numbers lie in 800 to 1499, tripled ones in 2400 to 4497.
    const int factor = text->GetColor().g == 0 ? 3 : 1;
    EXPECT_THAT(std::stoi(text->GetText()),
                testing::AllOf(testing::Ge(800 * factor), testing::Lt(1500 * factor)));
  }
  Step(52);
  EXPECT_FALSE(FindByName("Damage(Clone)"));
}

// Level script that turns a drag into a shot: its begin creates the diamond, its moves size the
// arrow and its end launches. The handlers are added before InputStart, so the first drag already
// finds them. Drawing is switched off, or the same drag would also leave a stroke.
class CapsuleQuestion : public QuestionBase {
 public:
  void CustomOnTriggerEnter(SceneObject& hit_object) override { caught = hit_object; }

  Ref<SceneObject> caught;

 private:
  void Start() override {
    QuestionBase::Start();
    const auto input = FindComponent<GachaInputSystem>();
    const auto sling = FindComponent<PullDiamond>();
    input->EventBeginDrag.Add(
        [this, sling](Vec3 start) { sling->CreateDiamondPrefab(Object(), start, this); });
    input->EventDrag.Add({sling.Get(), &PullDiamond::CalcArrowSize});
    input->EventEndDrag.Add({sling.Get(), &PullDiamond::LanchDiamond});
    input->InputStart();
    PhysicsDrawManagerScript::Instance()->SetValidDrawMode(false);
  }
};

using CapsuleMachine = GimmickTest;

TEST_F(CapsuleMachine, APullOfTwoShootsAtSixAndAPressElsewhereDoesNothing) {
  // The name has to end in the number passed to Open below, and the class has to be registered
  // before the level looks for its script.
  m_Registry.Add<CapsuleQuestion>("Question9998");
  Open(R"({"DefaultGravitySetter": {"gravity": [0, 0]}, "children": [
    {"template": "templates/gimmicks/slingshot.json"},
    {"tag": "clear_target", "position": [-1, 2], "shape": {"circle": 0.3, "trigger": true}}]})",
       9998);
  Draw({{0, 0}, {-4, -2}});
  EXPECT_FALSE(FindByName("Diamond(Clone)"));

  // The pull is (-1.2, -1.6), of length 2, and the shot goes the opposite way, along (0.6, 0.8).
  // At speed 6 that is (3.6, 4.8). The repeated last point holds the drag for a frame, so the
  // arrow can be read before the release.
  m_Runner.Play({{.points = {{-4, -2}, {-5.2f, -3.6f}, {-5.2f, -3.6f}}}});
  Step(3);
  EXPECT_NEAR(FindByName("Arrow")->LocalScale().y, 0.6f, 1e-4f);
  EXPECT_THAT(FindByName("Arrow")->Up(), IsAbout(0.6f, 0.8f));
  Step();
  EXPECT_THAT(VelocityOf("Diamond(Clone)"), IsAbout(3.6f, 4.8f));
  EXPECT_EQ(PhysicsDrawManagerScript::Instance()->DrawCnt(), 1);
  // The target lies 5 units away along the line of the shot, which takes 50 frames at speed 6; the
  // radii make them touch a little sooner.
  Step(50);
  EXPECT_EQ(Script().As<CapsuleQuestion>()->caught, FindByName("Diamond(Clone)"));
}

TEST_F(CapsuleMachine, TheShowRunsFromTweenToOwlToCaption) {
  OpenWith(R"({"name": "Prize", "angle": 340}, {"template": "templates/gimmicks/owl.json"},
              {"template": "templates/gimmicks/telop.json"})",
           R"("CustomAnimationController": {"m_AnimationTime": 0.5},)");
  std::vector<int> frames;
  const int start = Time::Frame();
  const auto note = [&] { frames.push_back(Time::Frame() - start); };
  Of<GachaTelopController>("Telop")->OnEndTelopAnimation.Add(note);
  const auto tween = FindComponent<CustomAnimationController>();
  tween->RequestTransformAnimation(FindByName("Prize"), {}, note);
  // Replaces the request above, whose callback is dropped: had it run too, there would be four
  // notes below and not three.
  tween->RequestTransformAnimation(FindByName("Prize"), {Vec3(2, 4), 40.0f}, [&] {
    note();
    Of<GachaAnimationController>("Owl")->RequestClearAnimation([&] {
      note();
      Of<GachaTelopController>("Telop")->StartTelopAnimation();
    });
  });
  Step(15);
  EXPECT_THAT(PlaceOf("Prize"), IsAbout(1, 2));
  // Halfway from 340 to 40 degrees by the short way, 60 degrees through 360, is 370, which is 10.
  EXPECT_NEAR(FindByName("Prize")->Angle(), 10, 1e-3f);
  Step(200);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_NEAR(frames[0], 30 + 24, 1);
  EXPECT_NEAR(frames[1] - frames[0], 48, 2);
  EXPECT_NEAR(frames[2] - frames[1], 18 + 36, 2);
}

TEST_F(CapsuleMachine, TheOwlWaitsForAMoveByItsLayerAndStateName) {
  const auto tilts = [this](const std::string& layer) {
    OpenWith(
        R"({"template": "templates/gimmicks/owl.json", "GachaAnimationController": {"m_HashLayer": ")" +
        layer +
        R"(", "m_MoveAnimationParam": [{"triggerParam": "tilt", "HashString": "Tilt", "LimitPos": [0.5, 0, 0]}]}})");
    const auto owl = Of<Animator>("Owl");
    int count = 0;
    for (int frame = 0; frame < 600; ++frame) {
      const bool was_tilting = owl->IsInState("Tilt");
      Step();
      // Counts entries into the state, not frames spent in it.
      count += !was_tilting && owl->IsInState("Tilt");
    }
    return count;
  };
  EXPECT_GE(tilts("Base Layer."), 3);
  // The layer and the state name are joined into one path. If it matches no state that plays, the
  // owl tilts once and then keeps waiting for that move to end.
  EXPECT_EQ(tilts("Top Layer."), 1) << "a state of another layer never plays";
}

using Credits = GimmickTest;

TEST_F(Credits, LinesFadeAfterTenSecondsAndTheLastOneClears) {
  OpenWith(R"({"name": "TopWall", "position": [0, 30], "shape": {"box": [1, 1]}},
    {"tag": "clear_target", "shape": {"box": [12, 28], "trigger": true}},
    {"name": "Line", "tag": "check_target", "position": [-3, 8], "Body": {}, "shape": {"box": [1, 1]}},
    {"name": "end", "tag": "check_target", "position": [2, 12], "Body": {},
     "shape": {"box": [1, 1], "trigger": true}})",
           R"("StaffrollController": {},)");
  const auto floor = FindWithTag(FIELD_BOTTOM_TAG)->GetComponent<Collider>();
  EXPECT_FALSE(floor->IsEnabled());
  EXPECT_EQ(PlaceOf(TEXT_AREA_NAME).x, 999);
  Step(630);
  // The fade starts at frame 600 and lasts a second, so at 630 it is half done; the tolerance
  // allows for about three frames.
  EXPECT_NEAR(ColorOf("Line").a, 0.5f, 0.06f);
  EXPECT_TRUE(Of<Collider>("TopWall")->IsEnabled());

  Retry();
  EXPECT_FALSE(Of<Collider>("TopWall")->IsEnabled());
  Step(700);
  // A faded line is parked outside the 12 by 28 target, whereas the last one is brought to its
  // centre and clears.
  EXPECT_THAT(PlaceOf("Line"), IsAbout(20, 20));
  EXPECT_FALSE(IsCleared());
  Step(50);
  EXPECT_THAT(PlaceOf("end"), IsAbout(0, 0));
  EXPECT_TRUE(IsCleared());
  m_Runner.Leave();
  // The floor belongs to the field and not to the question, so leaving has to switch it on again.
  EXPECT_TRUE(floor->IsEnabled());
}

}  // namespace

/*
 * Drives a layer switcher over four recording screens and checks the order in which it closes and
 * opens them. The screens write to one shared journal, which a test reads and resets through
 * TakeJournal, so what an earlier step wrote has to be taken before the next check. Switches that
 * wait for a list or a fade run over several frames: the test must step the world before it looks
 * at the outcome, and the input lock tells whether the switch is still going on.
 */
#include "engine/ui/graphic.h"
#include "framework/canvas_buttons.h"
#include "framework/fade_manager_script.h"
#include "framework/layer_manager_script.h"
#include "framework/screen_ports.h"
#include "framework_fixture.h"
#include "progress/game_data.h"

namespace {

using MainLayer = LayerManagerScript::MainLayer;

struct Journal {
  std::string text;
};

struct RecordingScreen : LayerBaseScript, StageListScreen, ViewModeScreen {
  void Note(const char* what) { World::State<Journal>().text += what + Name() + " "; }
  void Initialize() override { Note("+"); }
  void Dispose() override { Note("-"); }
  // Takes five frames before it writes, so that the journal shows whether the switcher waited:
  // "list:Stages" has to come before "+Stages".
  Routine SetScrollIndex() override {
    co_await Frames(5);
    Note("list:");
  }
  bool OnClickViewButton(bool) override { return Name() == "Questions"; }
};

class ScreenSwitcherTest : public FrameworkTest {
 protected:
  ScreenSwitcherTest() {
    m_Registry.Add<RecordingScreen>("Screen");
    m_Fade = Spawn(R"({"FadeManagerScript": {"image": "."}, "Canvas": {},
                       "UiImage": {"color": "#00000000", "blocks": false}})");
    m_Switcher = Spawn(R"({
        "LayerManagerScript": {"screens": [
          {"layer": "TITLE", "script": "Title"}, {"layer": "STAGE_SELECT", "script": "Stages"},
          {"layer": "QUESTION_SELECT", "script": "Questions"}, {"layer": "GAME", "script": "Game"}]},
        "children": [
          {"name": "Title", "Screen": {}}, {"name": "Stages", "active": false, "Screen": {}},
          {"name": "Questions", "active": false, "Screen": {}},
          {"name": "Game", "active": false, "Screen": {}}]})")
                     ->GetComponent<LayerManagerScript>();
  }

  static std::string TakeJournal() { return std::exchange(World::State<Journal>().text, ""); }
  // Relies on the search passing over inactive objects; with two screens active their names would
  // run together and the comparison would fail.
  static std::string Shown() {
    std::string names;
    for (const auto screen : FindComponents<RecordingScreen>()) names += screen->Name();
    return names;
  }
  float Darkness() const { return m_Fade->GetComponent<UiImage>()->GetColor().a; }
  // Goes by way of the stage list, so that STAGE_SELECT lies under QUESTION_SELECT on the back
  // stack.
  void GoToQuestionSelect() {
    m_Switcher->SetNextLayer(MainLayer::STAGE_SELECT);
    m_Switcher->SetNextLayer(MainLayer::QUESTION_SELECT);
    TakeJournal();
  }

  Ref<SceneObject> m_Fade;
  Ref<LayerManagerScript> m_Switcher;
};

TEST_F(ScreenSwitcherTest, TheBackStackLeadsBackToTheTitle) {
  EXPECT_EQ(TakeJournal(), "-Title +Title ");
  GoToQuestionSelect();
  GameData::RequestFlush();
  m_Switcher->SetNextLayer(MainLayer::GAME);
  EXPECT_FALSE(GameData::State().IsSaveDataFlush);
  m_Switcher->ChangePrevLayer();
  EXPECT_EQ(TakeJournal(), "-Questions +Game -Game +Questions ");

  m_Switcher->ChangeStageSelectFromQuestionSelect();
  EXPECT_TRUE(m_Input->IsInvalidMode());
  Step(10);
  EXPECT_FALSE(m_Input->IsInvalidMode());
  EXPECT_EQ(TakeJournal(), "-Questions list:Stages +Stages ");
  EXPECT_EQ(Shown(), "Stages");

  m_Switcher->ChangePrevLayer();
  // At the title there is nothing to go back to, so this second call must add nothing to the
  // journal.
  m_Switcher->ChangePrevLayer();
  EXPECT_EQ(TakeJournal(), "-Stages +Title ");
  EXPECT_EQ(m_Switcher->ActiveLayer(), MainLayer::TITLE);
}

TEST_F(ScreenSwitcherTest, TheTutorialEndsBehindAFadeAndKeepsTheStack) {
  GoToQuestionSelect();
  m_Switcher->ChangeStageSelectEndTutorial();
  ASSERT_TRUE(Driver::WaitUntil([] { return Shown() == "Questions"; }, 60));
  EXPECT_GT(Darkness(), 0.9f);
  EXPECT_TRUE(m_Input->IsInvalidMode());

  Step(30);
  EXPECT_EQ(Darkness(), 0);
  EXPECT_FALSE(m_Input->IsInvalidMode());
  // Stages fills its list and is closed again without a "+", so it is passed through but not
  // initialized.
  EXPECT_EQ(TakeJournal(), "-Questions list:Stages -Stages +Questions ");
  m_Switcher->ChangePrevLayer();
  EXPECT_EQ(Shown(), "Stages");
}

TEST_F(ScreenSwitcherTest, AFadeTakesHalfASecondAndARepeatedRequestIsDropped) {
  int calls = 0;
  FadeManagerScript::Instance()->RequestFadeIn([&] { calls += 1; });
  // Adding 1 and 10 tells the callbacks apart: a total of 10 or 11 would show that the second
  // request ran.
  FadeManagerScript::Instance()->RequestFadeIn([&] { calls += 10; });
  // Half a second is 30 steps: 28 fall short of it, and 31 are past it.
  Step(28);
  EXPECT_EQ(calls, 0);
  Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Darkness(), 1);
  EXPECT_FALSE(m_Input->IsInvalidMode());
}

TEST_F(ScreenSwitcherTest, TheViewToggleSpringsBackUnlessTheScreenAccepts) {
  const auto toggle = Spawn(R"({"Canvas": {}, "children": [{"name": "View", "rect": [80, 80],
                                "UiImage": {}, "CustomToglleButtonScript": {"graphic": "."}}]})")
                          ->GetComponentInChildren<CustomToglleButtonScript>();
  Driver::Tap("View");
  EXPECT_FALSE(toggle->IsOn());
  GoToQuestionSelect();
  Driver::Tap("View");
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(GameData::State().IsViewModeOn);
}

}  // namespace

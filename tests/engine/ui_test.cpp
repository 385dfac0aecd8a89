/*
 * Drives canvas objects with simulated pointer, wheel and key input and checks what they report,
 * where they lie and, in the last two tests, which pixels they draw. Objects are spawned from JSON
 * under one canvas beside an event system that turns input into clicks and drags. The gesture
 * helpers feed Input and then step the world, so a check after them sees the finished frame. Keys,
 * typed text and the wheel have no such helper and need a Step of their own.
 */
#include <gmock/gmock.h>

#include "app/install.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/capture.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "support/engine_fixture.h"

namespace {

using testing::ElementsAre;

// Half of the 1136 x 640 screen the tests start with; y grows upwards.
constexpr Vec2 MIDDLE(568, 320);

// Holds a canvas and an event system as separate objects, so a test can switch input off while the
// canvas stays active.
class UiTest : public EngineTest {
 protected:
  UiTest() {
    // The parent folder has to exist first, because copying a folder creates only the last part of
    // its target path.
    std::filesystem::create_directory(m_Assets.Path() / "templates");
    for (const char* path : {"palette.json", "templates/ui"}) {
      std::filesystem::copy(ContentFolder() / path, m_Assets.Path() / path);
    }
    m_Events = Spawn(R"({"EventSystem": {}})");
    m_Canvas = Spawn(R"({"Canvas": {}})");
  }

  // Spawns under the canvas and runs a frame before returning, so that rectangles can be read at
  // once. The component is looked up on the spawned root, not on its children.
  template <class T = UiRect>
  Ref<T> Add(std::string_view json) {
    const auto object = Spawn(json, m_Canvas);
    Step();
    return object->GetComponent<T>();
  }

  // Finds the button by name because it may be a child of what the JSON describes. Only one object
  // called Button should exist at that moment, or the counter may end up on another.
  Ref<UiButton> AddCountedButton(std::string_view json) {
    Add(json);
    const auto button = FindByName("Button")->GetComponent<UiButton>();
    button->OnClick.Add([this] { ++m_Clicks; });
    return button;
  }

  // 300 high, with ten buttons of 60 and gaps of 10 that leave 390 out of view.
  Ref<UiScrollView> AddList() {
    // The rows take 10 * 60 + 9 * 10 = 690, and 300 of that shows.
    const auto view = Add<UiScrollView>(R"({"template": "templates/ui/scroll_view.json"})");
    for (int i = 0; i < 10; ++i) {
      const auto row =
          Spawn(R"({"template": "templates/ui/button.json"})", view->Content()->Object());
      row->GetComponent<UiButton>()->OnClick.Add([this] { ++m_Clicks; });
    }
    Step();
    return view;
  }

  // The object must exist and lie under a canvas, since the result is dereferenced unchecked;
  // ScreenRectOf gives nothing for an object such as m_Events.
  static Rect Area(std::string_view name) { return *ScreenRectOf(*FindByName(name)); }

  void Press(Vec2 point) {
    Input::Press(0, point);
    Step();
  }
  // Spreads the movement evenly over several frames, as a real drag would be, which gives it a
  // speed as well as a distance. The start is read once before the loop, because each Move changes
  // the pointer position.
  void Slide(Vec2 by, int frames = 10) {
    const Vec2 from = Input::PointerPosition();
    for (int i = 1; i <= frames; ++i) {
      Input::Move(0, from + by * i / frames);
      Step();
    }
  }
  void Release() {
    Input::Release(0);
    Step();
  }
  void Tap(Vec2 point) {
    Press(point);
    Release();
  }
  void Tap(std::string_view name) { Tap(Area(name).Center()); }

  Ref<SceneObject> m_Events;
  Ref<SceneObject> m_Canvas;
  int m_Clicks = 0;
};

TEST_F(UiTest, RectanglesFollowTheirAnchorsPoseAndTheScreen) {
  Add(R"({"name": "Bar", "rect": {"anchor": "topEdge", "size": [-40, 80]}, "children": [
    {"name": "Back", "rect": {"anchor": "left", "size": [60, 20]}, "position": [10, 0],
     "scale": [2, 2], "children": [{"name": "Face"}]}]})");
  // A size of -40 along the stretched edge means 40 less than the parent, so the bar runs from 20
  // to 1116.
  EXPECT_EQ(Area("Bar"), (Rect{{20, 560}, {1116, 640}}));
  // Back starts 10 right of the bar's edge, at 30, and its scale doubles 60 x 20 to 120 x 40. Face
  // has no rect of its own and fills it.
  EXPECT_EQ(Area("Face"), (Rect{{30, 580}, {150, 620}}));
  Screen::SetSize({1920, 1280});
  // Twice the height doubles the canvas scale: the margin of 20 becomes 40 and the height of 80
  // becomes 160.
  EXPECT_EQ(Area("Bar"), (Rect{{40, 1120}, {1880, 1280}}));
  EXPECT_FALSE(ScreenRectOf(*m_Events));
}

TEST_F(UiTest, AButtonClicksOnlyWhenReleasedOverIt) {
  AddCountedButton(R"({"template": "templates/ui/button.json"})");
  Press(MIDDLE);
  EXPECT_EQ(m_Clicks, 0);
  Slide({300, 0});
  Release();
  EXPECT_EQ(m_Clicks, 0);
  Press(MIDDLE);
  Slide({300, 0});
  // The pointer ends 20 from where it went down, back over the button, so having left it in
  // between does not cancel the click.
  Slide({-280, 0});
  Release();
  EXPECT_EQ(m_Clicks, 1);
}

TEST_F(UiTest, WhatCoversOrSwitchesOffAButtonKeepsThePointerFromIt) {
  // The children array is left open here; each case closes it, after adding a sibling in front of
  // the button or before adding members to the parent.
  const std::string button =
      R"("children": [{"name": "Button", "rect": [400, 400], "UiButton": {}})";
  const std::pair<std::string, int> cases[] = {
      {button + R"(, {"UiLabel": {"text": "in front"}}])", 1},
      {button + R"(, {"UiImage": {}, "UiGroup": {"blocks": false}}])", 1},
      {button + R"(, {"UiImage": {}, "Canvas": {"order": -1}}])", 1},
      {button + R"(, {"UiImage": {}, "Canvas": {"order": 1}}])", 0},
      {button + R"(, {"UiImage": {}}])", 0},
      {button + R"(], "UiGroup": {"interactable": false})", 0},
      {button + R"(], "rect": [50, 50], "position": [100, 0], "UiClip": {})", 0},
      {button + R"(], "scale": [0, 0])", 0},
  };
  // The first three cases let the tap through: a label, a group that does not block and a canvas
  // ordered behind. In the clip case the button itself reaches the middle, but its parent shows
  // only a 50 wide square centred 100 to the right.
  for (const auto& [members, clicks] : cases) {
    m_Clicks = 0;
    const auto made = AddCountedButton("{" + members + "}");
    Tap(MIDDLE);
    EXPECT_EQ(m_Clicks, clicks) << members;
    // Removes the whole tree, so that the next case finds its own Button by name and nothing old
    // covers it.
    made->Object().Parent()->Destroy();
    Step();
  }
}

TEST_F(UiTest, SwitchingTheEventSystemOffDropsThePressInProgress) {
  const auto button = AddCountedButton(R"({"template": "templates/ui/button.json"})");
  Press(MIDDLE);
  m_Events->SetActive(false);
  m_Events->SetActive(true);
  Release();
  EXPECT_EQ(m_Clicks, 0);

  // Here a listener switches the event system off in the middle of a click. That click still
  // counts, and the second tap reaches nothing.
  button->OnClick.Add([this] { m_Events->SetActive(false); });
  Tap(MIDDLE);
  Tap(MIDDLE);
  EXPECT_EQ(m_Clicks, 1);
}

TEST_F(UiTest, OneToggleOfAGroupStaysOn) {
  Add(R"({"UiToggleGroup": {}, "UiLayout": {"kind": "row"}, "children": [
    {"template": "templates/ui/tab.json", "name": "A", "UiToggle": {"group": "..", "on": true}},
    {"template": "templates/ui/tab.json", "name": "B", "UiToggle": {"group": ".."}}]})");
  std::vector<std::string> changes;
  for (const auto& toggle : FindComponents<UiToggle>()) {
    toggle->OnChange.Add(
        [&, toggle](bool on) { changes.push_back(toggle->Name() + (on ? "+" : "-")); });
  }
  Tap("B");
  Tap("B");
  // The old choice reports off before the new one reports on. The second tap on B changes nothing
  // and so reports nothing.
  EXPECT_THAT(changes, ElementsAre("A-", "B+"));
  EXPECT_FALSE(FindByName("A/Chosen"));
  EXPECT_TRUE(FindByName("B/Chosen"));
}

TEST_F(UiTest, ASliderFollowsThePointerWithinItsRange) {
  const auto slider = Add<UiSlider>(
      R"({"template": "templates/ui/slider.json", "UiSlider": {"max": 8, "whole": true}})");
  Press(MIDDLE + Vec2(-55, 0));
  // Eight steps cover 240, or 30 each, with 4 in the middle. A press at -55 lies nearest to 2, and
  // the handle snaps to -60 instead of staying under the pointer.
  EXPECT_EQ(slider->Value(), 2);
  EXPECT_EQ(Area("Handle").Center(), MIDDLE + Vec2(-60, 0));
  // Goes past the end and off the track sideways; the drag holds on and the value stops at the
  // maximum.
  Slide({400, 100});
  EXPECT_EQ(slider->Value(), 8);
  EXPECT_EQ(Area("Fill"), Area("Track"));
}

TEST_F(UiTest, ADropdownChoosesFromItsListOrClosesUnchanged) {
  const auto dropdown = Add<UiDropdown>(R"({"template": "templates/ui/dropdown.json",
    "position": [0, -280], "UiDropdown": {"options": ["New", "Liked", "Hard"]}})");
  Tap("Dropdown");
  // The dropdown sits 40 above the bottom of the screen, so even its last option has to be kept in
  // view.
  EXPECT_GT(Area("Option2").min.y, 0);
  Tap("Option1");
  EXPECT_EQ(FindByName("Label")->GetComponent<UiLabel>()->GetText(), "Liked");
  Tap("Dropdown");
  EXPECT_TRUE(dropdown->IsOpen());
  Tap(Vec2(10, 600));
  EXPECT_FALSE(FindByName("DropdownList"));
  EXPECT_EQ(dropdown->Value(), 1);
}

TEST_F(UiTest, ATextFieldEditsWholeCharactersWhileItHasTheFocus) {
  const auto field = Add<UiTextField>(
      R"({"template": "templates/ui/text_field.json", "UiTextField": {"limit": 4}})");
  std::vector<std::string> finished;
  field->OnEndEdit.Add([&](const std::string& text) { finished.push_back(text); });
  Tap("TextField");
  // Fills the limit of 4. Left and Backspace then remove the third character, which leaves room
  // for just the x of "xyz" before the b.
  Input::Type("aあいb");
  Input::PressKey(Key::Left);
  Input::PressKey(Key::Backspace);
  Input::Type("xyz");
  Step();
  // A tap near the left edge puts the caret before the first character, so Delete removes the a.
  Tap(Area("TextField").min + Vec2(4, 20));
  Input::PressKey(Key::Delete);
  Step();
  Tap(Vec2(10, 10));
  Input::Type("q");
  Step();
  // The edit ends once, when the tap outside takes the focus, and the q typed afterwards goes
  // nowhere.
  EXPECT_THAT(finished, ElementsAre("あxb"));
  EXPECT_EQ(field->GetText(), "あxb");
  EXPECT_FALSE(Input::IsTextEntryActive());
}

TEST_F(UiTest, LayoutsPlaceActiveChildrenAndFitAroundThem) {
  Add(R"({"name": "Grid", "rect": {"anchor": "topLeft", "size": [240, 0]},
    "UiLayout": {"kind": "grid", "spacing": 10, "padding": [5, 5, 5, 5], "align": "topLeft", "fit": true},
    "children": [{"rect": [100, 50]}, {"rect": [100, 50], "active": false},
                 {"name": "Second", "rect": [100, 50]}, {"name": "Third", "rect": [100, 50]}]})");
  // The inactive child takes no cell, so Second is in column two: 5 + 100 + 10 = 115. Third opens
  // the next row, and the height becomes 5 + 50 + 10 + 50 + 5 = 120.
  EXPECT_EQ(Area("Second"), (Rect{{115, 585}, {215, 635}}));
  EXPECT_EQ(Area("Third"), (Rect{{5, 525}, {105, 575}}));
  EXPECT_EQ(Area("Grid").Size(), Vec2(240, 120));

  Add(R"({"name": "Column", "rect": [70, 0], "UiLayout": {"stretch": true, "fit": true},
    "children": [{"rect": [0, 0], "UiLabel": {"text": "three short lines", "size": 20, "fit": "height"}}]})");
  // Stretching gives the label the column's width of 70, where its text wraps into three lines.
  // The label's height then becomes the column's.
  EXPECT_NEAR(Area("Column").Size().y, 3 * 20 * TextLayout::LINE_HEIGHT, 0.01);
}

TEST_F(UiTest, DraggingAListScrollsItInsteadOfClickingAndAFlickCoasts) {
  const auto view = AddList();
  Tap(MIDDLE + Vec2(0, 20));
  EXPECT_EQ(m_Clicks, 1);
  Press(MIDDLE + Vec2(0, 20));
  Slide({0, 60});
  Release();
  EXPECT_EQ(m_Clicks, 1);
  const float at_release = view->NormalizedPosition().y;
  // The position is 1 at the top and 0 at the bottom, so 55 of the 390 hidden units scrolled reads
  // as about 0.86. The tolerance amounts to about 8 units.
  EXPECT_NEAR(at_release, 1 - 55.0 / 390, 0.02);
  Step(200);
  EXPECT_LT(view->NormalizedPosition().y, at_release - 0.2);
  EXPECT_EQ(view->Velocity(), Vec2());
}

TEST_F(UiTest, AListPulledPastItsEndSpringsBackAndComesToRest) {
  const auto view = AddList();
  Press(MIDDLE);
  Slide({0, -200});
  // The list is already at its top, so pulling down opens a gap there that stays well short of the
  // 200 the pointer moved.
  const float stretch = Area("Viewport").max.y - Area("Content").max.y;
  EXPECT_GT(stretch, 20);
  EXPECT_LT(stretch, 120);
  Release();
  Step(60);
  // Added only after the spring has had its 60 frames; from here on a change of any size fails the
  // test, so the list must be fully at rest.
  view->OnChange.Add([](Vec2) { ADD_FAILURE() << "still moving"; });
  Step(5);
  EXPECT_NEAR(view->NormalizedPosition().y, 1, 1e-4);
}

TEST_F(UiTest, TheWheelAndTheBarScrollAList) {
  const auto view = AddList();
  const auto bar = FindComponent<UiScrollBar>();
  // Scroll carries no position, so the tap first leaves the pointer over the list.
  Tap(MIDDLE);
  Input::Scroll({0, -100});
  Step();
  EXPECT_NEAR(bar->Value(), 0, 1e-4);
  EXPECT_NEAR(Area("Content").min.y, Area("Viewport").min.y, 0.01);

  // Taking the handle off its centre must not make it jump.
  Press(Area("Handle").Center() + Vec2(0, 30));
  EXPECT_NEAR(bar->Value(), 0, 1e-4);
  // The handle can travel 300 less its own height, so half of that is the middle of the list.
  Slide({0, (300 - Area("Handle").Size().y) / 2});
  EXPECT_NEAR(view->NormalizedPosition().y, 0.5, 1e-3);
}

TEST_F(UiTest, PanelsAreDrawnRoundedFilledFadedAndClipped) {
  Add(R"({"UiImage": {"color": "#000000"}, "children": [
    {"rect": [200, 200], "UiImage": {"color": "#ff0000", "round": 60, "fill": 0.5}},
    {"rect": [100, 100], "position": [300, 0], "UiClip": {}, "UiGroup": {"alpha": 0.5},
     "children": [{"rect": [300, 50], "UiImage": {"color": "#ff0000"}}]}]})");
  // The black image behind makes red 0 wherever nothing else is drawn.
  const Picture picture = CaptureScreen();
  // In order: the filled half, the unfilled half, a corner cut off by the rounding, red at half
  // alpha over black, and a point inside the wide child but outside its 100 wide clip.
  const std::pair<Vec2, int> reds[] = {
      {{-50, 0}, 255}, {{50, 0}, 0}, {{-95, 95}, 0}, {{300, 0}, 128}, {{370, 0}, 0}};
  for (const auto& [offset, red] : reds) {
    const Vec2 point = MIDDLE + offset;
    EXPECT_NEAR(picture.At(point.x, point.y).r, red, 2) << offset.x;
  }
}

TEST_F(UiTest, ALongLabelShrinksIntoItsRectangle) {
  Add(R"({"UiImage": {"color": "#000000"}, "children": [{"name": "Label", "rect": [160, 40],
    "UiLabel": {"text": "Far too many words for so small a label"}}]})");
  const Picture picture = CaptureScreen();
  // Starts as a single point, so a label that draws nothing has width 0 and fails the lower bound.
  Rect ink{MIDDLE, MIDDLE};
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.At(x, y).r > 64) ink = ink.Including(Vec2(x, y));
    }
  }
  EXPECT_THAT(ink.Size().x, testing::AllOf(testing::Gt(100), testing::Le(160)));
  EXPECT_LE(ink.Size().y, 40);
}

}  // namespace

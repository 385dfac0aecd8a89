// Judge-era questions with props of their own: counters, pieces that vanish, plates that break.
#include "engine/physics/collider.h"
#include "framework/system_language_manager.h"
#include "stages/rule_fixture.h"

namespace {

using PropRules = RuleTest;

// A square whose own collider is a trigger, on a weightless body.
std::string Sensing(std::string_view name, std::string_view tag, Vec2 at) {
  return fmt::format(R"({{"name": "Body", "tag": "question_root", "position": [{}, {}],
                          "Body": {{"gravityScale": 0, "drag": 20, "freezeRotation": true}},
                          "children": [{{"name": "{}", "tag": "{}",
                                         "shape": {{"box": [1, 1], "trigger": true}}}}]}})",
                     at.x, at.y, name, tag);
}

TEST_F(PropRules, TheTargetMustRestOnTheFloorThroughTheCountDown) {
  OpenRule(469, {Sensing("Target", CHECK_TARGET_TAG, ALOFT)});
  Move("Target", ON_FLOOR);
  Step(WHOLE_COUNT_DOWN / 2);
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
    Open("{}");
    const Vec3 usual = FindByName(TEXT_AREA_NAME)->Position();
    m_Runner.Leave();
    OpenRule(399, {});
    const Ref<SceneObject> header = FindByName(TEXT_AREA_NAME);
    if (locale[0] == 'j') {
      EXPECT_EQ(header->Position(), usual);
    } else {
      EXPECT_EQ(header->Position(), (Vec3{-1.16f, 1.16f, 0}));
      EXPECT_EQ(header->LocalScale().x, 0.8f);
    }
    m_Runner.Leave();
  }
}

}  // namespace

#include "engine/physics/collider.h"
#include "framework/input_manager_script.h"
#include "stages/rule_fixture.h"

namespace {

using CardRules = RuleTest;

// Small weightless pieces in a row of rows, "Piece0" to "Piece<n - 1>".
std::vector<std::string> SmallPieces(int n, Vec2 corner) {
  std::vector<std::string> pieces;
  for (int i = 0; i < n; ++i) {
    pieces.push_back(fmt::format(
        R"({{"name": "Body", "tag": "question_root", "position": [{}, {}],
             "Body": {{"gravityScale": 0, "drag": 20, "freezeRotation": true}},
             "children": [{{"name": "Piece{}", "tag": "check_target", "shape": {{"box": [0.2, 0.2]}}}}]}})",
        corner.x + 0.4f * static_cast<float>(i % 10), corner.y + 0.4f * static_cast<float>(i / 10),
        i));
  }
  return pieces;
}

std::string EvolvingCard() {
  std::string children;
  for (int state = 0; state < 4; ++state) {
    children += fmt::format(R"({{"name": "card_vorrast_{}", "active": {}, "scale": [0.6, 0.6],
                                 "picture": {{"box": [1, 1]}}, "AnimationNode": {{}}}},)",
                            state, state == 0);
  }
  for (int state = 0; state < 3; ++state) {
    children += fmt::format(R"({{"name": "fade_{}", "active": false, "picture": {{"box": [1, 1]}},
                                 "AnimationNode": {{}}}},)",
                            state);
  }
  children.pop_back();
  return fmt::format(R"({{"name": "VorrastCard", "position": [4, 4], "children": [{}]}})",
                     children);
}

TEST_F(CardRules, TheCardEvolvesThreeTimesAsPiecesAreFedAndPiecesWaitDuringAChange) {
  constexpr int CHANGE = 70;  // frames: two fades of 0.5 s
  std::vector<std::string> scene = SmallPieces(46, {-5.5f, -3});
  scene.push_back(Zone("Goal", CLEAR_TARGET_TAG, {3, -3}));
  scene.push_back(EvolvingCard());
  OpenRule(526, scene);
  const auto feed = [this](int piece) { Move(fmt::format("Piece{}", piece), {3, -3}); };
  const auto active = [](int state) {
    return FindByName("VorrastCard")->FindChild(fmt::format("card_vorrast_{}", state))->IsActive();
  };
  int next = 0;
  for (; next < 16; ++next) feed(next);
  feed(next);  // during the change: it is not taken
  Step(CHANGE);
  EXPECT_TRUE(FindByName(fmt::format("Piece{}", next))->GetComponent<Collider>()->IsEnabled());
  EXPECT_TRUE(active(1));
  EXPECT_FALSE(active(0));
  ++next;
  for (const int more : {14, 14}) {
    for (int i = 0; i < more; ++i) feed(next++);
    EXPECT_TRUE(InputManagerScript::Instance()->IsInvalidMode());
    EXPECT_FALSE(IsCleared());
    Step(CHANGE);
  }
  EXPECT_TRUE(active(3));
  EXPECT_TRUE(IsCleared());

  const Ref<SceneObject> result = FindWithTag(GAME_TAG)->FindChild("Result");
  EXPECT_EQ(result->Position(), (Vec3{0, -2, 0}));
  m_Runner.Leave();
  EXPECT_EQ(result->Position(), (Vec3{0, 0, 0}));  // where the game screen keeps it
}

}  // namespace

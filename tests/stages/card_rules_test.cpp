/*
 * Plays three card questions in small scenes built from JSON text: a card that evolves as pieces
 * are fed to it, a pile that takes matching cards, and pairs that vanish when they meet. Each test
 * opens its question with OpenRule, moves pieces with Move and lets frames pass with Step, then
 * reads colliders, the clear or the input lock. The frame counts matter, since the rules act over
 * time and refuse or delay contacts meanwhile.
 */
#include "engine/physics/collider.h"
#include "framework/input_manager_script.h"
#include "stages/rule_fixture.h"

namespace {

using CardRules = RuleTest;

// Four pictures of the card, of which the first is active, and three inactive fades, one for each
// change between two pictures.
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
  // JSON allows no comma after the last child.
  children.pop_back();
  return fmt::format(R"({{"name": "VorrastCard", "position": [4, 4], "children": [{}]}})",
                     children);
}

TEST_F(CardRules, TheCardEvolvesThreeTimesAsPiecesAreFedAndPiecesWaitDuringAChange) {
  constexpr int CHANGE = 70;  // frames: two fades of 0.5 s
  // 16 + 14 + 14 pieces are taken, one is refused during a change and one is fed after the clear:
  // 46 in all, Piece0 to Piece45.
  std::vector<std::string> scene = SmallPieces(46, {-5.5f, -3});
  scene.push_back(Zone("Goal", CLEAR_TARGET_TAG, {3, -3}));
  scene.push_back(EvolvingCard());
  OpenRule(526, scene);
  const auto feed = [this](int piece) { Move(fmt::format("Piece{}", piece), {3, -3}); };
  // Goes through the parent, because a search by name does not see an inactive picture.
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

  // The rule has lowered the result for this question; leaving must put it back, and must also
  // release the input lock that a piece in flight holds.
  const Ref<SceneObject> result = FindWithTag(GAME_TAG)->FindChild("Result");
  EXPECT_EQ(result->Position(), (Vec3{0, -2, 0}));
  feed(next);  // still in flight as the question is left
  EXPECT_TRUE(InputManagerScript::Instance()->IsInvalidMode());
  m_Runner.Leave();
  EXPECT_EQ(result->Position(), (Vec3{0, 0, 0}));  // where the game screen keeps it
  EXPECT_FALSE(InputManagerScript::Instance()->IsInvalidMode());
}

// A playing card on a body of its own; its face is a trigger.
std::string PlayingCard(std::string_view name, int number, std::string_view pattern, Vec2 at) {
  // The name and the check_target tag are on the face, so FindByName gives the child and its
  // Parent is the body that moves.
  return fmt::format(R"({{"name": "Body", "tag": "question_root", "position": [{}, {}],
                          "Body": {{"gravityScale": 0, "drag": 20, "freezeRotation": true}},
                          "TrumpCard": {{"number": {}, "pattern": "{}"}},
                          "children": [{{"name": "{}", "tag": "check_target", "picture": {{"box": [1, 1]}},
                                         "shape": {{"box": [1, 1], "trigger": true}}}}]}})",
                     at.x, at.y, number, pattern, name);
}

TEST_F(CardRules, ACardThatMatchesThePileByNumberOrColourIsPlayedOntoIt) {
  OpenRule(587,
           {R"({"name": "Pile", "tag": "clear_target", "position": [0, 3],
                     "TrumpCard": {"number": 5, "pattern": "RED"},
                     "shape": {"box": [1, 1], "trigger": true}})",
            PlayingCard("Blue3", 3, "BLUE", {-4, -3}), PlayingCard("Green5", 5, "GREEN", {0, -3}),
            PlayingCard("Red7", 7, "RED", {4, -3})});
  // Blue 3 shares neither number nor colour with the red 5.
  Move("Blue3", {0, 3});
  EXPECT_FALSE(IsCleared());
  EXPECT_TRUE(FindByName("Blue3")->GetComponent<Collider>()->IsEnabled());  // it may try again
  Move("Blue3", {-4, -3});

  Move("Red7", {0, 3});  // the same colour
  EXPECT_FALSE(FindByName("Red7")->GetComponent<Collider>()->IsEnabled());
  EXPECT_TRUE(InputManagerScript::Instance()->IsInvalidMode());  // while it lands
  Step(15);
  EXPECT_TRUE(IsCleared());
  EXPECT_FALSE(InputManagerScript::Instance()->IsInvalidMode());
  EXPECT_EQ(FindByName("Red7")->Parent()->Position(), (Vec3{0, 3, 0}));
}

// A card of a pair: a triangle, on a body named for its pair.
std::string PairCard(std::string_view name, std::string_view pair, Vec2 at) {
  // The triangle is 1 high with its point up. Measured from the partner's centre, a card placed
  // 0.8 higher has its base at 0.3 and the partner's point is at 0.5, so they overlap by 0.2.
  return fmt::format(R"({{"name": "{}", "tag": "question_root", "position": [{}, {}],
                          "Body": {{"gravityScale": 0, "drag": 20, "freezeRotation": true}},
                          "children": [{{"name": "{}", 
                                         "shape": {{"polygon": [[-0.5, -0.5], [0.5, -0.5], [0, 0.5]]}}}}]}})",
                     pair, at.x, at.y, name);
}

TEST_F(CardRules, CardsOfAPairThatMeetGoTogetherOnceTheyHaveSettled) {
  constexpr int SETTLING = 125;  // frames: a little over 2 s
  OpenRule(596, {PairCard("A1", "PairA", {-4, 0}), PairCard("A2", "PairA", {-2, 0}),
                 PairCard("B1", "PairB", {2, 0}), PairCard("B2", "PairB", {4, 0})});
  const auto gone = [](const char* card) {
    return !FindByName(card)->GetComponent<Collider>()->IsEnabled();
  };
  Move("A1", {-2.2f, 0});  // too soon
  EXPECT_FALSE(gone("A1"));
  Move("A1", {-4, 0});
  Step(SETTLING);
  Move("A1", {2, 0.8f});  // not its partner
  EXPECT_FALSE(gone("A1"));
  EXPECT_FALSE(gone("B1"));
  Move("A1", {-2, 0.8f});
  EXPECT_TRUE(gone("A1"));
  EXPECT_TRUE(gone("A2"));
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_FALSE(gone("A1"));
  Move("A1", {-2, 0.8f});  // too soon again
  Step(SETTLING);
  // Moved off and back so that a new contact begins after the settling time, which the retry
  // started afresh.
  Move("A1", {-4, 0});
  Move("A1", {-2, 0.8f});
  Move("B1", {4, 0.8f});
  EXPECT_TRUE(IsCleared());
}

}  // namespace

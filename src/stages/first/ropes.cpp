// Questions with things that hang on springs.
#include "engine/graphics/renderer.h"
#include "engine/physics/joints.h"
#include "stages/first/arrivals.h"
#include "stages/first/families.h"
#include "stages/first/first_contact.h"

namespace {

// The tagged object is a child; the spring sits on its parent.
Ref<SpringJoint> SpringOf(Ref<SceneObject> target) {
  return target->Parent()->GetComponent<SpringJoint>();
}

// Lays its object's line along its object's spring.
class Rope : public Component {
 public:
  // With `anchor_angle`, the rope's near end turns with the body, from that direction at rest.
  explicit Rope(std::optional<float> anchor_angle) : m_AnchorAngle(anchor_angle) {}

 private:
  // Needs a spring and a line renderer on the same object. With an angle of 183 and a body turned
  // by 10, the near end lies at 193 degrees, at the anchor's own distance from the body's
  // position. Without an angle, the anchor is added unturned, as the far end's is.
  void LateUpdate() override {
    const Ref<SpringJoint> spring = GetComponent<SpringJoint>();
    Vec2 anchor = spring->Anchor();
    if (m_AnchorAngle)
      anchor = Vec2::FromAngle(Object().LocalAngle() + *m_AnchorAngle) * anchor.Length();
    GetComponent<LineRenderer>()->SetPoints(
        {Object().Position().XY() + anchor,
         spring->ConnectedBody()->Object().Position().XY() + spring->ConnectedAnchor()});
  }

  std::optional<float> m_AnchorAngle;
};

// Any script, with ropes drawn on some objects.
template <class Script>
class WithRopes : public Script {
 public:
  // Rule is deduced, so this fits a script class that is built from a number and one rule.
  template <class Rule>
  WithRopes(int number, Rule rule, Pick hung, std::optional<float> anchor_angle = {})
      : Script(number, std::move(rule)), m_Hung(std::move(hung)), m_AnchorAngle(anchor_angle) {}

 private:
  void Start() override {
    // The script's opening runs first; then the ropes are added to what the pick finds.
    Script::Start();
    for (const Ref<SceneObject> object : m_Hung()) object->AddComponent<Rope>(m_AnchorAngle);
  }

  Pick m_Hung;
  std::optional<float> m_AnchorAngle;
};

// Fruit comes off when it is pulled far enough from where it hangs.
class Harvest : public FirstEraQuestion {
 public:
  struct Rule {
    float (*stretch)(SceneObject& fruit, Vec2 stalk);
    float snaps_at;
    float share;                   // of the fruit that must come off
    std::optional<Color> hanging;  // the scene's own when empty
    Color picked;
    bool hides_rope = false;
  };

  Harvest(int number, Rule rule)
      : FirstEraQuestion(number, {.release = Targets().Parents()}), m_Rule(rule) {}

  void ResetQuestion() override {
    for (const Fruit& fruit : m_Fruit) SetHanging(fruit, true);
    FirstEraQuestion::ResetQuestion();
  }

 protected:
  // Protected, not private, because WithRopes calls it.
  void Start() override {
    FirstEraQuestion::Start();
    for (const Ref<SceneObject> object : Targets()()) {
      // Read before SetHanging paints the sprite, so that a retry can bring back the scene's
      // colour.
      const Color own = object->GetComponent<SpriteRenderer>()->GetColor();
      m_Fruit.push_back({object, m_Rule.hanging.value_or(own)});
      SetHanging(m_Fruit.back(), true);
    }
  }

 private:
  struct Fruit {
    Ref<SceneObject> object;
    Color hanging;
  };

  // The spring's enabled state is the only record of what is picked. A fruit that snaps in this
  // frame is already counted in it. With a share of 0.7 and 5 fruit the threshold is 3.5, so 4
  // must be off.
  void Update() override {
    int picked = 0;
    for (const Fruit& fruit : m_Fruit) {
      const Ref<SpringJoint> spring = SpringOf(fruit.object);
      const Vec2 stalk = spring->Object().Position().XY() + spring->Anchor();
      if (spring->IsEnabled() && m_Rule.stretch(*fruit.object, stalk) >= m_Rule.snaps_at) {
        SetHanging(fruit, false);
      }
      picked += !spring->IsEnabled();
    }
    if (m_Fruit.size() * m_Rule.share <= picked) GameClear();
  }

  // Keeps spring, colour and line in step; hides_rope also requires a line renderer on the fruit's
  // parent.
  void SetHanging(const Fruit& fruit, bool hanging) const {
    SpringOf(fruit.object)->SetEnabled(hanging);
    Paint(fruit.object, hanging ? fruit.hanging : m_Rule.picked);
    if (m_Rule.hides_rope)
      fruit.object->Parent()->GetComponent<LineRenderer>()->SetEnabled(hanging);
  }

  Rule m_Rule;
  std::vector<Fruit> m_Fruit;
};

// Only pulling downwards counts.
float StretchBelowVine(SceneObject& fruit, Vec2 stalk) {
  // The vine is found by the fruit's name: "goya3" for a fruit called "3". A stalk level with the
  // vine or above it gives 0, which stays below the 4.5 that the gourds need.
  const Vec2 vine = FindByName("goya" + fruit.Name())->Position().XY();
  return stalk.y < vine.y ? Distance(stalk, vine) : 0;
}

// Measured to the position of the body that the spring hangs from, without the spring's connected
// anchor.
float StretchFromBranch(SceneObject& fruit, Vec2 stalk) {
  return Distance(stalk, SpringOf(fruit)->ConnectedBody()->Object().Position().XY());
}

void CutLoose(const Contact& contact) {
  Paint(contact.own, Color::White());
  SpringOf(contact.own)->SetEnabled(false);
}

// Undoes CutLoose. The opening paints these targets in the clear colour, so that is what they
// return to.
void HangAgain(Ref<SceneObject> target) {
  Paint(target, QuestionBase::Current()->m_Color);
  SpringOf(target)->SetEnabled(true);
}

}  // namespace

void AddRopeQuestions(Registry& registry) {
  const auto add_goal = [&](int question, const Opening& opening, const Pick& hung) {
    // The test looks only at the other object, so a sensor on any picked object can report the
    // target.
    const FirstContact::Rule rule{opening, Moment::TriggerEnter, OtherTag(CHECK_TARGET_TAG),
                                  FirstContact::JustClear};
    AddQuestions<WithRopes<FirstContact>>(registry, {question}, rule, hung);
  };
  const Pick joints = Pick::Named("joint0") + Pick::Named("joint1");
  add_goal(241, {.sensors = Target() + Goal(), .release = Target().Parents()}, Target().Parents());
  add_goal(245, {.sensors = Target() + Goal()}, Target().Parents());
  add_goal(248, {.sensors = Goal() + joints}, joints);

  const Arrivals::Rule catch_all{.opening = {.paint = Targets(), .sensors = Targets()},
                                 .test = TargetMeetsGoal(),
                                 .counted = Side::Own,
                                 .mark = CutLoose,
                                 .unmark = HangAgain};
  AddQuestions<WithRopes<Arrivals>>(registry, {256}, catch_all, Targets().Parents(), 183.0f);

  const Harvest::Rule gourds{.stretch = StretchBelowVine,
                             .snaps_at = 4.5f,
                             .share = 1,
                             .hanging = Color{0, 1, 0, 1},
                             .picked = {1, 0.85f, 0, 1},
                             .hides_rope = true};
  // `hanging` is left out, so each grape keeps the colour it has in the scene while it hangs.
  const Harvest::Rule grapes{
      .stretch = StretchFromBranch, .snaps_at = 1.5f, .share = 0.7f, .picked = {0.2f, 0.3f, 0, 1}};
  AddQuestions<WithRopes<Harvest>>(registry, {243}, gourds, Targets().Parents(), 92.0f);
  AddQuestions<Harvest>(registry, {246}, grapes);
}

/*
 * Tests the life of scene objects: the order of hooks in a frame, creation and destruction,
 * searches, copies, references, routines, and loading from data. Probe components write each hook
 * they get into a diary kept in the world, and can run an action of the test's from inside any of
 * them. A test steps the world, takes the diary and compares it with the expected lines. Taking it
 * also empties it, so each check sees just what happened since the one before.
 */
#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/scene/fields.h"
#include "support/engine_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Diary {
  std::vector<std::string> lines;
};

std::vector<std::string> TakeDiary(std::string_view about = "") {
  auto lines = std::exchange(World::State<Diary>().lines, {});
  // Lines without the wanted text are lost too, since the diary has already been emptied. Two
  // checks on different hooks of the same frame therefore cannot be made one after the other.
  std::erase_if(lines, [&](const std::string& line) { return line.find(about) == line.npos; });
  return lines;
}

// Writes its hooks into the diary, and lets a test act inside any of them.
class Probe : public Component {
 public:
  explicit Probe(bool late = false) {
    if (!late) return;
    // Only these two hooks run late; the others keep their usual turn.
    RunLate(Hook::Start);
    RunLate(Hook::Update);
  }

  // Names the members that scene data may set and the message that events and SendMessage may
  // deliver.
  static void Describe(Fields<Probe>& fields) {
    fields("number", &Probe::number);
    fields("objects", &Probe::objects);
    fields("peer", &Probe::peer);
    fields("event", &Probe::event);
    fields.Message("Add", &Probe::Add);
  }

  void Add(int amount) { number += amount; }
  void Note(const std::string& what) {
    World::State<Diary>().lines.push_back(Name() + " " + what);
    // The action runs after its line is written, and is found by the text. It can therefore be
    // hung on a routine's note such as "step called" as well as on a hook.
    if (inside.contains(what)) inside[what]();
  }

  // The routine keeps only the pointer while it waits, so the text must outlive it, as a literal
  // does.
  Routine NoteAfter(Wait wait, const char* what) {
    co_await wait;
    Note(what);
  }

  int number = 0;
  std::vector<Ref<SceneObject>> objects;
  Ref<Probe> peer;
  SceneEvent event;
  std::map<std::string, std::function<void()>> inside;

 private:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void Start() override { Note("start"); }
  void PhysicsUpdate() override { Note("physics"); }
  void Update() override { Note("update"); }
  void Animate() override { Note("animate"); }
  void LateUpdate() override { Note("late"); }
};

// Exists to check that a search for the base type also finds derived components.
class SubProbe : public Probe {};

class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    m_Registry.Add<Probe>("Probe");
    // The same type under a second name; the extra argument goes to the constructor and makes it
    // late.
    m_Registry.Add<Probe>("LateProbe", true);
  }

  static Ref<Probe> MakeProbe(const std::string& name, bool late = false) {
    return SceneObject::Create(name)->AddComponent<Probe>(late);
  }
};

TEST_F(SceneTest, AFrameRunsItsPhasesInOrder) {
  const Ref<Probe> probe = MakeProbe("a");
  // Destruction is put off: the object still takes part in the frame up to the routines and goes
  // just before LateUpdate.
  MakeProbe("doomed")->Object().Destroy();
  // Started first but expected last, since the kind of wait decides the phase in which it resumes.
  probe->StartRoutine(probe->NoteAfter(EndOfFrame(), "end"));
  probe->StartRoutine(probe->NoteAfter(NextFrame(), "routine"));
  // Drops the create and enable lines from the setup.
  TakeDiary();
  Step();
  EXPECT_THAT(TakeDiary(),
              ElementsAre("a start", "doomed start", "a physics", "doomed physics", "a update",
                          "doomed update", "a animate", "doomed animate", "a routine",
                          "doomed disable", "doomed destroy", "a late", "a end"));
}

TEST_F(SceneTest, LateComponentsWaitEvenForThoseMadeDuringThePhase) {
  MakeProbe("script", true);
  // The object made here did not exist when the phase began, yet it still starts before the late
  // one, which was made first of all.
  MakeProbe("maker")->inside["start"] = [] { MakeProbe("made"); };
  Step();
  EXPECT_THAT(TakeDiary("start"), ElementsAre("maker start", "made start", "script start"));
  Step();
  EXPECT_THAT(TakeDiary("update"), ElementsAre("maker update", "made update", "script update"));
}

TEST_F(SceneTest, AFrameHoldsAsManyPhysicsStepsAsFit) {
  MakeProbe("a");
  // Sixty frames are one second. Steps of 1/240 fit four to a frame, 240 in all; steps of 0.02 are
  // longer than a frame, so only 50 of the 60 frames get one.
  for (const auto& [step, expected] : {std::pair{1 / 240.0f, 240u}, {0.02f, 50u}}) {
    Time::SetPhysicsStep(step);
    Step(60);
    EXPECT_EQ(TakeDiary("physics").size(), expected);
  }
}

TEST_F(SceneTest, CreationWaitsForAnActiveParentAndHappensOnce) {
  const auto parent = Spawn(R"({"active": false})");
  const auto child = Spawn(R"({"name": "a", "Probe": {}, "children": [{"name": "b"}]})", parent);
  EXPECT_THAT(TakeDiary(), IsEmpty());

  // When the create hook runs, the object's children are already there and can be found.
  child->GetComponent<Probe>()->inside["create"] = [] { EXPECT_TRUE(FindByName("b")); };
  parent->SetActive(true);
  parent->SetActive(false);
  // Leaving the inactive parent makes the child active again. It is enabled a second time but not
  // created again.
  child->SetParent({});
  EXPECT_THAT(TakeDiary(), ElementsAre("a create", "a enable", "a disable", "a enable"));
}

TEST_F(SceneTest, UsingADestroyedObjectEndsOnlyThatCallback) {
  const Ref<SceneObject> gone = SceneObject::Create("gone");
  const int id = gone->InstanceId();
  gone->Destroy();
  // The reference stays valid until the frame has run.
  EXPECT_TRUE(gone);
  Step();
  // Numbers are not reused, so an old one cannot come to mean the new object.
  EXPECT_GT(SceneObject::Create("successor")->InstanceId(), id);
  EXPECT_FALSE(gone);

  // Using the dead reference throws, which ends a's update and counts as one error. The update of
  // b still runs.
  MakeProbe("a")->inside["update"] = [gone] { gone->SetActive(false); };
  MakeProbe("b");
  Step();
  m_ExpectedErrors = 1;
  EXPECT_THAT(TakeDiary("update"), ElementsAre("a update", "b update"));
}

TEST_F(SceneTest, CallbacksMayDestroyCopyAndRescueDuringDestruction) {
  const auto root = Spawn(R"({"name": "root", "Probe": {},
      "children": [{"name": "rescued"}, {"name": "lost", "Probe": {}}]})");
  const auto rescued = root->FindChild("rescued");
  const auto lost = root->FindChild("lost");
  const auto bystander = SceneObject::Create("bystander");
  root->GetComponent<Probe>()->inside["destroy"] = [=] {
    // Moved out of the dying tree from within its destroy hook, this child survives.
    rescued->SetParent({});
    Instantiate(*lost);
    // It is already going down with its root. Destroying it again must not call its hook twice.
    lost->Destroy();
    bystander->Destroy();
  };
  root->Destroy();
  Step();
  EXPECT_FALSE(root || lost || bystander);
  EXPECT_TRUE(rescued->IsActive());
  EXPECT_TRUE(FindByName("lost(Clone)"));
  EXPECT_THAT(TakeDiary("destroy"), ElementsAre("root destroy", "lost destroy"));
}

TEST_F(SceneTest, SearchesSeeActiveObjectsDepthFirst) {
  const auto root = Spawn(R"({"name": "root", "children": [
      {"name": "a", "children": [{"name": "deep"}]},
      {"name": "b", "tag": "t"},
      {"name": "off", "active": false, "children": [{"name": "hid", "tag": "t", "Probe": {}}]}]})");
  const auto deep = FindByName("a/deep");
  const auto b = FindByName("b");
  deep->SetTag("t");
  const Ref<Probe> sub = b->AddComponent<SubProbe>();
  // The result follows the tree, not the order of tagging: deep lies below a, which comes before
  // b.
  EXPECT_THAT(FindAllWithTag("t"), ElementsAre(deep, b));
  EXPECT_THAT(FindComponents<Probe>(), ElementsAre(sub));
  EXPECT_EQ(b->GetComponent<Probe>(), sub);
  EXPECT_FALSE(FindByName("hid"));
  // A path from a known object also reaches inactive ones, which the search by name above passes
  // over.
  EXPECT_TRUE(root->FindChild("off/hid"));
  // As first child, b now comes ahead of a and everything below it.
  b->SetSiblingIndex(0);
  EXPECT_EQ(FindWithTag("t"), b);
}

TEST_F(SceneTest, ACopyFollowsInnerReferencesAndKeepsOuterOnes) {
  // The peer of tree is a LateProbe, which is the same type as Probe and so fits the reference. It
  // is disabled, to show that this state is copied too.
  Spawn(R"({"children": [{"name": "outside"},
      {"name": "tree", "Probe": {"number": 7, "objects": ["leaf", "outside"], "peer": "leaf",
                                 "event": [{"target": "leaf", "message": "Add", "value": 2}]},
       "children": [{"name": "leaf", "LateProbe": {"enabled": false}}]}]})");
  const auto copy = Instantiate(*FindByName("tree"), {.position = Vec3(1, 2)});
  const auto probe = copy->GetComponent<Probe>();
  const auto leaf = copy->FindChild("leaf");
  EXPECT_EQ(copy->Name(), "tree(Clone)");
  EXPECT_EQ(leaf->Position(), Vec3(1, 2));
  EXPECT_EQ(probe->number, 7);
  // The leaf inside the copied tree is replaced by its copy, while the object outside stays the
  // same one.
  EXPECT_THAT(probe->objects, ElementsAre(leaf, FindByName("outside")));
  EXPECT_FALSE(probe->peer->IsEnabled());
  probe->event();
  EXPECT_EQ(leaf->GetComponent<Probe>()->number, 2);
  // The copied event has reached the copied leaf, and the first leaf has counted nothing.
  EXPECT_EQ(FindByName("tree/leaf")->GetComponent<Probe>()->number, 0);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseEvenUnderMirrorsAndZeroScales) {
  const auto object = Spawn(R"({"position": [1, 2, -3], "angle": -30, "scale": [2, 2]})");
  // The mirrored, turned parent must be undone in the local pose for the world pose to stay. An
  // angle of -30 reads back as 330.
  object->SetParent(Spawn(R"({"position": [4, 4, 1], "angle": 70, "scale": [-0.5, 0.5]})"));
  EXPECT_LT(Distance(object->Position(), Vec3(1, 2, -3)), 1e-5f);
  EXPECT_NEAR(object->Angle(), 330, 1e-3f);
  EXPECT_LT(Distance(object->PointToWorld({1, 0}), Vec2(1, 2) + Vec2::FromAngle(-30) * 2), 1e-4f);

  object->SetParent(Spawn(R"({"scale": 0})"));
  // A scale of zero has no inverse, so the world pose cannot be kept, but the local values must
  // stay finite. The sum is finite only if both parts are.
  EXPECT_TRUE(std::isfinite(object->LocalPosition().x + object->LocalScale().x));
  // Would make the object its own ancestor.
  EXPECT_THROW(object->Parent()->SetParent(object), UsageError);
}

// A moved object marks what lies below it only where that was looked at since.
TEST_F(SceneTest, WhatLiesBelowFollowsAMoveWhetherOrNotItWasLookedAt) {
  const auto parent = Spawn("{}");
  const auto grandchild =
      Spawn(R"({"position": [0, 1]})", Spawn(R"({"position": [1, 0]})", parent));
  EXPECT_EQ(grandchild->Position(), Vec3(1, 1, 0));
  parent->SetPosition({5, 0});
  EXPECT_EQ(parent->Position(), Vec3(5, 0, 0));
  // Nobody has looked at the grandchild since the first move. The second one must still reach it:
  // 10 + 1 = 11, not 6.
  parent->SetPosition({10, 0});
  EXPECT_EQ(grandchild->Position(), Vec3(11, 1, 0));
  parent->SetPosition({20, 0});
  EXPECT_EQ(grandchild->Position(), Vec3(21, 1, 0));
}

TEST_F(SceneTest, ListenersCompareByOwnerAndMethodAndSkipTheDestroyed) {
  const Ref<Probe> a = MakeProbe("a");
  const Ref<Probe> b = MakeProbe("b");
  Listeners<int> listeners;
  // Removes the listener at index 1 while the list is being called. The running call still reaches
  // it, so a and b each count 1.
  listeners.Add([&](int) { EXPECT_EQ(listeners.Remove({a.Get(), &Probe::Add}), 1); });
  listeners.Add({a.Get(), &Probe::Add});
  listeners.Add({b.Get(), &Probe::Add});
  listeners(1);
  EXPECT_EQ(a->number + b->number, 2);
  // Already gone, so there is no index to return.
  EXPECT_EQ(listeners.Remove({a.Get(), &Probe::Add}), -1);

  const Action<> orphan(b.Get(), [] { FAIL(); });
  b->Destroy();
  Step();
  // The action belongs to b, which is destroyed, so calling it does nothing and FAIL is not
  // reached.
  orphan();
}

TEST_F(SceneTest, AMessageReachesEveryComponentThatTakesIt) {
  // A list gives the object two components of the same type. The message adds 2 to both, making 0
  // into 2 and 1 into 3.
  const auto object = Spawn(R"({"Probe": [{}, {"number": 1}]})");
  EXPECT_TRUE(object->SendMessage("Add", 2));
  EXPECT_FALSE(object->SendMessage("Subtract", 2));
  EXPECT_EQ(object->GetComponents<Probe>()[0]->number, 2);
  EXPECT_EQ(object->GetComponents<Probe>()[1]->number, 3);
}

// Runs up to its first wait as soon as it is started. It then waits for one routine by calling it
// and for another by starting it separately and joining it, so both ways are covered. The
// reference is taken by value because the routine outlives the caller's expression.
Routine Sequence(Ref<Probe> probe) {
  probe->Note("step at once");
  co_await probe->NoteAfter(Seconds(0.1f), "step called");
  co_await probe->StartRoutine(probe->NoteAfter(Frames(2), "step started"));
  probe->Note("step joined");
}

TEST_F(SceneTest, RoutinesWaitForTimeAndForEachOther) {
  const Ref<Probe> probe = MakeProbe("a");
  const RoutineHandle routine = probe->StartRoutine(Sequence(probe));
  // A tenth of a second is six frames, so five are not enough.
  Step(5);
  EXPECT_THAT(TakeDiary("step"), ElementsAre("a step at once"));
  Step(2);
  EXPECT_THAT(TakeDiary("step"), ElementsAre("a step called"));
  Step();
  // The joined routine's end wakes the waiting one in the same frame.
  EXPECT_THAT(TakeDiary("step"), ElementsAre("a step started", "a step joined"));
  EXPECT_FALSE(routine.IsRunning());
}

TEST_F(SceneTest, RoutinesWaitingForTheSameThingResumeInTheOrderTheyStarted) {
  const Ref<Probe> first = MakeProbe("first");
  const Ref<Probe> second = MakeProbe("second");
  // The second object starts its routine first and must wake first, although it was made later.
  second->StartRoutine(second->NoteAfter(Frames(2), "woke"));
  first->StartRoutine(first->NoteAfter(Frames(2), "woke"));
  second->StartRoutine(second->NoteAfter(Seconds(2 / 60.0f), "woke again"));
  Step(3);
  EXPECT_THAT(TakeDiary("woke"), ElementsAre("second woke", "first woke", "second woke again"));
}

TEST_F(SceneTest, ARoutineEndsWithItsOwnerAlsoFromInsideItself) {
  const std::function<void(Probe&)> endings[] = {
      [](Probe& p) { p.Object().SetActive(false); },
      [](Probe& p) { p.Object().Destroy(); },
      [](Probe& p) { p.StopAllRoutines(); },
      [](Probe&) { throw UsageError("from a called routine"); },
  };
  for (const auto& end : endings) {
    const Ref<Probe> probe = MakeProbe("a");
    probe->inside["step called"] = [&] { end(*probe); };
    probe->StartRoutine(Sequence(probe));
    // The sequence needs fewer than 20 frames in full, so the missing later steps show that it was
    // ended, not merely still waiting.
    Step(20);
    EXPECT_THAT(TakeDiary("step"), ElementsAre("a step at once", "a step called"));
  }
  m_ExpectedErrors = 1;
}

TEST_F(SceneTest, ASceneLoadedFromARoutineReplacesAllButTheKept) {
  m_Assets.Write("scenes/next.json", R"({"format": 1, "objects": [
      {"name": "first", "Probe": {"objects": ["second"]}}, {"name": "second"}]})");
  const auto kept = SceneObject::Create("kept");
  kept->KeepAcrossScenes();
  const Ref<Probe> probe = MakeProbe("old");
  // The load is asked for by the old scene's own routine, which must come to an end along with its
  // owner.
  probe->inside["step called"] = [this] { m_World.LoadScene("next"); };
  probe->StartRoutine(Sequence(probe));
  Step(7);
  EXPECT_FALSE(probe);
  EXPECT_EQ(m_World.SceneName(), "next");
  EXPECT_THAT(RootObjects(), ElementsAre(kept, FindByName("first"), FindByName("second")));
  EXPECT_THAT(FindComponent<Probe>()->objects, ElementsAre(FindByName("second")));
}

TEST_F(SceneTest, TemplatesTakeParametersAndOverrides) {
  // "$n" takes the parameter, which is 1 unless the user of the template gives another. The peer
  // "hub" means the hub of the same instance.
  m_Assets.Write("wheel.json", R"({"format": 1, "name": "wheel", "params": {"n": 1},
      "Probe": {"number": "$n", "peer": "hub"}, "children": [{"name": "hub", "Probe": {}}]})");
  const auto cart = Spawn(R"({"layer": "UI", "children": [{"template": "wheel.json"},
      {"template": "wheel.json", "name": "back", "params": {"n": 2},
       "overrides": {"hub": {"Probe": {"number": 3}}}, "children": [{"name": "cap"}]}]})");
  EXPECT_EQ(cart->FindChild("wheel")->GetComponent<Probe>()->number, 1);
  const auto back = cart->FindChild("back")->GetComponent<Probe>();
  EXPECT_EQ(back->number, 2);
  EXPECT_EQ(back->peer->number, 3);
  // No layer is given to back or cap, so they take it from the cart above them.
  EXPECT_EQ(cart->FindChild("back/cap")->GetLayer(), Layer("UI"));
}

TEST_F(SceneTest, MalformedDataNamesTheFileAndThePlaceAndLeavesNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {"\n\"name\": }", "t.json:2:9: "},
      {R"("format": 2})", "t.json: \"format\""},
      {R"("name": "a", "Nope": {}})", "t.json: a: unknown component type or key \"Nope\""},
      {R"("name": "a", "children": [{"name": "b", "Probe": {"x": 1}}]})",
       "t.json: a/b: Probe: unknown field \"x\""},
      {R"("name": "a", "children": [{"name": "b"}, {"Nope": {}}]})",
       "t.json: a/#1: unknown component type or key \"Nope\""},
      {R"("Probe": {"objects": [".", 3]}})", "t.json: Probe.objects.1: expected a text"},
      {R"("Probe": {"peer": "nobody"}})", "t.json: Probe.peer: \"nobody\" names no object"},
      {R"("Probe": {"event": [{"target": ".", "message": "X"}]}})", "t.json: Probe.event: "},
      {R"("position": [1e99, 0]})", "t.json: position: the number is out of range"},
      {R"("layer": "Nope"})", "t.json: layer: unknown layer"},
      {R"("children": [7]})", "t.json: expected an object"},
      {R"("template": "t.json"})", "contain itself"},
      {R"("template": "../t.json"})", "t.json: ../t.json: no such file"},
      {"\"x\": " + std::string(100000, '['), "t.json: nested more than"},
  };
  for (const auto& [rest, message] : cases) {
    // Each case is the rest of a document whose beginning is the same for all.
    m_Assets.Write("t.json", R"({"format": 1, )" + rest);
    EXPECT_THAT([] { Instantiate(Template::Load("t.json")); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr(message)));
  }
  EXPECT_THAT(RootObjects(), IsEmpty());
  // Not even a create hook may have run, though some cases hold valid objects before the broken
  // one.
  EXPECT_THAT(TakeDiary(), IsEmpty());
}

TEST_F(SceneTest, ABrokenSceneLeavesTheOldOneRunning) {
  m_Assets.Write("scenes/bad.json", R"({"format": 1, "objects": [{"Nope": {}}]})");
  const auto old = SceneObject::Create("old");
  // A missing file is reported to the caller at once. A broken one is accepted here, fails during
  // the next frame as a logged error, and leaves the old objects in place.
  EXPECT_THROW(m_World.LoadScene("missing"), DataError);
  m_World.LoadScene("bad");
  Step();
  m_ExpectedErrors = 1;
  EXPECT_THAT(RootObjects(), ElementsAre(old));
}

TEST(Json, WritesWhatItReadInOrder) {
  const std::string text = R"({"z":[1,-2.0,0.1,true,null],"a":"é\n\"\u0001","m":{}})";
  // Keys keep their order, -2.0 keeps its decimal, and the control character stays escaped while
  // the accented letter does not.
  EXPECT_EQ(Json::Parse(text).Dump(), text);
  EXPECT_EQ(Json::Parse(Json::Parse(text).Dump(2)), Json::Parse(text));
  // A float is written with the fewest digits that give it back, not as the 0.10000000149 it
  // becomes as a double.
  EXPECT_EQ(Json(0.1f).Dump(), "0.1");
}

}  // namespace

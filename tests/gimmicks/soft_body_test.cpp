/*
 * Builds soft bodies from scene text, steps the physics and checks what becomes of their centre
 * and outline points. Point 0 is the centre and the numbers from 1 run round the outline; they are
 * kept under a reference object, where the tests reach them through the sprite or by name. Rope,
 * contents, burst pieces, emitter and hair come from further components in the same text. The
 * expected speeds rest on steps of 1/60 second.
 */
#include <set>

#include "gimmick_fixture.h"
#include "gimmicks/collision_setups.h"
#include "gimmicks/emitters.h"
#include "gimmicks/jelly_props.h"
#include "puzzle/event_target.h"

namespace {

// The helpers look the object up by the name Blob, so a scene that contains Blob() has to be open
// before they are called.
class SoftBody : public GimmickTest {
 protected:
  // A ball of radius 1 with 8 outline points. `more` are members of its object.
  static std::string Blob(const std::string& more = "") {
    // `more` is spliced in ahead of another member, so unless it is empty it must end with a
    // comma.
    return R"({"name": "Blob", )" + more +
           R"("SoftBodySprite": {"sprite": {"circle": 1}, "points": 8}})";
  }
  static Ref<SceneObject> Point(int number) { return Of<SoftBodySprite>("Blob")->Point(number); }
  static Collider& ColliderOf(int number) { return *Point(number)->GetComponent<Collider>(); }
  static std::vector<Ref<AnchoredJoint>> JointsOf(int number) {
    return Point(number)->GetComponents<AnchoredJoint>();
  }
};

TEST_F(SoftBody, SquashesOnLandingSpringsBackAndReportsOnlyForeignContacts) {
  Open(
      R"({"children": [{"name": "Mist", "position": [0, -1.5], "shape": {"box": [4, 0.2], "trigger": true}},)" +
      Blob(R"("EventTarget": {"isDelayCollisionEnter": true},)") + "]}");
  EXPECT_EQ(FindByName("Blob Reference Points")->Child(0)->Name(), "Blob Central Ref Point");
  EXPECT_EQ(FindByName("Blob Ref Point 8"), Point(8));
  // The joints sit on the outline points: point 3 holds one here, the centre none.
  EXPECT_THAT(JointsOf(0), testing::IsEmpty());
  EXPECT_EQ(JointsOf(3).size(), 1u);

  // A set, because a bouncing ball repeats its contacts. Touches among its own points would add
  // names such as "onto Blob Ref Point 2" and fail the exact match below.
  std::set<std::string> heard;
  const auto hub = Of<EventTarget>("Blob");
  hub->AddOnHitAction([&](Collider& other) { heard.insert("into " + other.Name()); },
                      [&](Collider& other) { heard.insert("out of " + other.Name()); });
  hub->AddOnHitAction([&](const Collision& hit) { heard.insert("onto " + hit.other->Name()); },
                      [&](const Collision& hit) { heard.insert("off " + hit.other->Name()); });
  float lowest = 0;
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    // The deepest squash is brief, so the height is sampled at each step. The limit of -3.8 lies
    // below the resting band of -3.75 to -3.45, so the centre must dip under its final height and
    // rise again.
    lowest = std::min(lowest, PlaceOf("Blob").y);
  }
  EXPECT_LT(lowest, -3.8f);
  EXPECT_NEAR(PlaceOf("Blob").y, -3.6f, 0.15f);
  EXPECT_THAT(heard, testing::UnorderedElementsAre("into Mist", "out of Mist", "onto FieldBottom",
                                                   "off FieldBottom"));

  // Destroying the sprite's object must take the holder of its points along.
  FindByName("Blob")->Destroy();
  Step(2);
  EXPECT_FALSE(FindByName("Blob Reference Points"));
}

TEST_F(SoftBody, BurstsOffItsRopeAndIsWholeAgainAfterARetry) {
  OpenWith(Ball("Hook", {0, 3}) + "," + Ball("Pip", {0, 0}) + "," + Blob(R"(
    "JellySpriteExtension": {"connectedBody": "Hook", "connectedNumber": 3, "jointDistance": 2.25,
                             "isConnectColliders": true, "contents": ["Pip"]},)"));
  Step();
  const auto jelly = Of<JellySpriteExtension>("Blob");
  Collider& pip = *Of<Collider>("PipHull");
  // Kept from before the burst, which halves it, so that the retry can be checked for an exact
  // return.
  const float center_radius = ColliderOf(0).GetShape().radius;
  // The last joint of the last outline point leads back to the first, which closes the ring.
  EXPECT_EQ(JointsOf(8).back()->ConnectedBody()->Name(), "Blob Ref Point 1");
  EXPECT_NEAR(jelly->LineRenderer()->Distance(), 2.25f, 0.02f);

  jelly->BreakJelly();
  Step();
  EXPECT_EQ(ColliderOf(0).GetShape().radius, center_radius / 2);
  EXPECT_TRUE(jelly->LineRenderer()->IsCutted());
  EXPECT_FALSE(Of<SoftBodySprite>("Blob")->IsWhole());
  EXPECT_TRUE(Physics::IsIgnored(ColliderOf(1), pip));
  // Nine pushes of 25 to 100, for one step, on a mass of 2.
  EXPECT_THAT(VelocityOf("Pip").y, testing::AllOf(testing::Ge(1.875f), testing::Le(7.5f)));

  Retry();
  EXPECT_EQ(ColliderOf(0).GetShape().radius, center_radius);
  EXPECT_FALSE(jelly->LineRenderer()->IsCutted());
  EXPECT_TRUE(Of<SoftBodySprite>("Blob")->IsWhole());
  // Once whole, the outline has to hold Pip in again, while the centre point, which starts at the
  // same place as Pip, goes on letting it through.
  EXPECT_FALSE(Physics::IsIgnored(ColliderOf(1), pip));
  EXPECT_TRUE(Physics::IsIgnored(ColliderOf(0), pip));
}

TEST_F(SoftBody, PullsASecondOneAlongByItsMarkers) {
  // The markers stand on the two edges that face each other: Blob's right edge is at x = 1, and
  // Twin, centred on 3 with radius 1, has its left edge at 2.
  OpenWith(R"({"name": "Twin", "position": [3, 0], "SoftBodySprite": {"sprite": {"circle": 1}}},)" +
           Blob(R"("JellySpriteExtension": {"connectedJelly": "Twin"}, "children": [
             {"name": "anchor", "position": [1, 0]}, {"name": "connectedAnchor", "position": [2, 0]}],)"));
  Point(0)->GetComponent<Body>()->SetVelocity({-5, 0});
  Step(60);
  // The first check shows that Twin was dragged along, the second that the distance between the
  // two held at 3.
  EXPECT_LT(PlaceOf("Twin").x, 2.5f);
  EXPECT_NEAR(PlaceOf("Twin").x - PlaceOf("Blob").x, 3, 0.05f);
}

TEST_F(SoftBody, FacesBurstOutOneAFrameAndTheLastIsNotPushed) {
  OpenWith(Blob(), R"("JellyFaceExploser": {"amount": 3, "jellyObject": "Blob", "prefab":
    {"Body": {"mass": 50}, "shape": {"circle": 0.1, "trigger": true}}},)");
  const auto faces = FindByName("jelly_face_root")->Children();
  const auto exploser = FindComponent<JellyFaceExploser>();
  exploser->Explose();
  // A second call in the same frame must not let out a second face.
  exploser->Explose();
  EXPECT_FALSE(faces[1]->IsActive());
  Step(4);
  // A force of 2500 on a mass of 50 for one step gives 2500 / 50 / 60 = 0.83 upwards. Four steps
  // are enough for three faces at one a frame.
  EXPECT_GE(faces[1]->GetComponent<Body>()->Velocity().y, 2500.0f / 50 / 60);
  EXPECT_THAT(faces[2]->GetComponent<Body>()->Velocity(), IsAbout(0, 0));
  exploser->Reset();
  EXPECT_FALSE(faces[0]->IsActive());
}

TEST_F(SoftBody, AnEggSlipsOutOfItsShellAndIsGoneAfterARetry) {
  OpenWith(R"({"name": "Egg", "shape": {"circle": 0.3}})",
           R"("EggEmitter": {"prefab": {"template": "templates/gimmicks/jelly.json"}},)");
  const auto emitter = FindComponent<EggEmitter>();
  emitter->Emit({0, 2});
  Step(2);
  EXPECT_TRUE(Physics::IsIgnored(*Of<Collider>("Jelly(Clone) Ref Point 1"), *Of<Collider>("Egg")));
  Retry();
  Step();
  EXPECT_FALSE(FindByName("Jelly(Clone) Reference Points"));

  // Only the egg made last goes.
  emitter->Emit({-2, 2});
  emitter->Emit({2, 2});
  Step(2);
  Retry();
  Step();
  // Two jellies were emitted and one is left, so the retry took one of them.
  EXPECT_EQ(FindComponents<SoftBodySprite>().size(), 1u);
}

TEST_F(SoftBody, HairFollowsTheHeadThatItPassesThrough) {
  // The head has a radius of 0.9 and lies inside a ball of radius 1, so the two overlap from the
  // start and must ignore each other.
  OpenWith(Blob() + R"(, {"name": "Head", "shape": {"circle": 0.9}, "children": [{"name": "hair"}],
                          "AfroCollisionController": {"jellySprite": "Blob"}})");
  Move("Head", {0.3f, 0.2f}, 30);
  EXPECT_THAT(PlaceOf("Blob"), IsAbout(0.3f, 0.2f));
  EXPECT_TRUE(Physics::IsIgnored(ColliderOf(2), *Of<Collider>("Head")));
}

}  // namespace

/*
 * Gives physics tests ready-made bodies, a log of contact messages and a comparison with
 * tolerance. Recorders on different objects write to one log kept in the world, so the order of
 * messages across objects can be checked.
 */
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "support/engine_fixture.h"

// Writes "<own name> <message> <other collider's name>" for every contact message it gets.
class ContactRecorder : public Component {
 public:
  using Lines = std::vector<std::string>;

  static Lines& Log() { return World::State<Lines>(); }

  std::function<void(Collider& other)> on_enter;
  Collision last_collision;

 private:
  void OnCollisionEnter(const Collision& collision) override {
    last_collision = collision;
    Enter("hit", *collision.other);
  }
  void OnCollisionStay(const Collision& collision) override { Write("rests", *collision.other); }
  void OnCollisionExit(const Collision& collision) override { Write("parts", *collision.other); }
  void OnTriggerEnter(Collider& other) override { Enter("enter", other); }
  void OnTriggerStay(Collider& other) override { Write("stay", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }

  // The line is written before the callback runs, so whatever the callback causes is logged after
  // its cause.
  void Enter(std::string_view message, Collider& other) {
    Write(message, other);
    if (on_enter) on_enter(other);
  }
  void Write(std::string_view message, const Collider& other) {
    Log().push_back(fmt::format("{} {} {}", Name(), message, other.Name()));
  }
};

class PhysicsTest : public EngineTest {
 protected:
  using Lines = ContactRecorder::Lines;

  static constexpr float DOT_RADIUS = 0.225f;

  PhysicsTest() { m_Registry.Add<ContactRecorder>("Recorder"); }

  // Its top is at y = 0.
  static Ref<SceneObject> Floor() {
    return Spawn(R"({"name": "Floor", "position": [0, -0.5],
                     "Collider": {"shape": {"box": [40, 1]}}})");
  }

  // Of radius 0.5.
  static Ref<Body> Ball(Vec2 position, std::string_view name = "Ball") {
    const Ref<SceneObject> ball = Spawn(R"({"Collider": {}, "Body": {}})");
    ball->SetName(name);
    ball->SetPosition(position);
    return ball->GetComponent<Body>();
  }

  // A root at the origin with a row of static dots, named "Dot0" and on.
  static Ref<SceneObject> Stroke(Vec2 start, Vec2 spacing, int dots) {
    const Ref<SceneObject> stroke = SceneObject::Create("Stroke");
    for (int i = 0; i < dots; ++i) {
      const Ref<SceneObject> dot = SceneObject::Create(fmt::format("Dot{}", i), stroke);
      dot->SetLocalPosition(start + spacing * static_cast<float>(i));
      // A default collider has radius 0.5, so a scale of 0.45 makes it 0.225.
      dot->SetLocalScale({2 * DOT_RADIUS, 2 * DOT_RADIUS, 0});
      // The dots have no body of their own. A body added to the returned root makes the whole row
      // move as one.
      dot->AddComponent<Collider>();
    }
    return stroke;
  }

  static Vec2 PlaceOf(Ref<Body> body) { return body->Object().Position().XY(); }

  // The messages of the next frames.
  Lines Messages(int frames = 1) {
    // Drops what earlier frames and the setup logged, so the result holds just the messages of
    // these frames.
    ContactRecorder::Log().clear();
    Step(frames);
    return ContactRecorder::Log();
  }
};

// Returns a result with a message instead of a bool, so a failed EXPECT_TRUE prints both points. A
// distance equal to the tolerance still passes.
inline testing::AssertionResult IsNear(Vec2 actual, Vec2 expected, float tolerance = 0.02f) {
  if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << fmt::format("({}, {}) is not near ({}, {})", actual.x,
                                                    actual.y, expected.x, expected.y);
}

// The simulation behind bodies, colliders and joints. For this folder's sources only.
//
// The components hold the truth, and Box2D's world is a copy that is brought up to date only when
// a step or a query needs it. A change therefore costs a flag, however often it is made, and the
// order in which a subtree's components come to life does not matter.
#pragma once

#include <map>
#include <vector>

#include "engine/physics/contact_table.h"

inline namespace engine {

class Joint;

class PhysicsWorld : public System, private b2DestructionListener {
 public:
  static PhysicsWorld& Current() { return World::State<PhysicsWorld>(); }

  PhysicsWorld();

  b2World& Native() { return m_Native; }
  // Holds the static colliders of isolated layers, which serve queries alone. It never steps, so
  // they cost the simulation nothing, not even a refusal in its broad phase.
  b2World& QueryOnly() { return m_QueryOnly; }
  // The one of the two that holds the collider's host while it has no body.
  b2World& StaticHome(const Collider& collider);
  // What joints hold on to when they have no second body.
  b2Body& Ground() { return *m_Ground; }
  ContactTable& Contacts() { return m_Contacts; }
  // Rises as soon as a step's motion is done, before its messages.
  int StepCount() const { return m_StepCount; }

  void Add(Body& body);
  void Remove(Body& body);
  void Add(Joint& joint);
  void Remove(Joint& joint);
  void MarkStale(Body& body) { m_StaleBodies.push_back(body); }
  void MarkStale(Collider& collider) { m_StaleColliders.push_back(collider); }
  void MarkNestingStale() { m_NestingStale = true; }

  // Brings the native bodies and fixtures up to date.
  void Restage();
  // Makes the next step look again at whom each of the body's fixtures may touch.
  void Refilter(b2Body& native);
  void RefilterAll();
  // Wakes the body, or for a static one whatever is near it.
  void Disturb(b2Body& native);
  void Destroy(b2Body& native);
  // They are made anew before the next step.
  void DropJoints(b2Body& native);

 private:
  void StepPhysics(float seconds) override;
  void SayGoodbye(b2Joint* native) override;
  void SayGoodbye(b2Fixture* fixture) override;

  void SortOutNesting();
  void WakeAroundDisturbed();
  void RecoverFromOverflow();

  b2World m_Native;
  b2World m_QueryOnly;
  b2Body* m_Ground;
  ContactTable m_Contacts;
  int m_StepCount = 0;

  std::vector<Body*> m_Bodies;     // the running ones; in a step, outer before inner
  std::map<int, Joint*> m_Joints;  // the running ones, by instance id
  std::vector<Ref<Body>> m_StaleBodies;
  std::vector<Ref<Collider>> m_StaleColliders;
  std::vector<b2Body*> m_Disturbed;
  bool m_NestingStale = false;
};

}  // namespace engine

// The core of the behaviours that give bodies a "material": heat, glue, water, stone and so on.
//
// A behaviour sits on a body's root object. Most are put there by a bridge (behaviour_bridge.h),
// which holds their settings and resets them on a retry.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace jp::co::vesko::physics {

// A behaviour that hears the contacts of all colliders of its body.
class IPhysicsCollisionListener : public Component {
 public:
  virtual void OnTriggerEnter2DAction(Collider&) {}
  virtual void OnTriggerStay2DAction(Collider&) {}
  virtual void OnTriggerExit2DAction(Collider&) {}
  virtual void OnCollisionEnter2DAction(const Collision&) {}
  virtual void OnCollisionStay2DAction(const Collision&) {}
  virtual void OnCollisionExit2DAction(const Collision&) {}

 protected:
  // Joins the observers of the PhysicsObject beside it. Colliders added later are not heard.
  void ListenToBody();
};

// Passes its object's contacts on. A listener that was added twice hears each twice.
class PhysicsCollisionObserver : public Component {
 public:
  void AddListener(Ref<IPhysicsCollisionListener> listener) { listeners.push_back(listener); }
  void RemoveListener(Ref<IPhysicsCollisionListener> listener);

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;

  template <class Contact>
  void Tell(void (IPhysicsCollisionListener::*action)(Contact&), Contact& contact);

  std::vector<Ref<IPhysicsCollisionListener>> listeners;
};

class PhysicsObject : public Component {
 public:
  static void Describe(Fields<PhysicsObject>& fields);

  // One entry for each collider of the body that is not ignored.
  std::vector<Ref<PhysicsCollisionObserver>> GetCollisionObservers();

  float attribute = 0;  // the material's state; judges compare it with whole numbers
  float wet = 0;

 private:
  std::vector<Ref<Collider>> ignoreCollisions;
};

// Gives every sprite and line of a body one colour.
class PhysicsObjectRenderer : public Component {
 public:
  static void Describe(Fields<PhysicsObjectRenderer>& fields);

  Color GetColor() const { return color; }
  void SetColor(Color tint);
  void OnReset() { SetColor(startColor); }

  Color color = Color::Clear();
  std::string ignoreTag;  // renderers with this tag are made invisible

 private:
  void Start() override;

  Color startColor;
};

}  // namespace jp::co::vesko::physics

// Bodies that are held still until something releases them. The scene must give them as kinematic.
#pragma once

#include <string_view>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

// Holds the nearest body at or above it. A retry locks it again and puts the object back.
class LockedObject : public Component {
 public:
  virtual void ReleaseRigidbody();
  virtual void LockRigidbody();
  // Of every sprite on the object and below it.
  void SetColor(Color color);

  bool IsKinematic = true;  // the body is held
  Ref<Body> rigidBody;

 protected:
  // After a retry has locked the body and put it back.
  virtual void OnResetAction() {}
  void Start() override;

 private:
  void OnRetry();

  Vec3 m_StartPosition;
  float m_StartAngle = 0;
};

// Starts to move in the second frame after a collision of the kind that it waits for.
class TouchReleasedObject : public LockedObject {
 protected:
  virtual bool IsReleasedBy(const Collision& collision) const = 0;
  void OnResetAction() override;

 private:
  static constexpr int NO_RELEASE = -1;

  void OnCollisionEnter(const Collision& collision) override;
  void Update() override;

  int counter = NO_RELEASE;  // frames until the release
  bool released = false;
};

// Yellow and still until a stroke touches it.
class StandStillObject : public TouchReleasedObject {
 public:
  static void Describe(Fields<StandStillObject>& fields);

  // Holds every object with the tag; each gets its present colour back when it is released.
  static std::vector<Ref<StandStillObject>> InitAll(std::string_view tag);

  void ReleaseRigidbody() override;
  void LockRigidbody() override;

  Color moveColor;

 private:
  void OnCreate() override;
  void Start() override;
  bool IsReleasedBy(const Collision& collision) const override;
};

// Still until anything touches it; its colour does not change.
class MovableStandStillObject : public TouchReleasedObject {
 public:
  static std::vector<Ref<MovableStandStillObject>> InitAll(std::string_view tag);

 private:
  bool IsReleasedBy(const Collision&) const override { return true; }
};

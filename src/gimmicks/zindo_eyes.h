// A robot, seen from above, that drives towards its up, turns away from what its sensors see and
// backs off after a bump.
#pragma once

#include <string>
#include <vector>

#include "puzzle/event_target.h"

// Looks along its object's up for objects with the tag.
class ZindoEyesSensor : public Component {
 public:
  static void Describe(Fields<ZindoEyesSensor>& fields);

  // 0 with nothing in range, and up to 1 as the origin of what it sees comes closer.
  float Sensitivity() const { return sensitivity; }

 private:
  void LateUpdate() override { sensitivity = Look(); }
  float Look() const;

  std::string targetTag;
  float thresholdDistance = 1;
  bool showDebugLine = false;  // kept with the sensor; nothing draws it

  float sensitivity = 0;
};

class ZindoEyesEngine : public Component {
 public:
  static void Describe(Fields<ZindoEyesEngine>& fields);

 private:
  void Start() override;
  void Update() override;
  void OnBump(const Collision& collision);
  void Steer();

  std::vector<Ref<ZindoEyesSensor>> leftSensors;
  std::vector<Ref<ZindoEyesSensor>> rightSensors;
  Ref<Body> body;
  Ref<EventTarget> collisionDetector;
  float speed = 1;
  float torque = 1;

  bool isRessesion = false;  // it is backing off
  float resessionTimeCount = 0;
};

// The finger-grab mode: every touch becomes a PhysicsFinger. A question offers it by placing
// templates/puzzle/finger_mode.json.
//
// In the hold state grabbed bodies keep their angle. A second finger that comes down on nothing,
// inside the area tagged `areaTag`, switches that state; the choice lasts across questions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "puzzle/physics_finger.h"

namespace jp::co::vesko::physics {

class PhysicsFingerManager : public Component, public IPhysicsInputHandlerObserver {
 public:
  static void Describe(Fields<PhysicsFingerManager>& fields);

  // Starts to track touches. Later calls do nothing.
  void Init();
  // After Init.
  void SetCamera(Ref<Camera> camera) { handler->Init(camera); }
  Ref<PhysicsInputHandler> Handler() const { return handler; }
  void InitHoldState();
  bool UseHold() const { return useHold; }
  std::vector<Ref<PhysicsFinger>> CurrentFinger() const;

  bool isActive = true;  // new touches make fingers
  Listeners<> onCreateFinger;
  Listeners<bool> onHoldModeChanged;
  Listeners<> onGrabStart;

 private:
  void Start() override { InitHoldState(); }
  void Update() override;
  void OnDisable() override;

  Ref<Camera> ChooseCamera() const;
  void OnCreateInput(std::shared_ptr<const PhysicsTouch> created) override;
  void OnDisposeInput(const PhysicsTouch& finished) override { DisposeFinger(finished.identifier); }
  void OnUpdateStatus() override {}
  void ApplyHold(PhysicsFinger& finger) const;
  void DisposeFinger(int identifier);
  void SwitchHoldMode(const PhysicsTouch& created);

  Ref<Camera> mainCamera;  // the main one unless set
  PhysicsFingerParam defaultFingerParam;
  Asset<Template> finger;  // its visible part
  bool scalable = false;   // touches go through the scaled field's camera
  std::string areaTag = "draw_area";

  std::map<int, Ref<PhysicsFinger>> fingerPool;  // by touch
  Ref<PhysicsInputHandler> handler;
  bool useHold = false;
};

// Starts the manager in a question, and counts each grab as a stroke.
class PhysicsFingerManagerBridge : public Component {
 public:
  static void Describe(Fields<PhysicsFingerManagerBridge>& fields);

 private:
  void Update() override;
  void OnGrabStart();

  Ref<PhysicsFingerManager> manager;
  bool isInitialized = false;
};

}  // namespace jp::co::vesko::physics

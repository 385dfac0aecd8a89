/*
 * Keeps a finger for each tracked touch in `fingerPool`, keyed by the touch's identifier:
 * OnCreateInput makes it, and DisposeFinger ends it when the touch finishes, the finger meets a
 * no-grab zone or the manager is disabled. All fingers share `useHold`, which ApplyHold passes on
 * to them. Touches arrive once Init has made the handler and registered the manager as its
 * observer; the bridge calls it when the game has begun.
 */
#include "puzzle/physics_finger_manager.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/physics_draw_manager_script.h"

namespace jp::co::vesko::physics {

namespace {

// The last choice made by a second finger, held in the world's state rather than in the manager;
// false until one is made.
struct HoldChoice {
  bool useHoldMode = false;
};

void SetLayerOfTree(SceneObject& object, Layer layer) {
  object.SetLayer(layer);
  for (const Ref<SceneObject>& child : object.Children()) SetLayerOfTree(*child, layer);
}

}  // namespace

void PhysicsFingerManager::Describe(Fields<PhysicsFingerManager>& fields) {
  using Self = PhysicsFingerManager;
  fields("isActive", &Self::isActive);
  fields("mainCamera", &Self::mainCamera);
  fields("defaultFingerParam", &Self::defaultFingerParam);
  fields("finger", &Self::finger);
  fields("scalable", &Self::scalable);
  fields("areaTag", &Self::areaTag);
}

void PhysicsFingerManager::Init() {
  if (handler) return;
  handler = Object().AddComponent<PhysicsTouchInputHandler>();
  handler->Init(ChooseCamera());
  handler->SetObserver(*this);
  InitHoldState();
}

Ref<Camera> PhysicsFingerManager::ChooseCamera() const {
  Ref<Camera> camera = mainCamera;
  for (const Ref<SceneObject>& object : FindAllWithTag("MainCamera")) {
    const bool shows_scaled_field = object->GetLayer() == SCALABLE_DEFAULT_LAYER;
    // If several cameras qualify, the last one found wins.
    if (scalable && shows_scaled_field) camera = object->GetComponent<Camera>();
  }
  return camera ? camera : Camera::Main();
}

void PhysicsFingerManager::InitHoldState() {
  const PhysicsFingerParam& param = defaultFingerParam;
  // A forced mode takes `defaultPinch` and ignores the stored choice.
  useHold = param.fourceHoldMode ? param.defaultPinch : World::State<HoldChoice>().useHoldMode;
  onHoldModeChanged(useHold);
}

std::vector<Ref<PhysicsFinger>> PhysicsFingerManager::CurrentFinger() const {
  std::vector<Ref<PhysicsFinger>> fingers;
  for (const auto& [identifier, live] : fingerPool) {
    if (live) fingers.push_back(live);
  }
  return fingers;
}

void PhysicsFingerManager::OnCreateInput(std::shared_ptr<const PhysicsTouch> created) {
  if (!isActive || !IsRunning()) return;
  DisposeFinger(created->identifier);  // in case its end was missed
  const auto object = SceneObject::Create(fmt::format("finger_{}", created->identifier));
  // PhysicsFinger works with a child that carries the collider, so the tip has to exist before
  // Init.
  const Ref<SceneObject> tip = Instantiate(finger, {.parent = object, .position = Vec3()});
  SetLayerOfTree(*tip, Object().GetLayer());
  const auto made = object->AddComponent<PhysicsFinger>();

  // The new finger is not in the pool yet, so a first finger that grabs nothing finds the pool
  // empty and leaves the hold state alone.
  if (made->Init(defaultFingerParam, created)) {
    onGrabStart();
  } else if (!fingerPool.empty()) {
    SwitchHoldMode(*created);
  }
  // Comes after the possible switch, whose loop over the pool does not reach this finger.
  ApplyHold(*made);
  fingerPool[created->identifier] = made;
  onCreateFinger();
}

void PhysicsFingerManager::ApplyHold(PhysicsFinger& finger) const {
  if (useHold) {
    finger.SetMoterStrength(defaultFingerParam.holdPower);
  } else {
    finger.ClearMoterStrength();
  }
}

void PhysicsFingerManager::SwitchHoldMode(const PhysicsTouch& created) {
  const Vec2 point = created.position.XY();
  const Ref<SceneObject> area = FindWithTag(areaTag);
  const Ref<Collider> box = area ? area->GetComponent<Collider>() : nullptr;
  if (defaultFingerParam.fourceHoldMode || !box) return;
  const Rect bounds = box->Bounds();
  // A point exactly on the left or lower edge counts as outside: with bounds starting at x = -5, a
  // touch at x = -5 switches nothing.
  if (!bounds.Contains(point) || point.x == bounds.min.x || point.y == bounds.min.y) return;

  useHold = !useHold;
  for (const Ref<PhysicsFinger>& live : CurrentFinger()) ApplyHold(*live);
  World::State<HoldChoice>().useHoldMode = useHold;
  onHoldModeChanged(useHold);
}

void PhysicsFingerManager::DisposeFinger(int identifier) {
  // Taken out of the pool before Dispose runs; an unknown identifier does nothing.
  const auto entry = fingerPool.extract(identifier);
  if (entry && entry.mapped()) entry.mapped()->Dispose();
}

void PhysicsFingerManager::Update() {
  // Walks a copy, because DisposeFinger removes entries from the pool itself.
  for (const auto& [identifier, live] : std::map(fingerPool)) {
    if (!live || live->IsDisable()) DisposeFinger(identifier);
  }
}

void PhysicsFingerManager::OnDisable() {
  while (!fingerPool.empty()) DisposeFinger(fingerPool.begin()->first);
}

void PhysicsFingerManagerBridge::Describe(Fields<PhysicsFingerManagerBridge>& fields) {
  fields("manager", &PhysicsFingerManagerBridge::manager);
}

void PhysicsFingerManagerBridge::Update() {
  // Waits for the game to begin, then starts the manager once.
  if (isInitialized || !ExtendUtil::IsInGame()) return;
  isInitialized = true;
  manager->Init();
  manager->onGrabStart.Add({this, &PhysicsFingerManagerBridge::OnGrabStart});
}

void PhysicsFingerManagerBridge::OnGrabStart() {
  PhysicsDrawManagerScript::Instance()->AddDrawCount();
}

}  // namespace jp::co::vesko::physics

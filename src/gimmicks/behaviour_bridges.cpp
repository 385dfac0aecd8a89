/*
 * Passes the settings that scene components hold on to physics behaviours, and registers those
 * components by name. Each HandOver writes into the behaviour it is given; records held by shared
 * pointer stay common to both sides, while plain values are set just then. Bridges that must clean
 * up also register with the current question, and those that forward a call go through obj, which
 * may be empty. DouruDouruQuestionColor stands apart: it polls the elements below it and tints
 * what it found at its start.
 */
#include "gimmicks/behaviour_bridges.h"

#include "engine/scene/fields.h"
#include "physics/fire_element.h"

using namespace jp::co::vesko::physics;

void AdhesiveAreaBridge::Describe(Fields<AdhesiveAreaBridge>& fields) {
  fields("data", &AdhesiveAreaBridge::data);
}

void AdhesiveAreaBridge::HandOver(AdhesiveArea& area) {
  area.data = data;
  // The same clean-up also runs from OnDestroy, so it has to bear being called twice. A current
  // question must exist by the time of the hand-over.
  QuestionBase::Current()->RegisterReleaseDelegate({this, &AdhesiveAreaBridge::OnReset});
}

void DouruDouruBridge::Describe(Fields<DouruDouruBridge>& fields) {
  // Brings in the "data" field of the base, which would otherwise not be described for this
  // bridge.
  fields.Base<SharedDataBridge>();
  fields("element", &DouruDouruBridge::element);
}

void DouruDouruBridge::HandOver(DouruDouru& chain) {
  // The base hands over the shared record; without this call the chain would get its links but not
  // this bridge's data.
  SharedDataBridge::HandOver(chain);
  chain.element = element;
}

void DrawObjectBreakAreaBridge::Describe(Fields<DrawObjectBreakAreaBridge>& fields) {
  fields("IsTrigger", &DrawObjectBreakAreaBridge::IsTrigger);
}

void DrawObjectBreakAreaBridge::HandOver(DrawObjectBreakArea& area) {
  area.isTrigger = IsTrigger;
  // The pieces lie outside the question, and must not be there for the next one's first step.
  QuestionBase::Current()->RegisterReleaseDelegate(
      {this, &DrawObjectBreakAreaBridge::ReleaseDrawObjects});
}

void DrawObjectBreakAreaBridge::ReleaseDrawObjects() {
  // Called on release and again on destruction, so there may be no behaviour to ask.
  if (obj) obj->ReleaseDrawObjects();
}

void IncreaseObjectBridge::Describe(Fields<IncreaseObjectBridge>& fields) {
  fields("targetTag", &IncreaseObjectBridge::targetTag);
  fields("isCopyTag", &IncreaseObjectBridge::isCopyTag);
  fields("increaseBySelf", &IncreaseObjectBridge::increaseBySelf);
}

void IncreaseObjectBridge::HandOver(IncreaseObject& increase) {
  increase.targetTag = targetTag;
  increase.isCopyTag = isCopyTag;
  increase.increaseBySelf = increaseBySelf;
}

void MineralizationBridge::Describe(Fields<MineralizationBridge>& fields) {
  fields("stoneColor", &MineralizationBridge::stoneColor);
}

void MineralizationBridge::HandOver(Mineralization& area) { area.stoneColor = stoneColor; }

void PhysicsObjectRendererBridge::Describe(Fields<PhysicsObjectRendererBridge>& fields) {
  fields("color", &PhysicsObjectRendererBridge::color);
  fields("ignoreTag", &PhysicsObjectRendererBridge::ignoreTag);
}

void PhysicsObjectRendererBridge::HandOver(PhysicsObjectRenderer& tint) {
  tint.color = color;
  tint.ignoreTag = ignoreTag;
}

void PhysicsObjectRendererBridge::DuplicateToRawComponent() {
  // The check keeps a repeated call, or a behaviour that is already there, from leading to a
  // second one on the object.
  if (!GetComponent<PhysicsObjectRenderer>()) Attach();
}

void StateChangeManagerBridge::Describe(Fields<StateChangeManagerBridge>& fields) {
  fields("onChange", &StateChangeManagerBridge::onChange);
  fields("param", &StateChangeManagerBridge::param);
}

void StateChangeManagerBridge::HandOver(StateChangeManager& manager) {
  // Both are shared pointers, so a listener added to the bridge's event after this point still
  // reaches the manager's.
  manager.onChange = onChange;
  manager.param = param;
}

void StateChangeManagerBridge::DuplicateToRawComponent() {
  if (!GetComponent<StateChangeManager>()) Attach();
}

void WaterCutEffectorBridge::Describe(Fields<WaterCutEffectorBridge>& fields) {
  fields.Base<SharedDataBridge>();
  fields.Message("OnAction", &WaterCutEffectorBridge::OnAction);
}

void WaterCutEffectorBridge::OnAction() {
  // The message may come while no behaviour is attached, and is then dropped.
  if (obj) obj->OnAction();
}

void DouruDouruQuestionColor::Describe(Fields<DouruDouruQuestionColor>& fields) {
  fields("color", &DouruDouruQuestionColor::color);
  fields("cleared", &DouruDouruQuestionColor::cleared);
}

void DouruDouruQuestionColor::Start() {
  // Collected once: sprites and lines added below later are not tinted. The elements, in contrast,
  // are looked up afresh in each Update.
  renderer = Object().GetComponentsInChildren<SpriteRenderer>();
  line = Object().GetComponentsInChildren<LineRenderer>();
}

void DouruDouruQuestionColor::Update() {
  const auto elements = Object().GetComponentsInChildren<QuestionElement>();
  // With no elements below, the colours are left as they are. One element that does not hold is
  // enough for the uncleared colour.
  if (!elements.empty()) SetColor(AllHold(elements) ? cleared : color);
}

void DouruDouruQuestionColor::SetColor(Color tint) {
  for (const Ref<SpriteRenderer>& sprite : renderer) {
    // A renderer collected at the start may have been destroyed since.
    if (sprite) sprite->SetColor(tint);
  }
  for (const Ref<LineRenderer>& band : line) {
    if (band) band->SetColors(tint, tint);
  }
}

void RegisterBehaviourBridges(Registry& registry) {
  // Several of the names below are aliases of one template, so each class is given its name as a
  // string here.
  registry.Add<AdhesiveAreaBridge>("AdhesiveAreaBridge");
  registry.Add<AutoScaleBridge>("AutoScaleBridge");
  registry.Add<DouruDouruBridge>("DouruDouruBridge");
  registry.Add<DrawObjectBreakAreaBridge>("DrawObjectBreakAreaBridge");
  registry.Add<DredgeBridge>("DredgeBridge");
  registry.Add<GiveDredgeAreaBridge>("GiveDredgeAreaBridge");
  registry.Add<IncreaseObjectBridge>("IncreaseObjectBridge");
  registry.Add<MaskedWaterAreaBridge>("MaskedWaterAreaBridge");
  registry.Add<MineralizationBridge>("MineralizationBridge");
  registry.Add<MissileEmitterBridge>("MissileEmitterBridge");
  registry.Add<MoveSwitchObjectBridge>("MoveSwitchObjectBridge");
  registry.Add<ObjectConnectionBridge>("ObjectConnectionBridge");
  registry.Add<PhysicsObjectRendererBridge>("PhysicsObjectRendererBridge");
  registry.Add<StateChangeManagerBridge>("StateChangeManagerBridge");
  registry.Add<TemperatureObjectBridge>("TemperatureObjectBridge");
  registry.Add<ViscosityObjectBridge>("ViscosityObjectBridge");
  registry.Add<WaterCutEffectorBridge>("WaterCutEffectorBridge");
  registry.Add<DouruDouruQuestionColor>("DouruDouruQuestionColor");
}

// The bridges by which question scenes carry the physics behaviours: see
// physics/behaviour_bridge.h.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/registry.h"
#include "physics/adhesive.h"
#include "physics/auto_scale.h"
#include "physics/behaviour_bridge.h"
#include "physics/douru_douru.h"
#include "physics/draw_object_break_area.h"
#include "physics/dredge.h"
#include "physics/increase_object.h"
#include "physics/mineralization.h"
#include "physics/missile_emitter.h"
#include "physics/move_switch_object.h"
#include "physics/object_connector.h"
#include "physics/state_change_manager.h"
#include "physics/temperature_object.h"
#include "physics/viscosity_object.h"
#include "physics/water.h"

// Adds each bridge and DouruDouruQuestionColor to the registry under its own name. A new class in
// this header needs its own line there too.
void RegisterBehaviourBridges(Registry& registry);

// Shares one record, "data", with its behaviour: a script that changes it is obeyed at once.
template <class Behaviour>
class SharedDataBridge : public BehaviourBridge<Behaviour> {
 public:
  using Data = typename decltype(Behaviour::data)::element_type;

  static void Describe(Fields<SharedDataBridge>& fields) {
    // Derived bridges that describe further fields reach this one through fields.Base.
    fields("data", &SharedDataBridge::data);
  }

  // Made together with the bridge, so there is a default record to hand over even if nothing fills
  // it in.
  std::shared_ptr<Data> data = std::make_shared<Data>();

 protected:
  // Passes the pointer, not the contents. Changing a member of the record reaches the behaviour,
  // but pointing `data` at another record afterwards does not: the behaviour keeps the one it was
  // handed.
  void HandOver(Behaviour& behaviour) override { behaviour.data = data; }
};

using AutoScaleBridge = SharedDataBridge<jp::co::vesko::physics::AutoScale>;
using DredgeBridge = SharedDataBridge<jp::co::vesko::physics::Dredge>;
using GiveDredgeAreaBridge = SharedDataBridge<jp::co::vesko::physics::GiveDredgeArea>;
using MissileEmitterBridge = SharedDataBridge<jp::co::vesko::physics::MissileEmitter>;
using MoveSwitchObjectBridge = SharedDataBridge<jp::co::vesko::physics::MoveSwitchObject>;
using TemperatureObjectBridge = SharedDataBridge<jp::co::vesko::physics::TemperatureObject>;
using ViscosityObjectBridge = SharedDataBridge<jp::co::vesko::physics::ViscosityObject>;

// The scene places these two behaviours beside their bridges.
using MaskedWaterAreaBridge = BehaviourBridge<jp::co::vesko::physics::MaskedWaterArea>;
using ObjectConnectionBridge = BehaviourBridge<jp::co::vesko::physics::ObjectConnector>;

// Also resets the glue when the question is left, so that glued dots go back to the pool.
class AdhesiveAreaBridge : public BehaviourBridge<jp::co::vesko::physics::AdhesiveArea> {
 public:
  static void Describe(Fields<AdhesiveAreaBridge>& fields);

 private:
  void HandOver(jp::co::vesko::physics::AdhesiveArea& area) override;
  // Covers an object destroyed before the question is released; the release delegate covers the
  // other case.
  void OnDestroy() override { OnReset(); }

  // Held directly and not through a shared pointer, unlike the record of a SharedDataBridge.
  jp::co::vesko::physics::AdhesiveData data;
};

// Hands over two shared records: the `data` of its base and the links in `element`.
class DouruDouruBridge : public SharedDataBridge<jp::co::vesko::physics::DouruDouru> {
 public:
  static void Describe(Fields<DouruDouruBridge>& fields);

 private:
  using Links = jp::co::vesko::physics::DouruDouru::Links;

  void HandOver(jp::co::vesko::physics::DouruDouru& chain) override;

  // Shared with the chain in the same way as `data`, so both sides see changes to the links.
  std::shared_ptr<Links> element = std::make_shared<Links>();
};

// Sets whether the area is a trigger, and has the drawn pieces released when the question is
// released or the bridge is destroyed, whichever comes first.
class DrawObjectBreakAreaBridge
    : public BehaviourBridge<jp::co::vesko::physics::DrawObjectBreakArea> {
 public:
  static void Describe(Fields<DrawObjectBreakAreaBridge>& fields);

 private:
  void HandOver(jp::co::vesko::physics::DrawObjectBreakArea& area) override;
  void OnDestroy() override { ReleaseDrawObjects(); }
  // Does nothing while no behaviour is attached.
  void ReleaseDrawObjects();

  bool IsTrigger = false;
};

// Copies its three settings into the behaviour at the hand-over; a later change to them here has
// no effect on it.
class IncreaseObjectBridge : public BehaviourBridge<jp::co::vesko::physics::IncreaseObject> {
 public:
  static void Describe(Fields<IncreaseObjectBridge>& fields);

 private:
  void HandOver(jp::co::vesko::physics::IncreaseObject& increase) override;

  // Unless the scene names another tag, the one for drawn roots applies.
  std::string targetTag = DRAW_ROOT_TAG;
  bool isCopyTag = true;
  bool increaseBySelf = false;
};

class MineralizationBridge : public BehaviourBridge<jp::co::vesko::physics::Mineralization> {
 public:
  static void Describe(Fields<MineralizationBridge>& fields);

 private:
  void HandOver(jp::co::vesko::physics::Mineralization& area) override;

  // Stays fully transparent unless the scene sets a colour.
  Color stoneColor = Color::Clear();
};

// Hands over a tint and one tag to leave out. It can also attach its behaviour on request, at most
// once for each object.
class PhysicsObjectRendererBridge
    : public BehaviourBridge<jp::co::vesko::physics::PhysicsObjectRenderer> {
 public:
  static void Describe(Fields<PhysicsObjectRendererBridge>& fields);

  // Attaches the behaviour outside a question.
  void DuplicateToRawComponent();

 private:
  void HandOver(jp::co::vesko::physics::PhysicsObjectRenderer& tint) override;

  Color color = Color::Clear();
  // A single tag, not a list; empty by default.
  std::string ignoreTag;
};

// Shares an event and a parameter record with its manager. Both are public, so other code can add
// listeners or alter the parameters through the bridge, before or after the behaviour is attached.
class StateChangeManagerBridge
    : public BehaviourBridge<jp::co::vesko::physics::StateChangeManager> {
 public:
  using Param = jp::co::vesko::physics::StateChangeParam;

  static void Describe(Fields<StateChangeManagerBridge>& fields);

  // Attaches the behaviour outside a question.
  void DuplicateToRawComponent();

  // Must not be replaced after the hand-over, since the manager would go on using the former
  // event.
  std::shared_ptr<SceneEvent> onChange = std::make_shared<SceneEvent>();
  std::shared_ptr<Param> param = std::make_shared<Param>();

 private:
  void HandOver(jp::co::vesko::physics::StateChangeManager& manager) override;
};

// Adds to the shared record a message that is passed straight on to the attached behaviour.
class WaterCutEffectorBridge : public SharedDataBridge<jp::co::vesko::physics::WaterCutEffector> {
 public:
  // "data"; the message "OnAction"
  static void Describe(Fields<WaterCutEffectorBridge>& fields);

  void OnAction();
};

// Tints the sprites and lines that start out below it by whether all the elements there hold.
class DouruDouruQuestionColor : public Component {
 public:
  static void Describe(Fields<DouruDouruQuestionColor>& fields);

  // Tints everything collected at the start. While there are elements below, the next Update
  // overrides a tint set from outside.
  void SetColor(Color tint);

 private:
  void Start() override;
  void Update() override;

  // Used while at least one element does not hold; `cleared` takes over once all of them do.
  Color color;
  Color cleared;
  // Filled in Start, so SetColor has no effect before that. Entries may become empty as objects
  // are destroyed.
  std::vector<Ref<SpriteRenderer>> renderer;
  std::vector<Ref<LineRenderer>> line;
};

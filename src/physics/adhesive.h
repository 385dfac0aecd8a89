// Glue, which spreads in three stages.
//
//   source  an AdhesiveArea; puts a spot on every object under an AdhesiveDispatcher (a brush)
//   spot    a one-shot AdhesiveArea; puts a piece on the first thing it touches
//   piece   an Adhesive; glues whatever stays in it to the body it sits on
//
// Gluing moves the colliders of one body under the other, so each must be a child of its body. Both
// sides are sent ADHERE_MESSAGE with the other's tag. Resetting the source undoes everything.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "physics/behaviour_util.h"

namespace jp::co::vesko::physics {

inline constexpr char ADHERE_MESSAGE[] = "OnAdhereObject";

// A zone that limits what an area marks.
class AdhesiveAreaCollision : public Component {
 public:
  bool Contains(Collider& collider) const;
  void OnReset();

 private:
  void OnTriggerEnter(Collider& other) override { collidedList.push_back(other); }
  void OnTriggerExit(Collider& other) override;

  std::vector<Ref<Collider>> collidedList;
};

struct AdhesiveData {
  static void Describe(Fields<AdhesiveData>& fields);

  bool IsTarget(const SceneObject& object) const;

  float adhereTime = 0;                    // seconds in a piece
  std::vector<std::string> ignoreTagList;  // of the object or its parent
  Asset<Template> adherePrefab;            // a piece, with its trigger
  Asset<Template> areaPrefab;              // a spot, with its trigger
  Ref<AdhesiveAreaCollision> areaCollider;
};

class AdhesiveDispatcher : public Component {
 public:
  void RefleshCollision();

 private:
  void Start() override;
};

// Remembers where gluing took its object from.
class AdheredObject : public Component {
 public:
  void OnAdhere(SceneObject& target);
  void OnReset();

 private:
  std::optional<PiecePlace> m_Home;
};

class Adhesive : public Component {
 public:
  void Init(const AdhesiveData& settings) { data = settings; }
  void CheckAdhere(Collider& other);
  void Adhere(SceneObject& target, const std::vector<Ref<Collider>>& colliders);
  void OnReset();

 private:
  void OnTriggerEnter(Collider& other) override { stayPool[other.InstanceId()] = 0; }
  void OnTriggerStay(Collider& other) override;

  bool isDone = false;
  AdhesiveData data;
  std::vector<Ref<AdheredObject>> generated;
  std::map<int, float> stayPool;  // seconds, by collider
  std::vector<Ref<SceneObject>> drawObjects;
};

// It works only under a body.
class AdhesiveArea : public Component {
 public:
  static void Describe(Fields<AdhesiveArea>& fields);

  void OnReset();

  bool isInfinite = true;  // a source
  AdhesiveData data;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void LateUpdate() override;
  void Examine(Collider& other);
  Ref<SceneObject> CreateSpot();
  Ref<SceneObject> CreateAdhesiveObject();

  std::vector<Ref<AdhesiveArea>> areaList;
  std::vector<Ref<Adhesive>> adhesiveList;
  std::vector<Ref<Collider>> enterList;  // marked, and not yet gone
  bool isDone = false;
  std::vector<Ref<Collider>> triggerQueue;
};

}  // namespace jp::co::vesko::physics

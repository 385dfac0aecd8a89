// Scoops. A scoop takes in a tagged body that has touched it long enough: the body's pieces move
// into the scoop and ride with it, and the body stays behind, empty, until a retry.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"

namespace jp::co::vesko {

// One scooped body.
class DredgedTarget {
 public:
  static constexpr char NAME[] = "DredgedTarget";

  // Returns the holder of the body's pieces.
  Ref<SceneObject> Create(Body& body);
  void Restore();
  // False makes the pieces triggers.
  void SetCollisionStatus(bool enable);

 private:
  Ref<Body> rigidbody;
  Ref<SceneObject> contents;
  std::vector<physics::PiecePlace> positions;
  bool m_IsStroke = false;
};

namespace physics {

struct DredgeData {
  static void Describe(Fields<DredgeData>& fields);

  float requireTime = 0;  // seconds of unbroken contact
  std::string targetTag;  // of a direct child of the body to take
};

class Dredge : public Component {
 public:
  static void Describe(Fields<Dredge>& fields) { fields("data", &Dredge::data); }

  int Count() const { return static_cast<int>(targetList.size()); }
  void OnReset();
  // From the relays on its colliders.
  void OnStay(Collider& other);
  void OnExit(Collider& other) { collisionTime.erase(other.Object().InstanceId()); }

  std::shared_ptr<DredgeData> data = std::make_shared<DredgeData>();

 private:
  void Start() override;
  void OnDestroy() override;
  void Take(Collider& piece);

  std::map<int, float> collisionTime;  // by touching object
  std::vector<DredgedTarget> targetList;
  std::vector<Ref<Component>> m_Relays;
};

struct GiveDredgeAreaData {
  static void Describe(Fields<GiveDredgeAreaData>& fields);

  Color color = Color::Clear();
  std::string targetTag;
  std::shared_ptr<DredgeData> dredgeData = std::make_shared<DredgeData>();
};

// A trigger that makes scoops of the tagged bodies that enter it, and tints them.
class GiveDredgeArea : public Component {
 public:
  // Marks such a body.
  class Target : public Component {
   public:
    void Init(std::shared_ptr<DredgeData> settings);
    void SetColor(Color color);
    void Dispose();

   private:
    Ref<Dredge> dredge;
  };

  static void Describe(Fields<GiveDredgeArea>& fields) { fields("data", &GiveDredgeArea::data); }

  void OnReset();

  std::shared_ptr<GiveDredgeAreaData> data = std::make_shared<GiveDredgeAreaData>();

 private:
  void OnTriggerEnter(Collider& other) override;

  std::vector<Ref<Target>> targetList;
};

}  // namespace physics
}  // namespace jp::co::vesko

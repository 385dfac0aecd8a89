// A chain that is stiff while raw and floppy where it is boiled, like a noodle.
//
// Each run of raw links is one body, each boiled link a body of its own, and short springs tie the
// bodies together. The chain's root has no body: whenever a link boils, all bodies below it are
// destroyed and made anew.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace jp::co::vesko::physics {

struct DouruDouruData {
  static void Describe(Fields<DouruDouruData>& fields);

  std::string targetTag;  // tags with commas; a link boils in triggers of all of them at once
};

// A link.
class DouruDouruElement : public Component {
 public:
  void Init(std::shared_ptr<DouruDouruData> settings);
  bool IsBoiled() const { return isBoiled; }
  void OnReset();
  // From the relays on its colliders.
  void OnStay(const std::string& tag);
  void OnExit(const std::string& tag) { std::erase(enterTag, tag); }

 private:
  std::shared_ptr<DouruDouruData> data;
  bool isBoiled = false;
  Vec2 position;  // in the world, at the start
  float m_Angle = 0;
  std::vector<std::string> enterTag;
};

class DouruDouru : public Component {
 public:
  using Links = std::vector<Ref<DouruDouruElement>>;

  static void Describe(Fields<DouruDouru>& fields);

  // 1 once every link is boiled, else 0.
  float Progress() const;
  void OnUpdateConnection();
  void OnReset();

  std::shared_ptr<DouruDouruData> data = std::make_shared<DouruDouruData>();
  std::shared_ptr<Links> element = std::make_shared<Links>();  // in chain order

 private:
  void Start() override;
  void ClearAllRigidbody();
  void Connect();
  Ref<Body> MakeGroup(std::span<const Ref<DouruDouruElement>> links);

  std::vector<Ref<Body>> rigidbodyList;
  std::map<int, Vec2> velocity;  // by link object, while the chain is regrouped
};

}  // namespace jp::co::vesko::physics

// One end of an elastic cord. Each end is a member of some part and names the other. The end that
// owns the cord draws it, and joins the two parts' bodies, at their origins, with an undamped
// spring.
#pragma once

#include "engine/graphics/renderer.h"
#include "engine/physics/joints.h"
#include "userstage/runtime/parts_settings.h"

namespace jp::co::vesko::physics::craft {

class ElasticCordObject : public Component {
 public:
  explicit ElasticCordObject(ElasticCordData data) : m_ElasticCordData(std::move(data)) {}

  // Once every part has its body: makes the cords under `root`, and removes the ends that cannot
  // work.
  static void InstallAll(SceneObject& root);

  // It is a member of a part.
  void ConnectCord() { m_IsConnected = true; }
  // After one of the bodies has started to move.
  void RenewalExtend();

 private:
  void OnCreate() override { SearchLinkObject(); }
  void LateUpdate() override;

  void SearchLinkObject();
  void UpdateLinkObject(ElasticCordObject& other);
  bool CheckPossibleElastic() const;
  void Install();
  void TuneSpring();

  ElasticCordData m_ElasticCordData;
  Ref<ElasticCordObject> m_LinkObject;
  bool m_IsConnected = false;
  Ref<SpringJoint> m_SpringJoint2D;
  Ref<LineRenderer> m_LineRenderer;
};

}  // namespace jp::co::vesko::physics::craft

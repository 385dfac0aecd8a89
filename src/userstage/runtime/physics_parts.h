// One placed part. Its object, the holder, has the record's name, tag and pose, the body, and the
// behaviours that the record asks for. Under it are the copy of the catalogue's template, which has
// the colliders and the picture, and the holders of its members.
#pragma once

#include <vector>

#include "engine/physics/body.h"
#include "engine/scene/component.h"
#include "userstage/runtime/parts_storage_manager.h"

namespace jp::co::vesko::physics::craft {

class PhysicsParts : public Component {
 public:
  // `prefab` is empty for a group. `color` is the catalogue's.
  void Settings(Ref<SceneObject> prefab, Color color, const DeployParts& record);
  void AddMember(SceneObject& member) { m_GroupList.push_back(member); }
  // Once the members are there, for whom the material holds too. Throws DataError.
  void ApplySettingsObjects(const DeployParts& record);

  // Gives a part that has a body its weight and its hinge, and lets it move unless it is fixed.
  void LetGo();

  // To the colour of its tag, unless its hit action is armed.
  void ChangeColor();
  void Tint(Color color);

  Ref<SceneObject> PrefabParts() const { return m_PrefabParts; }
  const std::string& Uuid() const { return m_Uuid; }
  float Weight() const { return m_Weight; }
  // Armed to move or to change size: until then it does not count for the goal.
  bool IsWaitingForHit() const;

 private:
  void Update() override;
  bool IsLost() const;
  void AddHingeAxis();

  Ref<SceneObject> m_PrefabParts;
  std::vector<Ref<SceneObject>> m_GroupList;
  std::string m_Uuid;
  Color m_Color;
  bool m_IsKinematic = true;
  float m_Weight = 1;
  float m_GravityScale = 1;
  bool m_IsHinge = false;
  Vec2 m_HingeAnchor;
  bool m_IsGroup = false;  // as it was placed: an exploding one loses its tag
};

}  // namespace jp::co::vesko::physics::craft

// What questions do with soft bodies (engine/physics/soft_body_sprite.h).
#pragma once

#include <vector>

#include "engine/physics/soft_body_sprite.h"
#include "engine/scene/template.h"
#include "gimmicks/anchored_joint_line_renderer.h"

// Completes the soft body beside it in its first update: ties it to things, lets it burst, and puts
// it back together on a retry.
class JellySpriteExtension : public Component {
 public:
  struct JelleyOutlineSetting {
    enum class ConnectSystem { Distance, Spring };
    friend EnumNames NamesOf(ConnectSystem) { return {{"Distance", 0}, {"Spring", 1}}; }

    static void Describe(Fields<JelleyOutlineSetting>& fields);

    ConnectSystem connectSystem = ConnectSystem::Distance;
    float frequency = 1;
    float dampingRatio = 0;
  };

  // The fields, and the message "BreakJelly"
  static void Describe(Fields<JellySpriteExtension>& fields);

  // The points come loose and shrink, the contents are thrown out and the rope is cut.
  void BreakJelly();
  // The rope that it hangs on; empty when there is none.
  Ref<AnchoredJointLineRenderer> LineRenderer() const;

 private:
  static constexpr int CENTER_NUMBER = -1;

  struct Point {
    Ref<Collider> collider;
    Vec3 position;  // as at the set-up
    float angle = 0;
    float radius = 0;
  };

  void Update() override;
  void RecordPoints();
  void Hang();
  void JoinOutline();
  void JoinOtherJelly();
  void IgnoreOtherPoints(Collider& point, bool ignore);
  void IgnoreContents(Collider& point, bool ignore);
  void OnReset();

  bool isConnectColliders = false;  // each outline point to the next
  JelleyOutlineSetting connectSetting;
  // Joined by one rod for each pair of children named "...anchor..." and "...connectedAnchor...".
  Ref<SoftBodySprite> connectedJelly;
  bool ignoreCollision = false;  // among its points, until the first retry
  // It hangs on this body, by the outline point with that number or by its centre.
  Ref<Body> connectedBody;
  int connectedNumber = CENTER_NUMBER;
  float jointDistance = 1;
  float frequency = 1;
  std::vector<Ref<SceneObject>> contents;  // lie inside it

  Ref<SoftBodySprite> jelly;
  std::vector<Point> colliders;  // the centre first
};

// Small faces that burst out of a soft body, one a frame.
class JellyFaceExploser : public Component {
 public:
  // The fields, and the messages "Explose" and "Reset"
  static void Describe(Fields<JellyFaceExploser>& fields);

  void Explose();
  void Reset();

 private:
  void OnCreate() override;
  void Update() override;
  void IgnoreJelly();
  Routine Burst();
  Ref<Body> PlaceFace(SceneObject& face, int column);

  int amount = 1;
  Ref<SceneObject> jellyObject;
  Asset<Template> prefab;

  Ref<SceneObject> mRoot;
  RoutineHandle m_Burst;
  bool mInit = false;
};

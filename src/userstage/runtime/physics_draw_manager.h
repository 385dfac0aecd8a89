// Drawing in a user stage. It looks and weighs like the main game's, but follows the pointer events
// of a widget that covers the field, so dialogs and the input switch stop it. The ink never runs
// out.
#pragma once

#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/event_system.h"
#include "userstage/runtime/physics_personal_manager.h"

namespace jp::co::vesko::physics::craft {

class PhysicsDrawManager : public FieldSingleton<PhysicsDrawManager>,
                           public PressHandler,
                           public DragHandler {
 public:
  // "sphere" (the dot's template), "strokes" (the object that they go under)
  static void Describe(Fields<PhysicsDrawManager>& fields);

  // Of the strokes finished since the last reset.
  static int DrawCount();
  static int DrawMass();

  static void ChangeState(CraftStateManager::PLAY_MODE mode);
  // Removes every stroke. The rest of a touch that is under way draws nothing.
  static void Reset();
  // Of every dot, also of the stroke in progress.
  static std::vector<Ref<SpriteRenderer>> GetSphereRendererList();

 private:
  void OnCreate() override;
  void Update() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override { EndTouch(); }
  float DragThreshold() const override { return 0; }

  void CreateRoot(Vec2 point);
  void Draw(Vec3 point);
  void Fill(Vec2 from, Vec2 to);
  Ref<SceneObject> AddDot(Vec2 point);
  void Finish();
  void EndTouch();

  Asset<Template> m_Sphere;
  Ref<SceneObject> m_Strokes;
  int m_DrawCnt = 0;
  int m_DrawMass = 0;

  // The stroke in progress.
  Ref<SceneObject> m_CreateParent;
  Ref<SceneObject> m_PrevObject;  // the dot that the next one joins
  Vec3 m_LastPos;
  int m_AddMass = 0;            // re-traces
  bool m_IsCreateRoot = false;  // this touch has had its stroke
};

// On a finished stroke: removes it once it has fallen far away.
class DrawObject : public Component {
  void Update() override;
};

// Beyond this, what cannot be seen is removed.
inline bool IsOutOfField(Vec3 position) {
  return std::abs(position.x) > 25 || std::abs(position.y) > 50;
}

}  // namespace jp::co::vesko::physics::craft

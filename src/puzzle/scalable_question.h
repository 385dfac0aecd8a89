// Questions played at another size. A second camera shows a scaled copy of the field, and strokes
// are drawn to match. The question's objects go on the layers "ScalableQuestionLayer" (solid) and
// "ScalableDefault", which that camera alone draws.
#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/camera.h"
#include "engine/scene/component.h"

// Owns the scaled field. It sits beside the ordinary one, on the object tagged "scalable_root".
class ScalableQuestionManager : public Component {
 public:
  static void Describe(Fields<ScalableQuestionManager>& fields);

  void OnStartQuestion();
  void OnQuitQuestion();
  float Scale() const { return scale; }
  // 2 shows a field twice as wide and high.
  void SetScale(float ratio);
  // Shows or hides the side walls.
  void SetLatterState(bool active);

  Ref<Camera> fieldCamera;

 private:
  void InitWalls();
  void SetWallState(bool on);
  void SetDrawManagerState(bool on);
  void SetMainCameraState(bool on);

  Ref<SceneObject> contents;
  Ref<SceneObject> block;
  Ref<SceneObject> m_Backdrop;  // the ordinary field's
  std::vector<Ref<SceneObject>> walls;
  std::vector<Ref<SceneObject>> latter;
  float scale = 1;

  std::vector<Ref<SceneObject>> allWalls;  // the ordinary ones
  Ref<Camera> mainCamera;
  // What the cameras had before the question changed it.
  LayerMask m_MainLayers;
  LayerMask m_FieldLayers;
  std::optional<Color> m_MainBackground;
};

// Placed in a question: switches the scaled field on for as long as the question lasts.
class ScalableQuestion : public Component {
 public:
  static void Describe(Fields<ScalableQuestion>& fields);

 private:
  void Start() override;
  void OnDisable() override;

  float scale = 1;
  bool useCullMask = false;
  LayerMask cullMask;
  bool hideLatter = false;
  Ref<ScalableQuestionManager> micro;
};

// Scripts for a developer's own scenes, to try out strokes and to lay out questions. Nothing in the
// game makes them.
#pragma once

#include "devtools/test_panel.h"
#include "engine/scene/template.h"
#include "puzzle/question_manager_script.h"

inline namespace engine {
class Renderer;
}

// Plain strokes over a running question, with five slots to keep them in.
class DrawTest : public TestPanel {
 public:
  static constexpr int SAVE_NUM = 5;

  // "questionManager", "fieldBlocks"
  static void Describe(Fields<DrawTest>& fields);

  void Reset();
  // In the settings store. A stroke without dots is left out at the next load.
  void Save(int slot);
  void Load(int slot);

 private:
  void OnCreate() override;
  void Update() override;
  void DrawLine(Vec2 screen_point);
  void AddDot(SceneObject& stroke, Vec2 point) const;

  Ref<QuestionManagerScript> m_QMS;
  std::vector<Ref<Renderer>> m_FieldBlocks;
  Asset<Template> m_SphereTemplate;
  Vec2 m_LastPos;  // on the screen
  Ref<SceneObject> m_CreateParent;
};

// Two presses make a stroke, with the gap between them filled.
class ComplementTestScript : public TestPanel {
 public:
  // "circle"
  static void Describe(Fields<ComplementTestScript>& fields);

 private:
  void OnCreate() override;
  void Update() override;
  void Complement(Vec2 end);
  void PutCircle(Vec2 point) const;

  Asset<Template> m_CircleTemplate;
  Ref<SceneObject> m_Parent;
  Vec2 m_PosA;
};

// Lays out copies of its first template: a grid at its first frame, and the other figures on a
// message.
class EditUtil : public Component {
 public:
  // "templates", "vector3"; the messages "SetLinearBalls", "SetCircle" and "SetTriangle"
  static void Describe(Fields<EditUtil>& fields);

  void SetBlock(int across, int up);
  // Ten, from the origin up to the first vector's y.
  void SetLinearBalls();
  // Eight, around the object "Center".
  void SetCircle();
  // Moves the objects "v0" to "v5" to the corners of triangles around "center0" to "center2".
  void SetTriangle(float radius);

 private:
  void Start() override { SetBlock(11, 9); }
  Ref<SceneObject> Put(Vec2 point, std::optional<float> angle = {}) const;

  std::vector<Asset<Template>> templates;
  std::vector<Vec3> vector3;
};

// Drawing. The first finger lays a chain of pooled dots under a root tagged "draw_root". While it
// is drawn the chain stands still; when the finger lifts the root gets a body, and the dots move to
// the layer of solid things, beside which nothing more can be drawn. One touch makes one stroke.
#pragma once

#include <vector>

#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "framework/singleton_script.h"
#include "puzzle/vocabulary.h"

class PhysicsDrawManagerScript : public SingletonScript<PhysicsDrawManagerScript> {
 public:
  enum class State { IDLE, DRAW, COMPLEMENT, UNKNOWN };

  static void Describe(Fields<PhysicsDrawManagerScript>& fields);

  // Multiplies the mass of every stroke finished from now on.
  static float MassScale();
  static void SetMassScale(float scale);

  // Removes every stroke and starts counting anew.
  void Reset();
  // Removes every stroke, the one in progress too.
  void ClearDrewObjects();
  // Both finish the stroke in progress as if the finger had lifted.
  void ForceSuspensionDraw();
  void InvalidTouchPos() { ForceSuspensionDraw(); }

  // Strokes, grabs and shots since the last reset: the player's score.
  int DrawCnt() const { return m_DrawCnt; }
  void AddDrawCount() { ++m_DrawCnt; }
  void SetDrawCount(int count) { m_DrawCnt = count; }

  // The finger's last move placed a dot.
  bool IsDrawing() const { return mIsDrawing; }
  // Drawing is enabled and no stroke is in progress.
  bool IsValidDrawMode() const { return m_State == State::IDLE && mIsValidMode; }
  void SetValidDrawMode(bool valid) { mIsValidMode = valid; }
  bool BouncinessMode() const { return m_BouncinessMode; }
  void SetBouncinessMode(bool on) { m_BouncinessMode = on; }
  bool SpriteDefaultMode() const { return m_SpriteDefaultMode; }
  void SetSpriteDefaultMode(bool on) { m_SpriteDefaultMode = on; }

  // The camera through which touches reach the field: `renderCamera`, or else the main one.
  Ref<Camera> FieldCamera() const { return renderCamera ? renderCamera : Camera::Main(); }

  Ref<Camera> renderCamera;
  Layer ignoreDrawLayer = QUESTION_LAYER;
  Layer defaultDrawLayer = DEFAULT_DRAW_LAYER;
  float drawScale = 1;  // of every distance, the dots, and the strokes' gravity
  Color drawColor;
  bool mIsValidMode = true;

 private:
  void OnCreate() override;
  void Update() override;

  void Create(Vec2 point);
  void Draw(Vec2 point);
  bool Retrace(Vec2 point);
  void Fill(Vec2 from, Vec2 to);
  void ShowBlockedEnd(Vec2 point);
  void Lift();
  bool IsBlocked(Vec2 point, float radius) const;
  Ref<SceneObject> TakeDot(Vec3 position);
  void AppendDot(SceneObject& dot);

  PhysicsMaterial m_BouncinessBall;
  PhysicsMaterial m_DefaultBall;
  bool m_BouncinessMode = false;
  bool m_SpriteDefaultMode = false;
  int m_DrawCnt = 0;

  // The stroke in progress.
  State m_State = State::IDLE;
  Ref<SceneObject> m_CreateParent;
  Ref<SceneObject> m_PrevObject;  // the dot that the next one joins
  std::vector<Ref<SceneObject>> m_HistroyList;
  Vec2 m_LastPos;
  int m_AddMass = 0;                 // re-traces
  bool m_IsCreateRoot = false;       // this touch has had its stroke
  bool m_IsBlockedEndShown = false;  // this stroke's end has been marked
  bool mIsDrawing = false;
};

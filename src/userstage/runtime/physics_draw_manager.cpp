/*
 * Turns a touch into a row of dots and, when the touch ends, into one rigid stroke with a mass.
 * Pointer events pass through Draw, which opens the stroke if need be, then skips, re-traces,
 * bridges or adds a dot. m_CreateParent is set only while a stroke is in progress; m_IsCreateRoot
 * outlives it, so that a touch gets no second stroke. Finish closes the stroke and updates the
 * totals.
 */
#include "userstage/runtime/physics_draw_manager.h"

#include <algorithm>

#include "engine/graphics/camera.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "puzzle/stroke_measures.h"
#include "userstage/runtime/goal_manager.h"
#include "userstage/runtime/parts_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

using namespace StrokeMeasures;
using namespace define::Layer;

// The reach covers 0.2836 along the line, more than one step, so a fill cannot jump past the
// finger. With 150 dots it gets at most 149 * 0.16 = 23.84 units far.
constexpr float FILL_STEP = 0.16f;
constexpr float FILL_REACH = 0.1418f;  // a fill stops this near to the finger
constexpr int MAX_FILL_DOTS = 150;

// Finish moves a stroke's dots to this layer, so finished strokes block later ones as well.
bool IsBlocked(Vec2 point, float radius) {
  return static_cast<bool>(Physics::OverlapCircle(point, radius, Layer(QUESTION_LAYER)));
}

}  // namespace

void PhysicsDrawManager::Describe(Fields<PhysicsDrawManager>& fields) {
  fields("sphere", &PhysicsDrawManager::m_Sphere);
  fields("strokes", &PhysicsDrawManager::m_Strokes);
}

int PhysicsDrawManager::DrawCount() { return Instance() ? Instance()->m_DrawCnt : 0; }

int PhysicsDrawManager::DrawMass() { return Instance() ? Instance()->m_DrawMass : 0; }

void PhysicsDrawManager::ChangeState(CraftStateManager::PLAY_MODE mode) {
  if (Instance()) Instance()->Object().SetActive(mode == CraftStateManager::PLAY_MODE::PHYSICS);
}

void PhysicsDrawManager::Reset() {
  const auto self = Instance();
  if (!self) return;
  for (const Ref<SceneObject> stroke : self->m_Strokes->Children()) {
    stroke->SetActive(false);
    stroke->Destroy();
  }
  // m_IsCreateRoot is left as it is: if this touch has had its stroke, CreateRoot refuses another
  // until the touch ends.
  self->m_CreateParent = nullptr;
  self->m_DrawCnt = 0;
  self->m_DrawMass = 0;
}

std::vector<Ref<SpriteRenderer>> PhysicsDrawManager::GetSphereRendererList() {
  if (!Instance()) return {};
  return Instance()->m_Strokes->GetComponentsInChildren<SpriteRenderer>();
}

void PhysicsDrawManager::OnCreate() {
  FieldSingleton::OnCreate();
  Physics::IsolateLayer(DRAW_AREA_LAYER);
}

// Closes a stroke that is still open when the goal is no longer being checked. Repeating this each
// frame is harmless, because Finish returns at once without a stroke.
void PhysicsDrawManager::Update() {
  if (!GoalManager::IsChecking()) EndTouch();
}

void PhysicsDrawManager::OnPointerDown(const PointerEvent& event) {
  if (!CraftStateManager::IsPhysics() || !GoalManager::IsChecking()) return;
  if (!m_CreateParent) m_IsCreateRoot = false;  // the last touch may have ended unheard
  // At the camera's depth, so that the first dot is laid wherever it is.
  const Ref<Camera> camera = Camera::Main();
  Draw({camera->ScreenToWorld(event.position), camera->Object().Position().z});
}

// Points outside the draw area are skipped but the stroke stays open. When the finger comes back,
// Draw bridges the gap from the last dot.
void PhysicsDrawManager::OnDrag(const PointerEvent& event) {
  if (!CraftStateManager::IsPhysics() || !GoalManager::IsChecking()) return;
  const Vec2 point = Camera::Main()->ScreenToWorld(event.position);
  if (Physics::OverlapPoint(point, Layer(DRAW_AREA_LAYER))) Draw(point);
}

void PhysicsDrawManager::EndTouch() {
  Finish();
  m_IsCreateRoot = false;
}

// Draw calls this for each point, and a blocked point leaves the flag unset. A touch that begins
// on something solid can therefore still start its stroke at the first free spot.
void PhysicsDrawManager::CreateRoot(Vec2 point) {
  if (m_CreateParent || m_IsCreateRoot || IsBlocked(point, START_CLEARANCE)) return;
  m_CreateParent = SceneObject::Create("DRAW_ROOT", m_Strokes);
  m_CreateParent->SetTag(define::Tag::TAG_DRAW_ROOT);
  m_PrevObject = nullptr;
  m_LastPos = {};
  m_AddMass = 0;
  m_IsCreateRoot = true;
}

void PhysicsDrawManager::Draw(Vec3 point) {
  CreateRoot(point.XY());
  if (!m_CreateParent || Distance(m_LastPos, point) < MIN_MOVE) return;
  // Going back over the stroke adds weight instead of a dot, and the next dot joins the one that
  // was met.
  if (const Ref<SceneObject> dot = RetracedDot(m_CreateParent->Children(), point)) {
    m_PrevObject = dot;
    ++m_AddMass;
    return;
  }
  if (IsBlocked(point.XY(), DOT_CLEARANCE)) return;

  if (m_PrevObject && Distance(m_PrevObject->Position().XY(), point.XY()) > MAX_GAP) {
    Fill(m_PrevObject->Position().XY(), point.XY());
    // Fill may have met an obstacle and finished the stroke, which leaves no parent for another
    // dot.
    if (!m_CreateParent) return;
  }
  m_PrevObject = AddDot(point.XY());
  m_LastPos = point;
}

// The first dot doubles the one at `from`, which stages are weighed for. Something solid in the way
// ends the stroke.
void PhysicsDrawManager::Fill(Vec2 from, Vec2 to) {
  // With the finger 0.5 away, dots fall at 0, 0.16, 0.32 and 0.48; the last is within reach, and
  // Draw then adds the one under the finger.
  const Vec2 step = (to - from).Normalized() * FILL_STEP;
  for (int i = 0; i < MAX_FILL_DOTS; ++i) {
    const Vec2 point = from + step * i;
    if (IsBlocked(point, DOT_CLEARANCE)) return Finish();
    AddDot(point);
    if (Distance(point, to) <= FILL_REACH) return;
  }
}

Ref<SceneObject> PhysicsDrawManager::AddDot(Vec2 point) {
  const Ref<SceneObject> dot = Instantiate(m_Sphere, {.parent = m_CreateParent, .position = point});
  dot->SetTag(define::Tag::TAG_DRAW_SPHERE);
  dot->SetLocalScale({DOT_SIZE, DOT_SIZE, 1});
  dot->SetActive(true);
  return dot;
}

void PhysicsDrawManager::Finish() {
  const Ref<SceneObject> stroke = std::exchange(m_CreateParent, nullptr);
  if (!stroke) return;
  // A stroke without dots is not counted and does not wake the sleeping parts.
  if (stroke->ChildCount() == 0) return stroke->Destroy();

  PartsManager::SetRigidBodyParam();
  const int mass = Mass(stroke->ChildCount(), m_AddMass);
  ++m_DrawCnt;
  m_DrawMass += mass;
  for (const Ref<SceneObject> dot : stroke->Children()) dot->SetLayer(QUESTION_LAYER);
  // The body comes only now, so the stroke hangs still while it is being drawn.
  stroke->AddComponent<Body>()->SetMass(mass);
  stroke->AddComponent<DrawObject>();
}

void DrawObject::Update() {
  if (!CraftStateManager::IsPhysics() || !IsOutOfField(Object().Position())) return;
  const auto dots = Object().GetComponentsInChildren<SpriteRenderer>();
  // The position tested is that of the stroke's root, not of its dots, so a single dot still in
  // view keeps the whole stroke.
  if (std::ranges::none_of(dots, [](auto dot) { return dot->IsVisible(); })) Object().Destroy();
}

}  // namespace jp::co::vesko::physics::craft

#include "puzzle/physics_draw_manager_script.h"

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "framework/input_manager_script.h"
#include "framework/layer_manager_script.h"
#include "framework/sound_manager_script.h"
#include "puzzle/gravity_manager_script.h"
#include "puzzle/object_pool_manager_script.h"
#include "puzzle/question_manager_script.h"
#include "puzzle/stroke_end_mark.h"
#include "puzzle/stroke_measures.h"

namespace {

using namespace StrokeMeasures;

constexpr auto DRAW_OBJ = ObjectPoolManagerScript::ObjKind::DRAW_OBJ;

constexpr float FILL_STEP = DOT_SIZE * 0.75f * 0.5f;
// Dots that fill a gap lie at this depth, which keeps the finger from re-tracing them.
constexpr float CIRCLE_POS_Z = -1;

struct StrokeMass {
  float scale = 1;
};

// Colliders that exist only to be touched must neither stop nor sense what moves in the field.
void IsolateTouchLayers() {
  using Buttons = InputManagerScript;
  for (const char* layer :
       {DRAW_LAYER, CUSTOM_INPUT_LAYER, FINGER_TOGGLE_LAYER, Buttons::NORMAL_LAYER,
        Buttons::DIALOG_LAYER, Buttons::CONNECT_LAYER, Buttons::COMMON_DIALOG_LAYER}) {
    Physics::IsolateLayer(layer);
  }
}

}  // namespace

void PhysicsDrawManagerScript::Describe(Fields<PhysicsDrawManagerScript>& fields) {
  fields("bouncinessBall", &PhysicsDrawManagerScript::m_BouncinessBall);
  fields("defaultBall", &PhysicsDrawManagerScript::m_DefaultBall);
}

float PhysicsDrawManagerScript::MassScale() { return World::State<StrokeMass>().scale; }

void PhysicsDrawManagerScript::SetMassScale(float scale) {
  World::State<StrokeMass>().scale = scale;
}

void PhysicsDrawManagerScript::OnCreate() {
  if (ClaimInstance()) IsolateTouchLayers();
}

// A question, or its retry, starts with no stroke in progress, whatever the last one left.
void PhysicsDrawManagerScript::Reset() {
  m_DrawCnt = 0;
  m_IsCreateRoot = false;
  ClearDrewObjects();
  m_State = State::IDLE;
  mIsDrawing = false;
}

void PhysicsDrawManagerScript::ClearDrewObjects() {
  const auto pool = ObjectPoolManagerScript::Instance();
  for (const Ref<SceneObject>& stroke : FindAllWithTag(DRAW_ROOT_TAG)) {
    for (const Ref<SceneObject>& dot : stroke->Children()) pool->ReleaseObject(DRAW_OBJ, dot);
    stroke->Destroy();
  }
  // A stroke in progress leaves its state behind: this touch draws no more, and the next one
  // starts its stroke at its first move.
  m_CreateParent = nullptr;
  m_PrevObject = nullptr;
}

void PhysicsDrawManagerScript::ForceSuspensionDraw() {
  m_State = State::IDLE;
  Lift();
}

void PhysicsDrawManagerScript::Update() {
  if (!mIsValidMode) return;
  const auto screens = LayerManagerScript::Instance();
  if (!screens || screens->ActiveLayer() != LayerManagerScript::MainLayer::GAME) return;
  if (QuestionManagerScript::Instance()->IsQuestClear()) {
    m_IsCreateRoot = false;
    ForceSuspensionDraw();
    return;
  }
  if (Input::Touches().empty()) return;

  const Touch& touch = Input::Touches().front();
  const Vec2 point = FieldCamera()->ScreenToWorld(touch.position);
  switch (touch.phase) {
    case Touch::Phase::Began:
      if (m_State == State::IDLE) Create(point);
      break;
    case Touch::Phase::Moved:
    case Touch::Phase::Stationary:
      if (Physics::OverlapPoint(point, Layer(DRAW_LAYER))) Draw(point);
      break;
    case Touch::Phase::Ended:
    case Touch::Phase::Canceled:
      Lift();
      m_IsCreateRoot = false;
      break;
  }
}

bool PhysicsDrawManagerScript::IsBlocked(Vec2 point, float radius) const {
  return static_cast<bool>(Physics::OverlapCircle(point, radius * drawScale, ignoreDrawLayer));
}

void PhysicsDrawManagerScript::Create(Vec2 point) {
  if (m_CreateParent || m_IsCreateRoot || IsBlocked(point, START_CLEARANCE)) return;
  m_CreateParent = SceneObject::Create("DRAW_ROOT");
  m_CreateParent->SetTag(DRAW_ROOT_TAG);
  m_CreateParent->SetLayer(defaultDrawLayer);
  m_AddMass = 0;
  m_LastPos = {};  // the origin, so that a finger held still anywhere else leaves one dot
  m_HistroyList.clear();
  m_PrevObject = nullptr;
  m_IsCreateRoot = true;
  m_IsBlockedEndShown = false;
}

void PhysicsDrawManagerScript::Draw(Vec2 point) {
  Create(point);
  if (!m_CreateParent) return;
  if (Distance(point, m_LastPos) < MIN_MOVE * drawScale || Retrace(point)) return;

  m_State = State::DRAW;
  mIsDrawing = !IsBlocked(point, DOT_CLEARANCE);
  if (!mIsDrawing) {
    // A finger that creeps up to a solid thing never opens a gap to fill, so it is told here.
    ShowBlockedEnd(m_PrevObject ? m_PrevObject->Position().XY() : point);
    return;
  }
  const Ref<SceneObject> dot = TakeDot(point);
  if (!dot) {
    Lift();
    return;
  }

  if (m_PrevObject && Distance(dot->Position(), m_PrevObject->Position()) > MAX_GAP * drawScale) {
    m_State = State::COMPLEMENT;
    Fill(m_PrevObject->Position().XY(), point);
    if (!m_CreateParent) {
      ObjectPoolManagerScript::Instance()->ReleaseObject(DRAW_OBJ, dot);
      return;
    }
  }
  AppendDot(*dot);
  m_PrevObject = dot;
  m_LastPos = point;
}

// Over a dot of its own stroke the finger places none, and goes on from that one.
bool PhysicsDrawManagerScript::Retrace(Vec2 point) {
  const Ref<SceneObject> dot = RetracedDot(m_HistroyList, point, drawScale);
  if (!dot) return false;
  m_PrevObject = dot;
  ++m_AddMass;
  return true;
}

// Ends the stroke if something solid is in the way.
void PhysicsDrawManagerScript::Fill(Vec2 from, Vec2 to) {
  const float step = FILL_STEP * drawScale;
  const Vec2 direction = (to - from).Normalized();
  const int count = static_cast<int>(Distance(from, to) / step);
  for (int i = 1; i <= count; ++i) {
    const Vec2 point = from + direction * (step * i);
    if (IsBlocked(point, DOT_SIZE / 2)) {
      ShowBlockedEnd(point);
      ForceSuspensionDraw();
      return;
    }
    const Ref<SceneObject> dot = TakeDot({point, CIRCLE_POS_Z});
    if (!dot) return;
    AppendDot(*dot);
  }
}

// The stroke falls while the finger is still down, so the player is shown at once where and why.
void PhysicsDrawManagerScript::ShowBlockedEnd(Vec2 point) {
  if (m_IsBlockedEndShown) return;  // once a stroke
  m_IsBlockedEndShown = true;
  const Ref<SceneObject> mark =
      Instantiate(Assets::Load<Template>(StrokeEndMark::TEMPLATE), {.position = Vec3(point, -2)});
  mark->SetLayer(defaultDrawLayer);
  mark->SetLocalScale(mark->LocalScale() * drawScale);
  if (const auto sound = SoundManagerScript::Instance())
    sound->SEPlay(SoundManagerScript::SE::BLOCKED);
}

Ref<SceneObject> PhysicsDrawManagerScript::TakeDot(Vec3 position) {
  const PhysicsMaterial& material = m_BouncinessMode ? m_BouncinessBall : m_DefaultBall;
  const Ref<SceneObject> dot = ObjectPoolManagerScript::Instance()->GetInstance(
      DRAW_OBJ, position, material, drawColor, m_SpriteDefaultMode);
  if (!dot) return {};
  dot->SetLocalScale({DOT_SIZE * drawScale, DOT_SIZE * drawScale, 0});
  dot->SetLayer(defaultDrawLayer);
  return dot;
}

void PhysicsDrawManagerScript::AppendDot(SceneObject& dot) {
  // A body is simulated best with its origin near its shapes.
  if (m_CreateParent->ChildCount() == 0) m_CreateParent->SetPosition(dot.Position().XY());
  dot.SetParent(m_CreateParent);
  m_HistroyList.push_back(dot);
}

void PhysicsDrawManagerScript::Lift() {
  const Ref<SceneObject> stroke = std::exchange(m_CreateParent, nullptr);
  if (!stroke) return;
  mIsDrawing = false;
  m_State = State::IDLE;
  m_PrevObject = nullptr;

  const int dots = stroke->ChildCount();
  if (dots == 0) {
    stroke->Destroy();
    return;
  }
  ++m_DrawCnt;
  for (const Ref<SceneObject>& dot : stroke->Children()) dot->SetLayer(ignoreDrawLayer);
  const auto body = stroke->GetOrAddComponent<Body>();
  body->SetMass(MassScale() * Mass(dots, m_AddMass));
  body->SetGravityScale(GravityManagerScript::Instance()->GravityScale() * drawScale);
}

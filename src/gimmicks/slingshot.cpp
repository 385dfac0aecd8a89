/*
 * Reads the pointer once a frame as a machine of two states and hands out its place in the world,
 * from which the launcher sizes an arrow and works out a velocity. The input half raises nothing
 * until InputStart; the launcher half needs CreateDiamondPrefab first, which sets both the body
 * and the point that pulls are measured from. The two keep separate start points, so the arrow
 * matches the swipe only if the start passed in is where the drag began.
 */
#include "gimmicks/slingshot.h"

#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

constexpr float MIN_SWIPE = 0.1f;
// The length, y, is zero, so an arrow shown again for the next diamond has none until
// CalcArrowSize runs.
constexpr Vec3 DEFAULT_ARROW_SCALE = {1, 0, 1};
constexpr float ARROW_SCALE_PER_UNIT = 0.3f;
constexpr float DIAMOND_MASS = 5;
constexpr float LAUNCH_FACTOR = 1.5f;

}  // namespace

void GachaInputSystem::Describe(Fields<GachaInputSystem>& fields) {
  fields("FreezeX", &GachaInputSystem::FreezeX);
  fields("FreezeY", &GachaInputSystem::FreezeY);
  fields("FreezeZ", &GachaInputSystem::FreezeZ);
}

Vec3 GachaInputSystem::Pointer() const {
  const Ref<Camera> camera = Camera::Main();
  const Vec2 point = camera->ScreenToWorld(Input::PointerPosition());
  // A frozen axis reads 0 at the start and now, so a swipe has no part along it.
  return {FreezeX ? 0 : point.x, FreezeY ? 0 : point.y,
          FreezeZ ? 0 : camera->Object().Position().z};
}

std::optional<Vec3> GachaInputSystem::GetSwipeDis() const {
  if (m_State != InputState::DRAG) return std::nullopt;
  return Pointer() - m_StartPosition;
}

void GachaInputSystem::Update() {
  if (!m_InputSystemAvailable) return;
  const Vec3 pointer = Pointer();
  if (Input::PointerDown()) {
    if (!Physics::OverlapPoint(pointer.XY(), Layer(CUSTOM_INPUT_LAYER))) return;
    m_State = InputState::DRAG;
    m_StartPosition = pointer;
    EventBeginDrag(pointer);
  } else if (m_State == InputState::DRAG && Input::PointerHeld()) {
    EventDrag(pointer);
    const Vec3 swipe = pointer - m_StartPosition;
    if (swipe.Length() > MIN_SWIPE) EventUpdateSwipeDistance(swipe);
  } else if (m_State == InputState::DRAG && Input::PointerUp()) {
    // Set before the event, so its listeners get nothing from GetSwipeDis and must use the pointer
    // they are handed.
    m_State = InputState::IDLE;
    EventEndDrag(pointer);
  }
}

void PullDiamond::Describe(Fields<PullDiamond>& fields) {
  fields("m_DiamondPrefab", &PullDiamond::m_DiamondPrefab);
  fields("m_GachaArrow", &PullDiamond::m_GachaArrow);
  fields("m_LanchAnchor", &PullDiamond::m_LanchAnchor);
}

Ref<Body> PullDiamond::CreateDiamondPrefab(Ref<SceneObject> parent, Vec3 start,
                                           Ref<QuestionBase> question) {
  const Ref<SceneObject> diamond =
      Instantiate(m_DiamondPrefab, {.position = m_LanchAnchor->LocalPosition(), .angle = 0.0f});
  diamond->SetTag(CHECK_TARGET_TAG);
  m_Diamond = diamond->AddComponent<Body>();
  m_Diamond->SetMass(DIAMOND_MASS);
  // Holds the diamond at the anchor until LanchDiamond lets it go.
  m_Diamond->SetKinematic(true);
  diamond->SetParent(parent);

  const auto relay = diamond->AddComponent<DiamondTriggerEnter>();
  relay->m_TargetTag = CLEAR_TARGET_TAG;
  relay->RegisterTriggerEnterDelegate({&*question, &QuestionBase::CustomOnTriggerEnter});

  m_GachaArrow->SetActive(true);
  m_StartPos = start;
  return m_Diamond;
}

void PullDiamond::CalcArrowSize(Vec3 pointer) {
  if (!m_Diamond) return;
  const Vec3 pull = pointer - m_StartPos;
  // Turns the arrow's y axis against the pull: a pull of (0, -2) gives atan2(0, 2), 0 degrees, and
  // (2, 0) gives 90. Either pull is 2 long and makes the y scale 0.6.
  m_GachaArrow->SetLocalAngle(std::atan2(pull.x, -pull.y) * RAD_TO_DEG);
  Vec3 scale = m_GachaArrow->LocalScale();
  scale.y = ARROW_SCALE_PER_UNIT * pull.Length();
  m_GachaArrow->SetLocalScale(scale);
}

void PullDiamond::LanchDiamond(Vec3 pointer) {
  if (!m_Diamond) return;
  PhysicsDrawManagerScript::Instance()->AddDrawCount();
  Rigidbody2DUtil::SetIsKinematic(m_Diamond, false);
  const Vec3 pull = pointer - m_StartPos;
  // The pull times its own length gives the square: (0, -2) becomes (0, -2) * -3 = (0, 6), while
  // half that pull, (0, -1), gives just (0, 1.5).
  m_Diamond->SetVelocity(pull.XY() * (-LAUNCH_FACTOR * pull.Length()));
  m_GachaArrow->SetLocalScale(DEFAULT_ARROW_SCALE);
  m_GachaArrow->SetActive(false);
}

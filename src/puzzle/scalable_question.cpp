/*
 * Swaps the ordinary field for a scaled one and back. ScalableQuestion drives the swap from its
 * Start and OnDisable; the manager saves the cameras' layers and background on the way in and
 * restores them on the way out. Whether `contents` is active serves as the record of which field
 * is on, so a repeated start cannot save the changed settings as the old ones.
 */
#include "puzzle/scalable_question.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/physics_draw_manager_script.h"

namespace {

constexpr float FIELD_HALF_HEIGHT = 5;

void ShowWalls(const std::vector<Ref<SceneObject>>& walls, bool shown) {
  for (const Ref<SceneObject>& wall : walls) {
    if (!wall) continue;
    // Takes off the tint that a judge may have left on a wall, so that the next question starts
    // with white ones.
    ExtendUtil::SetColor(wall, Color::White());
    wall->SetActive(shown);
  }
}

}  // namespace

void ScalableQuestionManager::Describe(Fields<ScalableQuestionManager>& fields) {
  using Self = ScalableQuestionManager;
  fields("contents", &Self::contents);
  fields("block", &Self::block);
  fields("backdrop", &Self::m_Backdrop);
  fields("fieldCamera", &Self::fieldCamera);
  fields("walls", &Self::walls);
  fields("latter", &Self::latter);
}

void ScalableQuestionManager::OnStartQuestion() {
  if (contents->IsActiveSelf()) return;
  mainCamera = Camera::Main();
  fieldCamera->Object().SetPosition({});
  // Has to come before `contents` is switched on and the ordinary walls are switched off: the
  // search goes by tag and could otherwise pick up scaled walls or miss hidden ones.
  InitWalls();
  contents->SetActive(true);
  SetMainCameraState(true);
  SetDrawManagerState(true);
  SetWallState(true);
  SetLatterState(true);
}

void ScalableQuestionManager::OnQuitQuestion() {
  if (!contents || !contents->IsActiveSelf()) return;
  SetScale(1);
  SetWallState(false);
  SetDrawManagerState(false);
  SetMainCameraState(false);
  contents->SetActive(false);
  // A question with `hideLatter` has left these off.
  SetLatterState(true);
}

void ScalableQuestionManager::SetScale(float ratio) {
  scale = ratio;
  block->SetLocalScale({ratio, ratio, 1});
  // The view grows with the block: at ratio 2 the half height is 10, so the block fills the same
  // part of the screen while an unscaled object looks half as large.
  fieldCamera->SetHalfHeight(ratio * FIELD_HALF_HEIGHT);
  if (const auto drawing = PhysicsDrawManagerScript::Instance()) drawing->drawScale = ratio;
}

void ScalableQuestionManager::SetLatterState(bool active) {
  for (const Ref<SceneObject>& object : latter) object->SetActive(active);
}

void ScalableQuestionManager::InitWalls() {
  allWalls.clear();
  for (const char* tag : {FIELD_LEFT_TAG, FIELD_RIGHT_TAG, FIELD_BOTTOM_TAG}) {
    for (const Ref<SceneObject>& wall : FindAllWithTag(tag)) allWalls.push_back(wall);
  }
}

void ScalableQuestionManager::SetWallState(bool on) {
  ShowWalls(allWalls, !on);
  ShowWalls(walls, on);
  if (m_Backdrop) m_Backdrop->SetActive(!on);
}

void ScalableQuestionManager::SetDrawManagerState(bool on) {
  const auto drawing = PhysicsDrawManagerScript::Instance();
  if (!drawing) return;
  drawing->renderCamera = on ? fieldCamera : mainCamera;
  drawing->ignoreDrawLayer = on ? SCALABLE_QUESTION_LAYER : QUESTION_LAYER;
  drawing->defaultDrawLayer = on ? SCALABLE_DEFAULT_LAYER : DEFAULT_DRAW_LAYER;
}

// The main camera draws after the field's, so that the header and dialogs stay on top. It must then
// leave out its background and the scaled layers.
void ScalableQuestionManager::SetMainCameraState(bool on) {
  if (!mainCamera) return;
  if (on) {
    m_MainLayers = mainCamera->CullingMask();
    m_FieldLayers = fieldCamera->CullingMask();
    m_MainBackground = mainCamera->Background();
    // With main layers 0111 and field layers 0110, the main camera keeps 0001.
    mainCamera->SetCullingMask(m_MainLayers & ~m_FieldLayers);
    mainCamera->SetBackground(std::nullopt);
    fieldCamera->SetDepth(mainCamera->Depth() - 1);
  } else {
    mainCamera->SetCullingMask(m_MainLayers);
    mainCamera->SetBackground(m_MainBackground);
    fieldCamera->SetCullingMask(m_FieldLayers);
  }
}

void ScalableQuestion::Describe(Fields<ScalableQuestion>& fields) {
  fields("scale", &ScalableQuestion::scale);
  fields("useCullMask", &ScalableQuestion::useCullMask);
  fields("cullMask", &ScalableQuestion::cullMask);
  fields("hideLatter", &ScalableQuestion::hideLatter);
}

void ScalableQuestion::Start() {
  const Ref<SceneObject> root = FindWithTag(SCALABLE_ROOT_TAG);
  if (!root) return;
  micro = root->GetComponent<ScalableQuestionManager>();
  micro->OnStartQuestion();
  micro->SetScale(scale);
  // Comes after OnStartQuestion, which has saved the old mask for the way back. The main camera's
  // layers were worked out from that old mask and do not follow this one.
  if (useCullMask) micro->fieldCamera->SetCullingMask(cullMask);
  if (hideLatter) micro->SetLatterState(false);
}

void ScalableQuestion::OnDisable() {
  if (micro) micro->OnQuitQuestion();
}

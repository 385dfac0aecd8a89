/*
 * Picks an event's class by its StageLabelId and lets the event open and close its screen.
 * CreateCollaboLayer instantiates the template and gives the screen a shared pointer back to its
 * event, through which the screen later asks to leave. Both ways of leaving take the screen down
 * before they name the next layer to LayerManagerScript.
 */
#include "collab/collabo_events.h"

#include "collab/collabo_layers.h"
#include "progress/game_data.h"

namespace jp::co::vesko::physics::collabo {
namespace {

struct SharedNull {
  std::shared_ptr<CollaboBase> event = std::make_shared<NullCollabo>();
};

}  // namespace

bool ScreenCollabo::CreateCollaboLayer(SceneObject& parent) {
  if (m_Screen) m_Screen->Destroy();
  m_Asset.emplace(m_Slot);
  m_Screen = m_Asset->Instantiate({.parent = parent});
  m_Screen->GetComponent<CollaboScreen>()->ParentScript = shared_from_this();
  return true;
}

void ScreenCollabo::DestroyCollaboLayer() {
  CloseScreen();
  LayerManagerScript::Instance()->SetNextLayer(m_NextLayer, true);
}

// Not on the back stack, so that the question's end leads past the COLLABO screen.
void ScreenCollabo::LeaveCollaboLayerForGame() {
  CloseScreen();
  LayerManagerScript::Instance()->SetNextLayer(MainLayer::GAME, false);
}

void ScreenCollabo::CloseScreen() {
  m_Asset.reset();
  // m_Screen is emptied before Destroy runs, so a second call finds nothing left to destroy.
  if (const Ref<SceneObject> screen = std::exchange(m_Screen, {})) screen->Destroy();
}

int DunmorrowCollabo::CollaboPageUnlockNum() const {
  return CollaboBase::CollaboPageUnlockNum() + LinkPageUnlockCount();
}

void DunmorrowCollabo::EndCollabo() {
  CollaboBase::EndCollabo();
  // The count is taken afresh before each linked page, and the loop stops once it reaches
  // QuestionNum. A linked label of 36 is passed on as 35.
  for (const int linked : LinkStageLabelId) {
    if (CollaboPageUnlockNum() >= QuestionNum) break;
    UnlockAndAnnounce(linked - 1, 0, PAGE_SLOTS);
  }
  GameData::Save();
}

int QuizCollabo::CollaboPageUnlockNum() const {
  return CollaboBase::CollaboPageUnlockNum() + LinkPageUnlockCount();
}

std::shared_ptr<CollaboBase> CollaboFactory::SharedNullCollabo() {
  return World::State<SharedNull>().event;
}

std::shared_ptr<CollaboBase> CollaboFactory::create(const EventInfo& info) {
  switch (info.StageLabelId) {
    case 27:
      return std::make_shared<TollmarkCollabo>(info);
    case 30:
      return std::make_shared<FenwispCollabo>(info);
    case 31:
      return std::make_shared<WendrickCollabo>(info);
    case 35:
      return std::make_shared<DunmorrowCollabo>(info);
    case 83:
      return std::make_shared<QuizCollabo>(info);
    default:
      return SharedNullCollabo();
  }
}

}  // namespace jp::co::vesko::physics::collabo

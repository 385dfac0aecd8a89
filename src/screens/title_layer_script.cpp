/*
 * Runs the title screen, which leads to the stage select by two ways: a press on the title view
 * goes there at once, while the information pages are first shown and then watched by Update until
 * they are gone.
 */
#include "screens/title_layer_script.h"

#include "bridges/analytics.h"
#include "engine/scene/fields.h"
#include "framework/infomation_manager_script.h"
#include "framework/layer_manager_script.h"

namespace {

struct TitleState {
  int LayerShowCount = 0;
};

}  // namespace

void TitleLayerScript::Describe(Fields<TitleLayerScript>& fields) {
  fields("titleView", &TitleLayerScript::m_TitleView);
}

void TitleLayerScript::OnCreate() {
  m_TitleView->onPressScreenAction.Add({this, &TitleLayerScript::NextLayer});
}

void TitleLayerScript::Start() { Analytics::Instance()->LogScreen("Title Layer"); }

void TitleLayerScript::Initialize() {
  // Cleared first, because ShowInformation sets it again. The count is read before it is raised: 0
  // shows the information, 1 and above the title view.
  m_InfomationPopupDraw = false;
  if (World::State<TitleState>().LayerShowCount++ == 0) {
    ShowInformation();
  } else {
    m_TitleView->Object().SetActive(true);
  }
}

void TitleLayerScript::Update() {
  // If the request brought up no page, this moves on too.
  if (m_InfomationPopupDraw && !InfomationManagerScript::Instance()->IsInfomationPopupDraw()) {
    NextLayer();
  }
}

void TitleLayerScript::ButtonFunction(ButtonLabel label) {
  if (label == ButtonLabel::TITLE_CLOSE) NextLayer();
  if (label == ButtonLabel::TITLE_START && !m_InfomationPopupDraw) ShowInformation();
}

void TitleLayerScript::ShowInformation() {
  m_InfomationPopupDraw = true;
  InfomationManagerScript::Instance()->InfomationNotificationPopup();
}

void TitleLayerScript::NextLayer() {
  LayerManagerScript::Instance()->SetNextLayer(LayerManagerScript::MainLayer::STAGE_SELECT);
}

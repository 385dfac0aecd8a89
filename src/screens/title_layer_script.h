#pragma once

#include "framework/layer_base_script.h"
#include "framework/screen_ports.h"

// The screen TITLE. The player has just seen a title in the init scene, so its first showing only
// presents the information pages and moves on. Later showings wait on the title view.
class TitleLayerScript : public LayerBaseScript, public ButtonHandler {
 public:
  // "titleView"
  static void Describe(Fields<TitleLayerScript>& fields);

  void Initialize() override;
  void ButtonFunction(ButtonLabel label) override;

 private:
  void OnCreate() override;
  void Start() override;
  void Update() override;

  void ShowInformation();
  void NextLayer();

  Ref<TitleViewBase> m_TitleView;
  bool m_InfomationPopupDraw = false;  // move on as soon as no information page is up
};

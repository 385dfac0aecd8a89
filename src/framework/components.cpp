/*
 * Makes the framework's input layers and component types known to a registry, each component under
 * a text name. It holds no state of its own: everything goes into the registry that the caller
 * passes in.
 */
#include "framework/components.h"

#include "framework/animation_node.h"
#include "framework/button_script.h"
#include "framework/canvas_buttons.h"
#include "framework/common_dialog_script.h"
#include "framework/connection_failed_dialog_script.h"
#include "framework/dialog_script.h"
#include "framework/fade_manager_script.h"
#include "framework/infomation_manager_script.h"
#include "framework/input_manager_script.h"
#include "framework/layer_base_script.h"
#include "framework/layer_manager_script.h"
#include "framework/localized_text.h"
#include "framework/manager_root_script.h"
#include "framework/probability_lot.h"
#include "framework/screen_fit.h"
#include "framework/sound_manager_script.h"
#include "framework/sprite_label.h"
#include "framework/touch_event_manager.h"
#include "framework/utility_manager_script.h"
#include "framework/window_object_script.h"

void RegisterFrameworkComponents(Registry& registry) {
  // The layer names come from the constants of InputManagerScript, not from literals, so a changed
  // value there carries over to here.
  registry.AddLayer(InputManagerScript::NORMAL_LAYER);
  registry.AddLayer(InputManagerScript::DIALOG_LAYER);
  registry.AddLayer(InputManagerScript::CONNECT_LAYER);
  registry.AddLayer(InputManagerScript::COMMON_DIALOG_LAYER);

  // Each string repeats its type's name letter for letter, and the list is alphabetical. The
  // compiler does not compare the two: renaming a class leaves its string as it was, and a wrong
  // string still builds.
  registry.Add<AnimationEventListener>("AnimationEventListener");
  registry.Add<AnimationNode>("AnimationNode");
  registry.Add<AspectProtector>("AspectProtector");
  // DialogScript::AddButton looks this type up on each button it instantiates, to set its callback
  // and text.
  registry.Add<ButtonScript>("ButtonScript");
  registry.Add<ButtonTextColorChangeScript>("ButtonTextColorChangeScript");
  registry.Add<CameraScript>("CameraScript");
  // The canvas dialog; DialogScript below is the sprite one. They are separate types with separate
  // button handling, so neither entry stands in for the other.
  registry.Add<CommonDialogScript>("CommonDialogScript");
  registry.Add<ConnectionFailedDialogScript>("ConnectionFailedDialogScript");
  registry.Add<CreateTriangleMeshScript>("CreateTriangleMeshScript");
  registry.Add<CustomParamButtonScript>("CustomParamButtonScript");
  // The spelling matches the class. Correcting only the string would register the type under a
  // different name.
  registry.Add<CustomToglleButtonScript>("CustomToglleButtonScript");
  registry.Add<DialogScript>("DialogScript");
  registry.Add<EnableOnIPhoneX>("EnableOnIPhoneX");
  registry.Add<FadeManagerScript>("FadeManagerScript");
  // Spelled as the class is, like the toggle above.
  registry.Add<InfomationManagerScript>("InfomationManagerScript");
  registry.Add<InputManagerScript>("InputManagerScript");
  registry.Add<LayerBaseScript>("LayerBaseScript");
  registry.Add<LayerManagerScript>("LayerManagerScript");
  registry.Add<LocalizedText>("LocalizedText");
  registry.Add<ManagerRootScript>("ManagerRootScript");
  // Works together with the next entry: a MenuSoundButton holds a list of MenuSoundLabel
  // references and picks one of them by its index.
  registry.Add<MenuSoundButton>("MenuSoundButton");
  registry.Add<MenuSoundLabel>("MenuSoundLabel");
  registry.Add<NumberScript>("NumberScript");
  registry.Add<PopupWindow>("PopupWindow");
  registry.Add<ProbabilityLot>("ProbabilityLot");
  registry.Add<ResourceManagementScript>("ResourceManagementScript");
  registry.Add<SceneLoadCheckerScript>("SceneLoadCheckerScript");
  registry.Add<SetLanguageImageScript>("SetLanguageImageScript");
  registry.Add<SoundManagerScript>("SoundManagerScript");
  registry.Add<SpriteLabel>("SpriteLabel");
  registry.Add<ToggleButtonScript>("ToggleButtonScript");
  registry.Add<TouchEventManager>("TouchEventManager");
  registry.Add<TouchEventNode>("TouchEventNode");
  registry.Add<TranslatedText>("TranslatedText");
  registry.Add<UserZindoButtonReviewModeChecker>("UserZindoButtonReviewModeChecker");
  registry.Add<UtilityManagerScript>("UtilityManagerScript");
  registry.Add<WindowObjectScript>("WindowObjectScript");
}

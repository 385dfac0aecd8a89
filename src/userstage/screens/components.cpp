/*
 * Enters the component types of the mode's screens in a registry, each under a string key. The
 * groups run from camera and small widgets through dialogs and menus to the play scene and its
 * sharing layer. A new component of these screens needs its line here before this registry can
 * know it by name.
 */
#include "userstage/screens/components.h"

#include "userstage/screens/camera_script.h"
#include "userstage/screens/craft_physics_manager.h"
#include "userstage/screens/craft_utility.h"
#include "userstage/screens/dialog_craft_data_detail.h"
#include "userstage/screens/dialogs.h"
#include "userstage/screens/fade_manager.h"
#include "userstage/screens/menu_page_mylist.h"
#include "userstage/screens/ranking_manager.h"
#include "userstage/screens/sns_post_layer.h"

namespace jp::co::vesko::physics::craft {

// The key is a plain string, separate from the class's name: renaming a class leaves its key as it
// was, while changing a key breaks whatever still asks for the old one.
void RegisterCraftScreenComponents(Registry& registry) {
  // Beside the main game's CameraScript.
  registry.Add<CameraScript>("craft::CameraScript");
  // The prefix is part of the key. The keys below have none, although their classes are in the
  // same namespace.
  registry.Add<CamerAspectFix>("craft::CamerAspectFix");
  registry.Add<CanvasFit>("CanvasFit");
  registry.Add<ClickSound>("ClickSound");
  registry.Add<EllipsisText>("EllipsisText");
  registry.Add<MultilineText>("MultilineText");
  registry.Add<EnglishGloss>("EnglishGloss");
  registry.Add<StarGauge>("StarGauge");
  registry.Add<ThumbnailView>("ThumbnailView");

  registry.Add<DialogManager>("DialogManager");
  registry.Add<SubDialogManager>("SubDialogManager");
  registry.Add<WebApiDialogLayer>("WebApiDialogLayer");
  registry.Add<FadeManager>("FadeManager");
  registry.Add<UIConnecting>("UIConnecting");
  registry.Add<DialogCommon>("DialogCommon");
  registry.Add<DialogNoCraftData>("DialogNoCraftData");
  registry.Add<DialogDeleteCheck>("DialogDeleteCheck");
  registry.Add<DialogSort>("DialogSort");
  registry.Add<DialogDifficultyVote>("DialogDifficultyVote");
  registry.Add<DialogSendReport>("DialogSendReport");
  // Its Header, Information and Review have no lines of their own, because the dialog describes
  // them as its fields.
  registry.Add<DialogCraftDataDetail>("DialogCraftDataDetail");

  // These two are separate ways in: InitializeManager leads on to the menu scene, StartupManager
  // opens one stage's detail over the current scene.
  registry.Add<InitializeManager>("InitializeManager");
  registry.Add<StartupManager>("StartupManager");
  registry.Add<MainMenuManager>("MainMenuManager");
  registry.Add<MainMenuHeader>("MainMenuHeader");
  registry.Add<MenuPageMylist>("MenuPageMylist");
  registry.Add<MylistSlot>("MylistSlot");
  registry.Add<PageIndexMarker>("PageIndexMarker");
  registry.Add<PagePoint>("PagePoint");
  registry.Add<MenuPageRanking>("MenuPageRanking");
  registry.Add<RankingManager>("RankingManager");
  registry.Add<RankingMenuItem>("RankingMenuItem");
  registry.Add<RankingCraftItem>("RankingCraftItem");
  registry.Add<RankingSearchOption>("RankingSearchOption");

  registry.Add<CraftPhysicsManager>("CraftPhysicsManager");
  // One type serves several layers, which are told apart by name: the play scene opens RESULT, the
  // detail dialog STAGE.
  registry.Add<SNSPostLayer>("SNSPostLayer");
  registry.Add<SNSPostLayerAnimationListener>("SNSPostLayerAnimationListener");
  registry.Add<SNSResultImageSelector>("SNSResultImageSelector");
  registry.Add<SNSQuestionShareImageSelector>("SNSQuestionShareImageSelector");
  registry.Add<SNSPostTweetButtonListener>("SNSPostTweetButtonListener");
  registry.Add<SNSPostLineButtonListener>("SNSPostLineButtonListener");
  registry.Add<SNSPostMoreButtonListener>("SNSPostMoreButtonListener");
}

}  // namespace jp::co::vesko::physics::craft

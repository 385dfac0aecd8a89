/*
 * Enters the screens' component types in a Registry, each under a string that equals its class
 * name. RegisterScreenComponents is the one entry point and passes the same registry through four
 * groups, which share nothing else. The grouping is for the reader only: no name occurs twice, and
 * none of the groups uses what another has added.
 */
#include "screens/components.h"

#include "screens/asset_bundle_loader_layer_script.h"
#include "screens/confetti.h"
#include "screens/drawn_stroke.h"
#include "screens/fb_friend_layer_script.h"
#include "screens/game_layer_script.h"
#include "screens/hint_movie_dialog_script.h"
#include "screens/hint_movie_manager_script.h"
#include "screens/init_layer_script.h"
#include "screens/menu_layer_script.h"
#include "screens/option_layer_script.h"
#include "screens/question_items.h"
#include "screens/question_lists.h"
#include "screens/question_manage_item_script.h"
#include "screens/question_pager.h"
#include "screens/question_select_backdrop.h"
#include "screens/question_select_layer_script.h"
#include "screens/select_screen_parts.h"
#include "screens/stage_select_layer_script.h"
#include "screens/stage_select_scroll_list_script.h"
#include "screens/stageselect_resource.h"
#include "screens/title_layer_script.h"
#include "screens/title_view.h"

namespace {

// From the title to the choice of a question.
void RegisterMenus(Registry& registry) {
  // The names are plain strings, apart from the template arguments: renaming a class does not
  // change the name it is registered under, so the two have to be kept in step by hand.
  registry.Add<StageselectResourceManager>("StageselectResourceManager");
  // The ResourceDownloader that this screen uses is not in these groups. The screen adds it by
  // type, with AddComponent, and needs no name for it.
  registry.Add<AssetBundleLoaderLayerScript>("AssetBundleLoaderLayerScript");
  registry.Add<TitleLayerScript>("TitleLayerScript");
  registry.Add<TitleView>("TitleView");
  registry.Add<TitleViewDialog>("TitleViewDialog");
  registry.Add<TitleViewDialogManager>("TitleViewDialogManager");
  registry.Add<DrawnStroke>("DrawnStroke");
  registry.Add<PageProgress>("PageProgress");
  registry.Add<StageSelectLayerScript>("StageSelectLayerScript");
  registry.Add<StageSelectHeaderButtonScript>("StageSelectHeaderButtonScript");
  registry.Add<StageSelectScrollListScript>("StageSelectScrollListScript");
  registry.Add<StageSelectIconScript>("StageSelectIconScript");
  registry.Add<QuestionSelectLayerScript>("QuestionSelectLayerScript");
  registry.Add<QuestionSelectHeaderButtonScript>("QuestionSelectHeaderButtonScript");
  registry.Add<QuestionCustomScrollRect>("QuestionCustomScrollRect");
  registry.Add<InfiniteScroll>("InfiniteScroll");
  registry.Add<QuestionSelectLabelScrollScript>("QuestionSelectLabelScrollScript");
  registry.Add<BackGroundControllerScript>("BackGroundControllerScript");
  registry.Add<QuestionBigBGControllerScript>("QuestionBigBGControllerScript");
  registry.Add<QuestionManageItemScript>("QuestionManageItemScript");
  registry.Add<QuestionUnlockListScript>("QuestionUnlockListScript");
  registry.Add<QuestionLockListScript>("QuestionLockListScript");
  registry.Add<QuestionClearItemScript>("QuestionClearItemScript");
  registry.Add<QuestionNotClearItemScript>("QuestionNotClearItemScript");
}

void RegisterPlay(Registry& registry) {
  registry.Add<GameLayerScript>("GameLayerScript");
  // Add takes one type at a time, so a dialog or an effect that belongs to a screen needs a line
  // of its own beside that screen's.
  registry.Add<ResultDialogScript>("ResultDialogScript");
  registry.Add<Confetti>("Confetti");
  registry.Add<HintMovieDialogScript>("HintMovieDialogScript");
  registry.Add<HintMovieManagerScript>("HintMovieManagerScript");
}

void RegisterGateAndOptions(Registry& registry) {
  registry.Add<InitLayerScript>("InitLayerScript");
  registry.Add<OptionLayerScript>("OptionLayerScript");
  registry.Add<OptionHeaderScript>("OptionHeaderScript");
  registry.Add<TransferCautionDialogScript>("TransferCautionDialogScript");
}

// Nothing in the game leads to these.
void RegisterOlderScreens(Registry& registry) {
  // Registered like the rest, so these names resolve in the registry just as those of the other
  // groups do.
  registry.Add<MenuLayerScript>("MenuLayerScript");
  registry.Add<MenuItemTypeAScript>("MenuItemTypeAScript");
  registry.Add<MenuItemTypeBScript>("MenuItemTypeBScript");
  registry.Add<MenuItemTypeCScript>("MenuItemTypeCScript");
  registry.Add<MenuItemTypeDScript>("MenuItemTypeDScript");
  registry.Add<FBFriendLayerScript>("FBFriendLayerScript");
  registry.Add<ScrollListScript>("ScrollListScript");
  registry.Add<ListItemScript>("ListItemScript");
}

}  // namespace

// A new screen component has to be added to one of these groups, or to a new one called from here,
// for this call to register it.
void RegisterScreenComponents(Registry& registry) {
  RegisterMenus(registry);
  RegisterPlay(registry);
  RegisterGateAndOptions(registry);
  RegisterOlderScreens(registry);
}

#include "screens/components.h"

#include "screens/confetti.h"
#include "screens/game_layer_script.h"
#include "screens/hint_movie_dialog_script.h"
#include "screens/hint_movie_manager_script.h"
#include "screens/init_layer_script.h"
#include "screens/option_layer_script.h"
#include "screens/stageselect_resource.h"

namespace {

// From the title to the choice of a question.
void RegisterMenus(Registry& registry) {
  registry.Add<StageselectResourceManager>("StageselectResourceManager");
}

void RegisterPlay(Registry& registry) {
  registry.Add<GameLayerScript>("GameLayerScript");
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

}  // namespace

void RegisterScreenComponents(Registry& registry) {
  RegisterMenus(registry);
  RegisterPlay(registry);
  RegisterGateAndOptions(registry);
}

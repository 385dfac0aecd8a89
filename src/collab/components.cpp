/*
 * Adds the event components to the given registry, each under a string equal to its class name.
 * The shared bases CollaboScreen and CollaboLayerBaseScript get no entry here.
 */
#include "collab/components.h"

#include "collab/collabo_layers.h"
#include "collab/collabo_manager_script.h"
#include "collab/collabo_popup_window.h"
#include "collab/quiz_layer.h"

void RegisterCollabComponents(Registry& registry) {
  registry.Add<CollaboLayerScript>("CollaboLayerScript");
  registry.Add<CollaboManagerScript>("CollaboManagerScript");
  registry.Add<CollaboPopupWindow>("CollaboPopupWindow");
  registry.Add<DunmorrowLayer>("DunmorrowLayer");
  registry.Add<FenwispLayer>("FenwispLayer");
  registry.Add<QuizLayer>("QuizLayer");
  registry.Add<TollmarkLayer>("TollmarkLayer");
  registry.Add<WendrickLayer>("WendrickLayer");
}

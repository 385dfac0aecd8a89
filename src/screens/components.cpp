#include "screens/components.h"

#include "screens/stageselect_resource.h"

namespace {

// From the title to the choice of a question.
void RegisterMenus(Registry& registry) {
  registry.Add<StageselectResourceManager>("StageselectResourceManager");
}

}  // namespace

void RegisterScreenComponents(Registry& registry) { RegisterMenus(registry); }

#include "engine/components.h"

#include "engine/animation/animator.h"
#include "engine/scene/registry.h"
#include "engine/scene/shape.h"

inline namespace engine {

void RegisterEngineComponents(Registry& registry) {
  registry.AddLayer("UI");
  RegisterShapeShorthands(registry);
  registry.Add<Animator>("Animator");
}

}  // namespace engine

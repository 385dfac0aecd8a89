/*
 * Fills the Registry it is given in one pass: the layer first, then the shape shorthands, then one
 * Add for each component type listed here, and last the UI components, which a function of their
 * own adds. It keeps no state itself.
 */
#include "engine/components.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/effectors.h"
#include "engine/physics/joints.h"
#include "engine/physics/soft_body_sprite.h"
#include "engine/scene/registry.h"
#include "engine/scene/shape.h"
#include "engine/ui/components.h"

inline namespace engine {

void RegisterEngineComponents(Registry& registry) {
  registry.AddLayer("UI");
  RegisterShapeShorthands(registry);
  // The string is written by hand and not derived from the type, so renaming a class in C++ leaves
  // its registered name as it was, and the two must be kept in step by hand.
  registry.Add<Body>("Body");
  registry.Add<Collider>("Collider");
  registry.Add<HingeJoint>("HingeJoint");
  registry.Add<WheelJoint>("WheelJoint");
  registry.Add<DistanceJoint>("DistanceJoint");
  registry.Add<SpringJoint>("SpringJoint");
  registry.Add<TargetJoint>("TargetJoint");
  registry.Add<AreaEffector>("AreaEffector");
  registry.Add<PointEffector>("PointEffector");
  registry.Add<BuoyancyEffector>("BuoyancyEffector");
  registry.Add<Camera>("Camera");
  registry.Add<SpriteRenderer>("SpriteRenderer");
  registry.Add<SpriteMask>("SpriteMask");
  registry.Add<TextRenderer>("TextRenderer");
  registry.Add<LineRenderer>("LineRenderer");
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<SoftBodySprite>("SoftBodySprite");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<Animator>("Animator");
  registry.Add<AudioSource>("AudioSource");
  RegisterUiComponents(registry);
}

}  // namespace engine

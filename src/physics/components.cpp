/*
 * Binds physics component types to the strings they are registered under, in one function that
 * fills the registry it is given. The strings are written out by hand and do not follow the types,
 * so renaming a class leaves its string as it was. Helper components that the code adds by itself,
 * such as DredgeCollision, DrawObjectBreakTarget and GiveDredgeArea::Target, are not listed. A new
 * entry needs the header of its type among the includes.
 */
#include "physics/components.h"

#include "physics/adhesive.h"
#include "physics/adsorption_object_optimized.h"
#include "physics/auto_scale.h"
#include "physics/battle_effects.h"
#include "physics/douru_douru.h"
#include "physics/draw_object_break_area.h"
#include "physics/dredge.h"
#include "physics/dunmorrow_gacha.h"
#include "physics/dunmorrow_props.h"
#include "physics/fire_element.h"
#include "physics/hero_throw.h"
#include "physics/hp_gimmicks.h"
#include "physics/hp_object.h"
#include "physics/hp_object_ui.h"
#include "physics/increase_object.h"
#include "physics/joint_line.h"
#include "physics/match3_puzzle.h"
#include "physics/mineralization.h"
#include "physics/missile_emitter.h"
#include "physics/moster_manager.h"
#include "physics/move_switch_object.h"
#include "physics/object_connector.h"
#include "physics/physics_object.h"
#include "physics/scene_settings.h"
#include "physics/scrolling.h"
#include "physics/shooting_enemy.h"
#include "physics/state_change_manager.h"
#include "physics/temperature_object.h"
#include "physics/viscosity_object.h"
#include "physics/water.h"

// The using directive stays inside the body, so that namespaced and global types can be named
// alike here without opening the namespace to the rest of the file. A type name declared in both
// places would be ambiguous and fail to compile.
void RegisterPhysicsComponents(Registry& registry) {
  using namespace jp::co::vesko::physics;
  registry.Add<PhysicsObject>("PhysicsObject");
  registry.Add<PhysicsObjectRenderer>("PhysicsObjectRenderer");
  registry.Add<CollierSetting>("CollierSetting");
  registry.Add<WallSetting>("WallSetting");
  registry.Add<JointLine>("JointLine");
  registry.Add<TemperatureObject>("TemperatureObject");
  registry.Add<StateChangeManager>("StateChangeManager");
  registry.Add<ViscosityObject>("ViscosityObject");
  registry.Add<AdhesiveArea>("AdhesiveArea");
  registry.Add<AdhesiveAreaCollision>("AdhesiveAreaCollision");
  registry.Add<AdhesiveDispatcher>("AdhesiveDispatcher");
  registry.Add<AdsorptionObjectOptimized>("AdsorptionObjectOptimized");
  registry.Add<MaskedWaterArea>("MaskedWaterArea");
  registry.Add<WaterCutEffector>("WaterCutEffector");
  registry.Add<IncreaseObject>("IncreaseObject");
  registry.Add<Jellyfish>("Jellyfish");
  registry.Add<Mineralization>("Mineralization");
  // Scoops come about in two ways. One placed under this name has a DredgeData of its own, while
  // those that a GiveDredgeArea adds to bodies all share the area's DredgeData, so a change to
  // that one reaches every scoop the area has made.
  registry.Add<Dredge>("Dredge");
  registry.Add<GiveDredgeArea>("GiveDredgeArea");
  registry.Add<DouruDouru>("DouruDouru");
  // Describes no fields of its own: a link gets its settings from the DouruDouru above it, which
  // calls Init on its links in Start.
  registry.Add<DouruDouruElement>("DouruDouruElement");
  registry.Add<AutoScale>("AutoScale");
  registry.Add<ObjectConnector>("ObjectConnector");
  registry.Add<DrawObjectBreakArea>("DrawObjectBreakArea");
  registry.Add<MoveSwitchObject>("MoveSwitchObject");
  registry.Add<FireElement>("FireElement");
  registry.Add<MultiElementObserver>("MultiElementObserver");
  registry.Add<Match3PuzzleManager>("Match3PuzzleManager");
  registry.Add<Match3PuzzleElement>("Match3PuzzleElement");

  registry.Add<HPObject>("HPObject");
  registry.Add<HPObjectUI>("HPObjectUI");
  registry.Add<HPObjectDamageDisplay>("HPObjectDamageDisplay");
  registry.Add<HPObjectBridge>("HPObjectBridge");
  registry.Add<HPObjectQuestionElement>("HPObjectQuestionElement");
  registry.Add<DamageCollision>("DamageCollision");
  registry.Add<DamageIgnoreCollision>("DamageIgnoreCollision");
  registry.Add<DamageTargetObject>("DamageTargetObject");
  registry.Add<MissileEmitter>("MissileEmitter");
  registry.Add<Missile>("Missile");
  registry.Add<Bullet>("Bullet");
  registry.Add<DisableOnCollision>("DisableOnCollision");
  registry.Add<MosterManager>("MosterManager");
  registry.Add<MonsterBeam>("MonsterBeam");
  registry.Add<MonsterRing>("MonsterRing");
  registry.Add<ShootingEnemy>("ShootingEnemy");
  registry.Add<ShootingEnemyFactory>("ShootingEnemyFactory");
  // Declared in the global namespace, unlike the other battle effects, and found here without the
  // using directive.
  registry.Add<LumbrexHitEffect>("LumbrexHitEffect");
  registry.Add<CollisionDelay>("CollisionDelay");
  // Has to sit on the same object as its ParticleSystem, which it fetches and uses every frame.
  registry.Add<ParticleSystemParameter>("ParticleSystemParameter");
  registry.Add<HeroBattlePlayer>("HeroBattlePlayer");
  // The player's `hitEffect` field refers to one of these, and the player uses it on each hit and
  // each reset, so the field has to be set by then.
  registry.Add<HeroBattleHitEffect>("HeroBattleHitEffect");

  registry.Add<HeroThrowManager>("HeroThrowManager");
  registry.Add<HeroThrowBridge>("HeroThrowBridge");
  registry.Add<HeroThrowQuestion>("HeroThrowQuestion");
  registry.Add<HeroThrowFloorCollision>("HeroThrowFloorCollision");
  registry.Add<HeroThrowScoreDisplay>("HeroThrowScoreDisplay");
  registry.Add<MeterDisplay>("MeterDisplay");
  registry.Add<MeterText>("MeterText");
  registry.Add<BackgroundScrollManager>("BackgroundScrollManager");
  registry.Add<TextureScroll>("TextureScroll");
  registry.Add<RaceCource>("RaceCource");

  registry.Add<DunmorrowGachaAnimationController>("DunmorrowGachaAnimationController");
  registry.Add<DunmorrowGachaStartUp>("DunmorrowGachaStartUp");
  registry.Add<DunmorrowGachaBreak>("DunmorrowGachaBreak");
  registry.Add<DunmorrowGachaCard>("DunmorrowGachaCard");
  registry.Add<DunmorrowCanon>("DunmorrowCanon");
  registry.Add<DunmorrowBom>("DunmorrowBom");
  registry.Add<DunmorrowGunner>("DunmorrowGunner");
  registry.Add<DunmorrowFireEffect>("DunmorrowFireEffect");
}

/*
 * Enters the gimmicks' component classes in a Registry, each under a string that equals its class
 * name. The one function is a flat run of Add calls without conditions or loops, so a single call
 * enters the whole set. The template argument says which class is meant, the string which name it
 * goes by, and neither occurs twice in the list. The includes have to declare each class that is
 * named.
 */
#include "gimmicks/capsule_show.h"
#include "gimmicks/collision_setups.h"
#include "gimmicks/components.h"
#include "gimmicks/contact_props.h"
#include "gimmicks/emitters.h"
#include "gimmicks/fish_scooping.h"
#include "gimmicks/flowers.h"
#include "gimmicks/jelly_props.h"
#include "gimmicks/show_props.h"
#include "gimmicks/slash_battle.h"
#include "gimmicks/slingshot.h"
#include "gimmicks/staffroll_controller.h"
#include "gimmicks/timed_props.h"
#include "gimmicks/touch_on_scale.h"
#include "gimmicks/water_container.h"
#include "gimmicks/water_props.h"
#include "gimmicks/zindo_eyes.h"

// Nothing ties a string to its template argument, so the compiler accepts a misspelt or swapped
// name. The string is plain text that does not follow when a class is renamed; whether it should
// change has to be decided separately.
void RegisterPropComponents(Registry& registry) {
  // The battle's classes come in through slash_battle.h. The effect classes among them are reached
  // by way of its own include of slash_effects.h, so this block depends on that nested include.
  registry.Add<SGGameController>("SGGameController");
  registry.Add<SGButton>("SGButton");
  registry.Add<SGPlayer>("SGPlayer");
  registry.Add<SGGauge>("SGGauge");
  registry.Add<SGEnemy>("SGEnemy");
  registry.Add<SGDamageLabelEffector>("SGDamageLabelEffector");
  registry.Add<SGSlashEffector>("SGSlashEffector");
  registry.Add<SGSlashEffect>("SGSlashEffect");
  registry.Add<SGCoinEffector>("SGCoinEffector");
  registry.Add<SGCoin>("SGCoin");

  registry.Add<GachaInputSystem>("GachaInputSystem");
  registry.Add<PullDiamond>("PullDiamond");
  registry.Add<CustomAnimationController>("CustomAnimationController");
  registry.Add<GachaAnimationController>("GachaAnimationController");
  registry.Add<GachaTelopController>("GachaTelopController");

  registry.Add<JellySpriteExtension>("JellySpriteExtension");
  registry.Add<JellyFaceExploser>("JellyFaceExploser");
  registry.Add<WaterEffect>("WaterEffect");
  registry.Add<WaterArea>("WaterArea");
  registry.Add<WaterAreaOnParticleCollision>("WaterAreaOnParticleCollision");
  registry.Add<MaskedWaterAreaContents>("MaskedWaterAreaContents");
  registry.Add<WaterMixer>("WaterMixer");
  registry.Add<MaskedWaterAreaStateCollider>("MaskedWaterAreaStateCollider");
  registry.Add<Zindo2Fish>("Zindo2Fish");
  registry.Add<Zindo2Poi>("Zindo2Poi");
  registry.Add<Zindo2PoiBreaker>("Zindo2PoiBreaker");

  registry.Add<ManEmitter>("ManEmitter");
  registry.Add<EggEmitter>("EggEmitter");
  registry.Add<BeerBubbleRecyclePool>("BeerBubbleRecyclePool");
  registry.Add<Brush>("Brush");
  registry.Add<FortController>("FortController");
  registry.Add<FlowerController>("FlowerController");
  registry.Add<MonsterFlowerFactory>("MonsterFlowerFactory");
  registry.Add<FlowerCollisionController>("FlowerCollisionController");

  registry.Add<StaffrollController>("StaffrollController");
  registry.Add<FireEffect>("FireEffect");
  registry.Add<AudienceWaveAnimation>("AudienceWaveAnimation");
  registry.Add<RandomAnimator>("RandomAnimator");
  registry.Add<QuizOyako>("QuizOyako");
  registry.Add<Dorzer>("Dorzer");
  // This class and the next three come from show_props.h. KeyWordController is the one of them
  // without a Describe, as it has neither fields nor messages to bind.
  registry.Add<CorbelinAnimation>("CorbelinAnimation");
  registry.Add<HouseAnimationListener>("HouseAnimationListener");
  registry.Add<ResultEffectController>("ResultEffectController");
  registry.Add<KeyWordController>("KeyWordController");

  registry.Add<SetColorOnCollision>("SetColorOnCollision");
  registry.Add<ActivateOnCollision>("ActivateOnCollision");
  registry.Add<SphereCheckScript>("SphereCheckScript");
  registry.Add<MafiaBom>("MafiaBom");
  registry.Add<Pallowin>("Pallowin");
  registry.Add<TrumpCard>("TrumpCard");
  registry.Add<Bremmik>("Bremmik");
  registry.Add<AfroCollisionController>("AfroCollisionController");
  registry.Add<NoodleLayerController>("NoodleLayerController");
  registry.Add<ZindoEyesSensor>("ZindoEyesSensor");
  registry.Add<ZindoEyesEngine>("ZindoEyesEngine");

  using namespace jp::co::vesko::physics;
  // The using directive takes effect from its own line to the end of the function. The names
  // further up are therefore looked up without that namespace, and moving it to the top could make
  // one of them ambiguous.
  registry.Add<TouchOnScaleBridge>("TouchOnScaleBridge");
  registry.Add<TagSwitcher>("TagSwitcher");
}

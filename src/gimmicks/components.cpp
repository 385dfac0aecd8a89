/*
 * Enters the gimmick components in the registry, each type under a string. The string repeats the
 * type's name letter for letter but is separate from it: renaming a class does not change the
 * string, and the compiler does not check that the two agree. To add a component, include its
 * header above and give it one line below.
 */
#include "gimmicks/components.h"

#include "gimmicks/anchored_joint_line_renderer.h"
#include "gimmicks/behaviour_bridges.h"
#include "gimmicks/body_helpers.h"
#include "gimmicks/bomb_object.h"
#include "gimmicks/break_object.h"
#include "gimmicks/chari_object.h"
#include "gimmicks/clear_elements.h"
#include "gimmicks/coins.h"
#include "gimmicks/contact_helpers.h"
#include "gimmicks/delayed_clear.h"
#include "gimmicks/forces.h"
#include "gimmicks/gravity_setters.h"
#include "gimmicks/ice_block.h"
#include "gimmicks/magnet_object.h"
#include "gimmicks/mines.h"
#include "gimmicks/pullback_effector.h"
#include "gimmicks/shrivel_object.h"
#include "gimmicks/speed_limitter.h"
#include "gimmicks/sticking.h"
#include "gimmicks/stroke_painter.h"
#include "gimmicks/stroke_rules.h"
#include "gimmicks/switches.h"
#include "gimmicks/teleport_zone.h"
#include "gimmicks/tenpura_element.h"
#include "gimmicks/through_judge_element.h"
#include "gimmicks/zindo_obake.h"

void RegisterGimmickComponents(Registry& registry) {
  // The bridges are entered by their own function, which works on the same registry; a component
  // added there needs no line here.
  RegisterBehaviourBridges(registry);
  // This and the next six lines cover the whole of gimmicks/clear_elements.h. A new condition in
  // that header needs its own line as well, since nothing here picks types up by their base class.
  registry.Add<DredgeQuestionElement>("DredgeQuestionElement");
  registry.Add<ObjectConnectionQuestionElement>("ObjectConnectionQuestionElement");
  registry.Add<AdhesiveQuestionElement>("AdhesiveQuestionElement");
  registry.Add<StateChangeQuestionElement>("StateChangeQuestionElement");
  registry.Add<KendamaClearElement>("KendamaClearElement");
  registry.Add<DrawObjectCountElement>("DrawObjectCountElement");
  registry.Add<FitQuestionElement>("FitQuestionElement");
  registry.Add<ThroughJudgeElement>("ThroughJudgeElement");
  registry.Add<TenpuraObject>("TenpuraObject");
  registry.Add<TenpuraElement>("TenpuraElement");
  registry.Add<ActivateOnQuestionClear>("ActivateOnQuestionClear");
  registry.Add<ClearAnimationController>("ClearAnimationController");

  registry.Add<DrawObjectMaterialSetter>("DrawObjectMaterialSetter");
  registry.Add<DrawObjectMaterialSwitch>("DrawObjectMaterialSwitch");
  // The spelling is part of the key, here as in "SpeedLimitter" or "AddFourcer". Correcting it in
  // the string alone would break whatever refers to the component by the old name.
  registry.Add<BounsinessEffector>("BounsinessEffector");
  registry.Add<IgnoreDrawObject>("IgnoreDrawObject");
  // A separate entry with a type of its own, not another name for the one above.
  registry.Add<IgnoreDrawObjectOptimized>("IgnoreDrawObjectOptimized");
  registry.Add<DrawObjectReleaseArea>("DrawObjectReleaseArea");
  registry.Add<MassModifier>("MassModifier");
  registry.Add<MassModifierIgnore>("MassModifierIgnore");
  registry.Add<IgnoreFieldCollision>("IgnoreFieldCollision");
  registry.Add<SpeedLimitter>("SpeedLimitter");

  registry.Add<BombObject>("BombObject");
  registry.Add<BreakObject>("BreakObject");
  registry.Add<MineObject>("MineObject");
  registry.Add<BombQuestionItem>("BombQuestionItem");
  registry.Add<ExplostionQuestionItem>("ExplostionQuestionItem");
  registry.Add<MagnetObject>("MagnetObject");
  registry.Add<PullbackEffector>("PullbackEffector");
  registry.Add<AreaEffectorArea>("AreaEffectorArea");
  registry.Add<PointEffectorArea>("PointEffectorArea");
  registry.Add<AddFourcer>("AddFourcer");
  registry.Add<BalloonObject>("BalloonObject");
  registry.Add<GravityEffector>("GravityEffector");
  registry.Add<DefaultGravitySetter>("DefaultGravitySetter");
  registry.Add<GravityScript>("GravityScript");
  registry.Add<GravityFieldScript>("GravityFieldScript");

  registry.Add<IceBlock>("IceBlock");
  registry.Add<ShrivelObject>("ShrivelObject");
  registry.Add<TeleportZone>("TeleportZone");
  registry.Add<AnchoredJointLineRenderer>("AnchoredJointLineRenderer");
  registry.Add<UniteObject>("UniteObject");
  registry.Add<AdsorptionObject>("AdsorptionObject");
  // The type's Describe names its fields in the same way, by strings such as "tireLeft" that are
  // independent of the C++ members.
  registry.Add<ChariObject>("ChariObject");

  registry.Add<CollisionContainer>("CollisionContainer");
  registry.Add<CollisionController>("CollisionController");
  registry.Add<CreateObjectAtCollision>("CreateObjectAtCollision");
  registry.Add<CenterOfMassSetter>("CenterOfMassSetter");
  registry.Add<PolygonCollider2DOffset>("PolygonCollider2DOffset");
  registry.Add<AutoRotate>("AutoRotate");
  registry.Add<AutoDisable>("AutoDisable");
  registry.Add<FourceAngle>("FourceAngle");
  registry.Add<RigidbodyReleaseTimer>("RigidbodyReleaseTimer");

  using namespace jp::co::vesko::physics::userzindo5;
  // The using-directive above sits inside the function and takes effect from there on, so the coin
  // types need no qualification. A name that existed both globally and in that namespace would be
  // ambiguous below it. The strings leave the namespace out, so "Coin" has to be unique among all
  // the names entered, whatever namespace their types are in. Coin declares no fields of its own
  // to describe: its worth comes from the name of its object.
  registry.Add<Coin>("Coin");
  registry.Add<CoinCatcher>("CoinCatcher");
  registry.Add<CoinSpwanner>("CoinSpwanner");
  registry.Add<DrawObjectPainter>("DrawObjectPainter");
  registry.Add<DrawObjectJudgeArea>("DrawObjectJudgeArea");
  registry.Add<ObjectSwitcher>("ObjectSwitcher");
  registry.Add<PresserCollision>("PresserCollision");
  registry.Add<RectangleChecker>("RectangleChecker");
  registry.Add<SortOrderController>("SortOrderController");
  registry.Add<StandStillColorCheck>("StandStillColorCheck");
  registry.Add<ToggleBall>("ToggleBall");
  registry.Add<ZindoObake>("ZindoObake");
  registry.Add<ZindoObakeJudge>("ZindoObakeJudge");
}

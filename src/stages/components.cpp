/*
 * Fills one registry with question scripts by handing it to a long run of functions, each of which
 * adds entries of its own. The run is straight: it has no branch, checks no result and keeps
 * nothing, so the registry is all that the calls share. Question290 alone is added directly.
 */
#include "stages/components.h"

#include "puzzle/question_base.h"
#include "stages/first/families.h"
#include "stages/judge/families.h"
#include "stages/late/families.h"

// A function left out of this list still compiles and links, but its entries are missing from the
// registry unless something else calls it.
void RegisterStageComponents(Registry& registry) {
  AddFirstContactQuestions(registry);
  // One call can cover many scattered numbers: this one adds fourteen questions, from 9 up to 247,
  // each with the rule it runs by. The order of the calls is therefore no guide to where a number
  // is registered.
  AddArrivalQuestions(registry);
  AddEveryTargetQuestions(registry);
  AddContactCountDownQuestions(registry);
  AddPoseQuestions(registry);
  AddCrowdQuestions(registry);
  AddStandStillQuestions(registry);
  AddTowerQuestions(registry);
  AddRopeQuestions(registry);
  AddPassageQuestions(registry);
  AddRaceQuestions(registry);
  AddBlockLineQuestion(registry);
  AddKnockOutQuestion(registry);
  AddPowerUpQuestion(registry);

  AddSensorTargetQuestions(registry);
  AddWallTouchQuestions(registry);
  AddHandBuiltQuestions(registry);
  AddBasketQuestions(registry);
  AddBlockRemovalQuestions(registry);
  AddSlotQuestion(registry);
  AddHeldPartsWallQuestion(registry);
  AddSceneRuleQuestions(registry);
  AddBoxOfAHundredQuestion(registry);
  AddLogoFinaleQuestion(registry);
  AddFreezeAsTheyLeaveQuestion(registry);
  AddPlateThatBreaksQuestion(registry);
  AddFaceInTheGoalQuestion(registry);
  AddLaunchedTargetQuestion(registry);
  AddStruckItemsVanishQuestion(registry);
  AddPassageOrderQuestions(registry);
  AddLineUpQuestions(registry);
  AddContactCountQuestions(registry);
  AddSpringScaleQuestion(registry);
  AddBurningSailsQuestion(registry);
  AddCardLotteryQuestion(registry);
  AddCardQuestions(registry);
  AddExitFinaleQuestions(registry);
  // The base class is registered as it is, without a subclass, so the full name is spelled out
  // here.
  registry.Add<QuestionBase>("Question290");  // its scene holds the rule
  AddSceneConfiguredQuestions(registry);
  AddLateSetUpQuestions(registry);
  AddCheckpointFanQuestion(registry);
  AddCapsuleBreakQuestion(registry);
  AddBicycleQuestions(registry);
  AddCodeDecidedQuestions(registry);
  AddMeltingPoolQuestion(registry);
  AddSpinGuardQuestion(registry);
  AddFrozenDangoQuestions(registry);
  AddDelayedRemovalQuestion(registry);
  AddDroppingPartsQuestion(registry);
  AddDelayedClearShowQuestions(registry);
  // The functions named for a range of numbers are not in numeric order: after 980 to 1009 come
  // 1010 to 1256, 783 to 852, 702 to 781, 1266 to 1650 and 853 to 979. These ranges do not
  // overlap, but 782 and 1257 to 1265 lie in none of them.
  AddSetUps980To1009(registry);
  AddCaptureIntoTheGoalQuestion(registry);
  AddCountedDropsQuestions(registry);
  AddLaunchAndGlideShowQuestions(registry);
  AddMirroredSensorRunQuestion(registry);
  AddRisingBalloonsQuestion(registry);
  AddFlightIntoTheGoalQuestions(registry);
  AddStatueOnACartQuestion(registry);
  AddSetUps1010To1256(registry);
  AddSetUpQuestions783To852(registry);
  AddSameColourChainQuestion(registry);
  AddCollectingTargetQuestions(registry);
  AddHingeJointQuestions(registry);
  AddScriptedClearQuestions(registry);
  AddSetUpQuestions702To781(registry);
  AddMarkedByTheBallQuestions(registry);
  AddCatchAndKnockOutQuestions(registry);
  AddPresserAndFanQuestions(registry);
  AddShapeHolderQuestion(registry);
  AddBasesInOrderQuestion(registry);
  AddBubbleServerQuestion(registry);
  AddSwitchedByATouchQuestions(registry);
  AddScriptWatchedElementQuestions(registry);
  AddLateSetUpQuestions1266To1650(registry);
  AddPaintedInTheGoalQuestions(registry);
  AddDiamondSlingshotQuestions(registry);
  AddTurningSensorQuestions(registry);
  AddEveryOneOfAGroupQuestions(registry);
  AddLateSetUps853To979(registry);
  AddClassicCollisionQuestions(registry);
  AddExplodingShelvesQuestion(registry);
  AddBigBallBlastQuestion(registry);
  AddHiddenGoalQuestions(registry);
  AddFloorMarkedBallQuestions(registry);
  AddEmptyContactComponents(registry);
}

// Each family of late-era questions registers its own.
#pragma once

#include "engine/scene/registry.h"

// These are the entry points through which question families enter the registry, so a caller needs
// none of the types or helpers behind them. A family either adds rows to the shared judge table or
// registers a class of its own under the question's name. The registry is passed by reference and
// filled in place, so nothing is returned.
void AddSceneConfiguredQuestions(Registry& registry);
// After every family: the contact components that no family has claimed.
void AddEmptyContactComponents(Registry& registry);
void AddLateSetUpQuestions(Registry& registry);
void AddCheckpointFanQuestion(Registry& registry);
void AddCapsuleBreakQuestion(Registry& registry);
void AddBicycleQuestions(Registry& registry);
void AddCodeDecidedQuestions(Registry& registry);
void AddMeltingPoolQuestion(Registry& registry);
void AddSpinGuardQuestion(Registry& registry);
void AddFrozenDangoQuestions(Registry& registry);
// Registers 661 alone.
void AddDelayedRemovalQuestion(Registry& registry);
// Registers 622, whose judge comes from the scene.
void AddDroppingPartsQuestion(Registry& registry);
void AddDelayedClearShowQuestions(Registry& registry);
// The range in the name is not exclusive: 1004 and 1009 are registered by
// AddFlightIntoTheGoalQuestions.
void AddSetUps980To1009(Registry& registry);
void AddCaptureIntoTheGoalQuestion(Registry& registry);
void AddCountedDropsQuestions(Registry& registry);
void AddLaunchAndGlideShowQuestions(Registry& registry);
void AddMirroredSensorRunQuestion(Registry& registry);
void AddRisingBalloonsQuestion(Registry& registry);
void AddFlightIntoTheGoalQuestions(Registry& registry);
void AddStatueOnACartQuestion(Registry& registry);
void AddSetUps1010To1256(Registry& registry);
void AddSetUpQuestions783To852(Registry& registry);
void AddSameColourChainQuestion(Registry& registry);
void AddCollectingTargetQuestions(Registry& registry);
void AddHingeJointQuestions(Registry& registry);
void AddScriptedClearQuestions(Registry& registry);
void AddSetUpQuestions702To781(Registry& registry);
void AddMarkedByTheBallQuestions(Registry& registry);
void AddCatchAndKnockOutQuestions(Registry& registry);
void AddPresserAndFanQuestions(Registry& registry);
void AddShapeHolderQuestion(Registry& registry);
void AddBasesInOrderQuestion(Registry& registry);
void AddBubbleServerQuestion(Registry& registry);
void AddSwitchedByATouchQuestions(Registry& registry);
void AddScriptWatchedElementQuestions(Registry& registry);
// Numbers inside this range also belong to other families: 1471, 1504 and 1569 to
// AddEveryOneOfAGroupQuestions, 1644 and 1646 to AddDiamondSlingshotQuestions.
void AddLateSetUpQuestions1266To1650(Registry& registry);
void AddPaintedInTheGoalQuestions(Registry& registry);
// Registers a question class directly, once for each scale of the diamond in the nest, instead of
// judge rows.
void AddDiamondSlingshotQuestions(Registry& registry);
void AddTurningSensorQuestions(Registry& registry);
void AddEveryOneOfAGroupQuestions(Registry& registry);
// Here too the range has exceptions: 868 is in AddExplodingShelvesQuestion, 870 and 872 in
// AddFloorMarkedBallQuestions.
void AddLateSetUps853To979(Registry& registry);
void AddClassicCollisionQuestions(Registry& registry);
void AddExplodingShelvesQuestion(Registry& registry);
void AddBigBallBlastQuestion(Registry& registry);
void AddHiddenGoalQuestions(Registry& registry);
void AddFloorMarkedBallQuestions(Registry& registry);

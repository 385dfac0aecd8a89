// Each family of late-era questions registers its own.
#pragma once

#include "engine/scene/registry.h"

void AddSceneConfiguredQuestions(Registry& registry);
void AddLateSetUpQuestions(Registry& registry);
void AddCheckpointFanQuestion(Registry& registry);
void AddCapsuleBreakQuestion(Registry& registry);
void AddBicycleQuestions(Registry& registry);
void AddCodeDecidedQuestions(Registry& registry);
void AddMeltingPoolQuestion(Registry& registry);
void AddSpinGuardQuestion(Registry& registry);
void AddFrozenDangoQuestions(Registry& registry);
void AddDelayedRemovalQuestion(Registry& registry);
void AddDroppingPartsQuestion(Registry& registry);
void AddDelayedClearShowQuestions(Registry& registry);
void AddSetUpQuestions783To852(Registry& registry);
void AddSameColourChainQuestion(Registry& registry);
void AddCollectingTargetQuestions(Registry& registry);
void AddHingeJointQuestions(Registry& registry);
void AddScriptedClearQuestions(Registry& registry);

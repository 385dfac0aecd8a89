// Each family of judge-era questions registers its own.
#pragma once

#include "engine/scene/registry.h"

// Declares the entry points through which the judge questions reach the registry. They are plain
// functions with one shape, a Registry taken by reference and nothing returned, so a caller passes
// the same registry to one after another. A definition such as AddFaceInTheGoalQuestion hands its
// rows, there just question 453, to AddJudgeRows.
void AddSensorTargetQuestions(Registry& registry);
void AddWallTouchQuestions(Registry& registry);
void AddHandBuiltQuestions(Registry& registry);
void AddBasketQuestions(Registry& registry);
void AddBlockRemovalQuestions(Registry& registry);
void AddSlotQuestion(Registry& registry);
void AddHeldPartsWallQuestion(Registry& registry);
void AddSceneRuleQuestions(Registry& registry);
void AddBoxOfAHundredQuestion(Registry& registry);
void AddLogoFinaleQuestion(Registry& registry);
void AddFreezeAsTheyLeaveQuestion(Registry& registry);
void AddPlateThatBreaksQuestion(Registry& registry);
void AddFaceInTheGoalQuestion(Registry& registry);
void AddLaunchedTargetQuestion(Registry& registry);
void AddStruckItemsVanishQuestion(Registry& registry);
void AddPassageOrderQuestions(Registry& registry);
void AddLineUpQuestions(Registry& registry);
void AddContactCountQuestions(Registry& registry);
void AddSpringScaleQuestion(Registry& registry);
void AddBurningSailsQuestion(Registry& registry);
void AddCardLotteryQuestion(Registry& registry);
void AddCardQuestions(Registry& registry);

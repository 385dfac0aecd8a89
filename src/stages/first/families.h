// Each family of rules registers its own questions.
#pragma once

#include "engine/scene/registry.h"

void AddFirstContactQuestions(Registry& registry);
void AddArrivalQuestions(Registry& registry);
void AddEveryTargetQuestions(Registry& registry);
// Besides the table of ContactCountDown rules, this registers two classes of their own for
// questions 252 and 112.
void AddContactCountDownQuestions(Registry& registry);
void AddPoseQuestions(Registry& registry);
// Questions 97 and 98 share one class and differ only in how many pieces are required, 1 and 20.
void AddCrowdQuestions(Registry& registry);
void AddStandStillQuestions(Registry& registry);
void AddTowerQuestions(Registry& registry);
void AddRopeQuestions(Registry& registry);
void AddPassageQuestions(Registry& registry);
void AddRaceQuestions(Registry& registry);
void AddBlockLineQuestion(Registry& registry);
void AddKnockOutQuestion(Registry& registry);
void AddPowerUpQuestion(Registry& registry);

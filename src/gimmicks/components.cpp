#include "gimmicks/components.h"

#include "gimmicks/speed_limitter.h"

void RegisterGimmickComponents(Registry& registry) { registry.Add<SpeedLimitter>("SpeedLimitter"); }

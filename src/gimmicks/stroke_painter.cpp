/*
 * Links two triggers through a list: the painter notes each dot it dyes, and the judge area sets
 * its element clear when a noted dot enters. A dot that gets there before it is dyed has to enter
 * again to count.
 */
#include "gimmicks/stroke_painter.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"

namespace jp::co::vesko::physics::userzindo5 {

void DrawObjectPainter::OnTriggerEnter(Collider& other) {
  const Ref<SceneObject> dot = other.Object();
  if (!IsInGame() || !GimmickUtil::FinishedStrokeOf(*dot)) return;
  if (std::ranges::count(targetList, dot) == 0) targetList.push_back(dot);
  ExtendUtil::SetColor(dot, CLEAR_MAGENTA);
}

void DrawObjectJudgeArea::Describe(Fields<DrawObjectJudgeArea>& fields) {
  fields("painter", &DrawObjectJudgeArea::painter);
}

void DrawObjectJudgeArea::OnTriggerEnter(Collider& other) {
  const Ref<SceneObject> dot = other.Object();
  if (!element || !GimmickUtil::FinishedStrokeOf(*dot)) return;
  if (std::ranges::count(painter->TargetList(), dot) > 0) element->SetClear(true);
}

}  // namespace jp::co::vesko::physics::userzindo5

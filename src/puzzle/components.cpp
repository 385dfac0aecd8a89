/*
 * Enters the puzzle's layers and component types into the Registry it is given, in one straight
 * pass with no branches and no state of its own. The layers go in first, then the component types,
 * each paired with a name written out by hand. The string repeats the class name without its
 * namespace, so renaming a class leaves the string behind unless it is edited too. InputValidator
 * has no entry, because its Instance() adds it from code with AddComponent.
 */
#include "puzzle/components.h"

#include "puzzle/drawing_locks.h"
#include "puzzle/field_controller.h"
#include "puzzle/finger_draw_switcher.h"
#include "puzzle/gravity_manager_script.h"
#include "puzzle/object_pool_manager_script.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/physics_finger_manager.h"
#include "puzzle/play_field.h"
#include "puzzle/question_manager_script.h"
#include "puzzle/question_widgets.h"
#include "puzzle/scalable_question.h"
#include "puzzle/scene_judge.h"
#include "puzzle/stand_still_object.h"
#include "puzzle/stroke_end_mark.h"
#include "puzzle/waiting_reactions.h"

void RegisterPuzzleComponents(Registry& registry) {
  // The loop deduces its range from the braced list, so the entries must share one type. A further
  // layer only needs to be named here.
  for (const Layer layer : {QUESTION_LAYER, SCALABLE_QUESTION_LAYER, SCALABLE_DEFAULT_LAYER,
                            DRAW_LAYER, CUSTOM_INPUT_LAYER, FINGER_TOGGLE_LAYER}) {
    registry.AddLayer(layer);
  }

  registry.Add<ObjectPoolManagerScript>("ObjectPoolManagerScript");
  registry.Add<PhysicsDrawManagerScript>("PhysicsDrawManagerScript");
  registry.Add<StrokeEndMark>("StrokeEndMark");
  registry.Add<QuestionManagerScript>("QuestionManagerScript");
  registry.Add<GravityManagerScript>("GravityManagerScript");
  registry.Add<PlayField>("PlayField");
  registry.Add<ClearCountListener>("ClearCountListener");
  registry.Add<ScalableQuestionManager>("ScalableQuestionManager");
  registry.Add<ScalableQuestion>("ScalableQuestion");

  // event_target.h is not included by name above; the definition of EventTarget arrives through
  // one of the other headers.
  registry.Add<EventTarget>("EventTarget");
  registry.Add<QuestionElement>("QuestionElement");
  registry.Add<QuestionJudgeManager>("QuestionJudgeManager");
  registry.Add<QuestionJudgeManagerObject>("QuestionJudgeManagerObject");
  registry.Add<QuestionElementObject>("QuestionElementObject");
  registry.Add<ObjectCountQuestionElement>("ObjectCountQuestionElement");

  // The string follows the spelling of the class. Changing one without the other would still
  // compile, and the type would then be registered under a name that differs from its own.
  registry.Add<DrawLimitter>("DrawLimitter");
  registry.Add<LockedObject>("LockedObject");
  registry.Add<StandStillObject>("StandStillObject");
  registry.Add<MovableStandStillObject>("MovableStandStillObject");

  registry.Add<ChangeTagOnClear>("ChangeTagOnClear");
  registry.Add<InstantiateOnClear>("InstantiateOnClear");
  registry.Add<KinematicOnClear>("KinematicOnClear");
  registry.Add<ReleaseRigidbodyOnClear>("ReleaseRigidbodyOnClear");
  registry.Add<RemoveOnClear>("RemoveOnClear");
  registry.Add<SetColorOnClear>("SetColorOnClear");
  registry.Add<SetFieldColorOnClear>("SetFieldColorOnClear");
  registry.Add<SetSpriteOrderOnClear>("SetSpriteOrderOnClear");
  registry.Add<SetTransformOnClear>("SetTransformOnClear");
  registry.Add<SwitchObjectOnClear>("SwitchObjectOnClear");
  registry.Add<TriggerAnimationOnClear>("TriggerAnimationOnClear");

  registry.Add<ClearObserveActivator>("ClearObserveActivator");
  registry.Add<ReactivateOnReset>("ReactivateOnReset");
  registry.Add<ZindoTextDisplay>("ZindoTextDisplay");
  registry.Add<QuestionUIButton>("QuestionUIButton");
  registry.Add<QuestionUIToggle>("QuestionUIToggle");

  using namespace jp::co::vesko::physics;
  // The using directive above holds from where it stands to the end of the function, so
  // FingerDrawSwitcher and its neighbours can go without their namespace here but not further up.
  // FieldController is in the global namespace and does not depend on it.
  registry.Add<PhysicsFingerManager>("PhysicsFingerManager");
  registry.Add<PhysicsFingerManagerBridge>("PhysicsFingerManagerBridge");
  registry.Add<PhysicsFingerSpriteManager>("PhysicsFingerSpriteManager");
  registry.Add<FingerDrawSwitcher>("FingerDrawSwitcher");
  registry.Add<PhysicsFingerToggleObserverScript>("PhysicsFingerToggleObserverScript");
  registry.Add<PhysicsFingerToggleUIScript>("PhysicsFingerToggleUIScript");
  registry.Add<PhysicsFingerDummyToggle>("PhysicsFingerDummyToggle");
  registry.Add<FieldController>("FieldController");
}

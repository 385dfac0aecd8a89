// Effects that play between the moment a question's goal is met and its clear. Each holds the input
// while it plays, so that no retry can meet it half-way, and gives it back just before the clear.
#pragma once

#include <optional>

#include "engine/scene/routine.h"
#include "stages/judge/judge_question.h"

// How the arrived object slides into the element's object.
struct Slide {
  float seconds = 0.3f;
  std::optional<float> turn_to;  // local degrees, reached in the same time
  Vec3 offset;                   // from the element's object
  bool collider_off = true;      // the arrived object's, for the slide
};

// The element lets the judge not see it hold; the object that arrived leaves the physics and slides
// into place, and then the element holds. `then`, when given, runs after the slide with the input
// still held, and must call `done` once.
using AfterSlide = std::function<void(const Touch&, Action<> done)>;
TouchAction SlideIntoGoal(Slide slide, AfterSlide then = {});

// Runs `routine` on the question's script with the input held, and gives the input back at its end.
// Leaving the question ends the routine and drops the hold.
RoutineHandle RunHoldingInput(QuestionBase& question, Routine routine);
// Ends such a routine where it is, and gives the input back. Nothing happens once it has ended.
void StopHoldingInput(QuestionBase& question, RoutineHandle& handle);

// What a stroke is like wherever it is drawn: in a question or in a user stage.
#pragma once

#include "engine/scene/scene_object.h"

namespace StrokeMeasures {

// In units, at a draw scale of 1.
inline constexpr float DOT_SIZE = 0.45f;
inline constexpr float START_CLEARANCE = 0.2f;  // from solid things, to start a stroke
inline constexpr float DOT_CLEARANCE = 0.22f;   // and to place a dot
inline constexpr float MIN_MOVE = 0.1f;
inline constexpr float RETRACE_DISTANCE = 0.15f;
inline constexpr float MAX_GAP = 0.25f;  // between two dots; a wider one is filled

// Scribbling over a stroke makes it as heavy as one can be.
constexpr int Mass(int dots, int retraces) {
  constexpr int MAX_MASS = 99;
  return dots + retraces <= MAX_MASS ? dots : MAX_MASS;
}

// The first of the dots that the finger is passing over again, if any.
inline Ref<SceneObject> RetracedDot(const std::vector<Ref<SceneObject>>& dots, Vec3 point,
                                    float scale = 1) {
  for (const Ref<SceneObject>& dot : dots) {
    if (dot && Distance(dot->Position(), point) < RETRACE_DISTANCE * scale) return dot;
  }
  return {};
}

}  // namespace StrokeMeasures

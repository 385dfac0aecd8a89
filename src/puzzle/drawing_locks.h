// What keeps the player from drawing, or from retrying.
#pragma once

#include "engine/scene/component.h"

// A counted lock on drawing. It lives under the question's root, so each question starts unlocked.
class InputValidator : public Component {
 public:
  // Made at first use.
  static Ref<InputValidator> Instance();
  static bool IsLocked();

  // Whether a stroke could start now; not the lock's own state.
  bool Value() const;
  // False takes a lock, true releases one. Drawing is then enabled exactly when none is held.
  void SetValue(bool value);

 private:
  int refCount = 0;
};

// Allows `limit` finished strokes an attempt. It takes over the judge's clear listener.
class DrawLimitter : public Component {
 public:
  static void Describe(Fields<DrawLimitter>& fields);

 private:
  void Start() override;
  void LateUpdate() override;
  void OnGameClear();
  void ClearDrawState();

  int limit = 1;
  bool isCleared = false;
  bool canDraw = true;  // while false, the limiter holds a lock
};

// Takes the count-down animation's events. There is no retry while the count-down runs.
class ClearCountListener : public Component {
 public:
  static void Describe(Fields<ClearCountListener>& fields);

  static bool IsEnableReset();
  static void Reset();

  void OnClearCountStart();
  void OnClearCountFinish() { Reset(); }

 private:
  void OnDisable() override { Reset(); }
};

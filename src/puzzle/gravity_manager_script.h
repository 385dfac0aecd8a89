#pragma once

#include "framework/singleton_script.h"

// Turns the world's gravity by preset. A preset lasts until the next; leaving a question sets
// DEFAULT.
class GravityManagerScript : public SingletonScript<GravityManagerScript> {
 public:
  enum class Gravity {
    DEFAULT,
    TOP,
    TOP_RIGHT,
    RIGHT,
    BOTTOM_RIGHT,
    BOTTOM,
    BOTTOM_LEFT,
    LEFT,
    TOP_LEFT,
    ZERO_GRAVITY,
    UNKNOWN,
  };
  friend EnumNames NamesOf(Gravity);

  static void Describe(Fields<GravityManagerScript>& fields);

  void SetGravity(Gravity preset);
  // Any preset but DEFAULT, even BOTTOM. The header is green then.
  bool IsAbnormalGravity() const { return m_IsAbnormalGravity; }
  // Of strokes finished from now on.
  float GravityScale() const { return m_GravityScale; }
  void SetGravityScale(float scale) { m_GravityScale = scale; }
  // Removes the backdrop for good.
  void DeleteBlackHole();

 private:
  void OnCreate() override { ClaimInstance(); }

  Ref<SceneObject> m_BG;
  bool m_IsAbnormalGravity = false;
  float m_GravityScale = 1;
};

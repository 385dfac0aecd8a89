// Components that push bodies, or show where they are pushed.
#pragma once

#include "puzzle/question_gimmick_behaviour.h"

// Beside an AreaEffector: gives the sprites on and below its object the colour of a wind.
class AreaEffectorArea : public Component {
 public:
  static constexpr Color areaColor = Color::FromBytes(0, 79, 40);

 private:
  void Start() override;
};

// Beside a PointEffector: colours those sprites by whether it pushes or pulls.
class PointEffectorArea : public Component {
 public:
  static constexpr Color positiveColor = Color::FromBytes(122, 150, 178);
  static constexpr Color negativeColor = Color::FromBytes(178, 122, 178);

 private:
  void Start() override;
};

// Starts every attempt with a push on the body at or above it.
class AddFourcer : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<AddFourcer>& fields);

 private:
  void OnStart() override;
  void OnReset() override;

  Vec3 fource;  // for one step
};

// Halves the gravity of the body at or above it, and lifts it.
class BalloonObject : public Component {
 public:
  static void Describe(Fields<BalloonObject>& fields);

  int power = 15;           // the lift per unit of mass
  bool isKinematic = true;  // no lift

 private:
  void OnEnable() override;
  void Update() override;

  Ref<Body> mBody;
};

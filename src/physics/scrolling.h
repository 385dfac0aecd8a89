// Things that slide past: distance marks, backgrounds and a race course.
#pragma once

#include <vector>

#include "engine/graphics/renderer.h"
#include "puzzle/question_gimmick_behaviour.h"

namespace jp::co::vesko::physics {

// Shows a distance in the text beside it.
class MeterText : public Component {
 public:
  int Distance() const { return distance; }
  void SetDistance(int metres);
  // The text beside it.
  Ref<TextRenderer> Mesh();

 private:
  Ref<TextRenderer> textMesh;
  int distance = 0;
};

// A row or column of distance marks, which slide as the distance changes.
class MeterDisplay : public Component {
 public:
  enum class Mode { Horizontal, Vertical };
  friend EnumNames NamesOf(Mode) { return {{"Horizontal", 0}, {"Vertical", 1}}; }

  static void Describe(Fields<MeterDisplay>& fields);

  float Distance() const { return distance; }
  void SetDistance(float metres);
  void UpdateTexts(float current);

 private:
  void Start() override { SetDistance(0); }

  Mode mode = Mode::Horizontal;
  std::vector<Ref<MeterText>> elements;
  float distance = 0;
  int offset = 0;
  int fineness = 1;  // times `scale`, the metres between two marks
  float scale = 1;
};

// One layer of a background.
class TextureScroll : public Component {
 public:
  static void Describe(Fields<TextureScroll>& fields);

  void Scroll(Vec2 motion) { ScrollTo(position + motion); }
  void ScrollTo(Vec2 place);

 private:
  Ref<MeshRenderer> target;
  float ratio = 1;  // less for a layer further off
  Vec2 position;
};

class BackgroundScrollManager : public Component {
 public:
  // Collects the layers at and below it.
  void Init() { scrollTarget = Object().GetComponentsInChildren<TextureScroll>(); }
  void Scroll(Vec2 motion);
  void ScrollTo(Vec2 place);

 private:
  std::vector<Ref<TextureScroll>> scrollTarget;
};

// Moves its object to the left, faster and faster. A retry stops it where it is.
class RaceCource : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<RaceCource>& fields);

 private:
  void OnUpdate() override;
  void OnReset() override { curretSpeed = 0; }

  float speed = 0;  // at most
  float accelerate = 0;
  float curretSpeed = 0;
};

}  // namespace jp::co::vesko::physics

// Coloured balls drop one by one; three or more of one colour that touch in a chain burst. The
// question's element holds once every ball has dropped and burst.
#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "puzzle/question_gimmick_behaviour.h"

namespace jp::co::vesko::physics {

enum class Match3Attribute { Pink, Purple, Blue, Green, Yellow, Orange, Red };

inline EnumNames NamesOf(Match3Attribute) {
  return {{"Pink", 0},   {"Purple", 1}, {"Blue", 2}, {"Green", 3},
          {"Yellow", 4}, {"Orange", 5}, {"Red", 6}};
}

struct Match3ColorInfo {
  static void Describe(Fields<Match3ColorInfo>& fields);

  Match3Attribute attribute = Match3Attribute::Pink;
  Color color;
};

// A ball. Its template has the body on its root.
class Match3PuzzleElement : public Component {
 public:
  static void Describe(Fields<Match3PuzzleElement>& fields);

  void Init(Match3Attribute kind, Color color);
  void SetParticleColor(Color color);
  void OnBreak();
  Match3Attribute Attribute() const { return attribute; }
  float Radius() const;

 private:
  Match3Attribute attribute = Match3Attribute::Pink;
  Ref<SceneObject> contents;  // its sprite and its circle
  Ref<SceneObject> effect;    // inactive until it bursts
};

class Match3PuzzleManager : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<Match3PuzzleManager>& fields);

 private:
  using Balls = std::vector<Ref<Match3PuzzleElement>>;

  void OnStart() override { InitPool(); }
  void OnUpdate() override;
  void OnReset() override;

  void InitPool();
  void UpdateQuestionElement();
  void Emit();
  void CreateElement(Match3Attribute kind);
  void CheckThreeMatch();
  void GetConnectElements(Match3PuzzleElement& ball, Balls& group) const;

  Asset<Template> prefab;  // the body on its root, the ball's component there or below
  Ref<SceneObject> emissionRoot;
  std::vector<Match3Attribute> emissionPool;  // shuffled the same way every time
  std::vector<Match3ColorInfo> colorTable;
  float interval = 0;  // seconds
  Vec2 emitPower;      // force for each unit of mass

  float time = 0;
  std::vector<Match3Attribute> pool;  // still to drop, the last first
  Balls elementList;                  // in play; burst balls stay behind, hidden, until the end
  Ref<QuestionElement> element;
};

}  // namespace jp::co::vesko::physics

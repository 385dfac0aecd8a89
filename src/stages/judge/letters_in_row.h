// Letter pieces must stand upright in one row, in the order of the word they spell. The pieces are
// the objects named "collider0", "collider1" and on, each a direct child of its letter's body. Each
// piece but the last looks to its right: the first thing it sees that carries another piece must
// carry the next one. Each piece must stand within 10 degrees of upright. Once that has held
// through the count-down, the strokes go and the letters fly, spinning and swelling, to the places
// of the finished word, given by the local positions of the objects named after the letters, and
// only then is the question cleared.
#pragma once

#include <string>
#include <vector>

#include "stages/judge/judge_question.h"

class LettersInARow : public JudgeQuestion {
 public:
  // The letters' objects, in the order of the pieces.
  LettersInARow(int question, std::vector<std::string> letters);

  // Holds the input until the letters are in place, and then clears.
  void ClearEffect();

 private:
  void Start() override;
  void FlyToItsPlace(SceneObject& piece, const SceneObject& letter);

  std::vector<std::string> m_Letters;
};

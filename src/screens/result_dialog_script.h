// The dialog after a clear: the player's score, three ways to share it, and the way on.
#pragma once

#include <string>

#include "engine/graphics/renderer.h"
#include "framework/screen_ports.h"

class ResultDialogScript : public Component, public ButtonHandler {
 public:
  enum class SNSKind { FACEBOOK, TWITTER, LINE, MORE, UNKNOWN };

  struct Score {
    int strokes = 0;
    int earlier_best = 0;  // 0 for none
  };

  // "mark" (shows the field's clear mark again), "question", "strokes", "best", "newBest"
  static void Describe(Fields<ResultDialogScript>& fields);

  // Just before the dialog is shown.
  void ResultDialogInitialize(Score score);
  void ButtonFunction(ButtonLabel label) override;

  // About the question being played.
  static std::string CommonCreateSNSString(SNSKind kind);

 private:
  void PostLine();
  void PostMore();
  Routine TweetWithScreenshot();

  Ref<SpriteRenderer> m_Mark;
  Ref<TextRenderer> m_QuestionText;
  Ref<TextRenderer> m_StrokesText;
  Ref<TextRenderer> m_BestText;
  Ref<SceneObject> m_NewBest;
};

#pragma once

#include <string>

#include "support/game_fixture.h"

// The whole game, with the stretches of road that many tests share.
class JourneyTest : public GameTest {
 protected:
  // Launches, and answers whatever stands between the title and the stage select.
  void LaunchToStageSelect();
  // The same on an empty data folder, for a player who has cleared the tutorial's questions and has
  // the first two pages open.
  void LaunchAfterTutorial();
  // From the stage select to the question select, at rest on the page.
  static void OpenPage(int stage_uid);
  // From the question select, through the question and its result, and back.
  static void PlayQuestion(int number);

  // Until nothing has locked the input for half a second.
  static void Settle();
  static bool IsInputLocked();
  // Of the label on the active object with that name or path.
  static std::string TextOf(const std::string& name);
};

#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "app/driver.h"
#include "app/game.h"
#include "support/engine_fixture.h"

// The whole game on an empty data folder, with its own local services. Play it with app/driver.h.
// The test fails if the world catches more or fewer callback errors than it expects.
class GameTest : public testing::Test {
 protected:
  GameTest() = default;
  ~GameTest() override { Kill(); }

  // Starts the game and runs its first frame. A game that is running is killed first.
  void Launch();
  // Ends it as closing the window would.
  void Quit();
  // Ends it without a chance to save.
  void Kill();
  // For the launches from now on.
  void UseSettings(const Json& settings);

  TempFolder m_Folder;
  GameOptions m_Options{.data = m_Folder.Path() / "data"};
  std::optional<Game> m_Game;
  int m_ExpectedErrors = 0;  // in each launch
};

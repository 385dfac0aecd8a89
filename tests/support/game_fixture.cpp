/*
 * Starts and ends the game for a test, on the same options each time, and checks the error count
 * before each world is destroyed.
 */
#include "support/game_fixture.h"

void GameTest::Launch() {
  Kill();
  m_Game.emplace(m_Options);
  Driver::Wait();
}

void GameTest::Quit() {
  m_Game->GetWorld().Quit();
  Kill();
}

void GameTest::Kill() {
  if (!m_Game) return;
  EXPECT_EQ(m_Game->GetWorld().ErrorCount(), m_ExpectedErrors);
  m_Game.reset();
}

void GameTest::UseSettings(const Json& settings) {
  m_Folder.Write("settings.json", settings.Dump());
  m_Options.settings = m_Folder.Path() / "settings.json";
}

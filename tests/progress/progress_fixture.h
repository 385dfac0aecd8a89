#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "progress/game_data.h"
#include "support/engine_fixture.h"

// A device with the shipped content, whose game can be restarted on the same data folder or
// another.
class ProgressTest : public testing::Test {
 protected:
  ProgressTest();
  ~ProgressTest() override;

  // A new world with the master data and the sound manager, and no progress loaded yet.
  void Launch(const TempFolder& data);
  void LaunchAndLoad(const TempFolder& data);

  // Edits one of the shipped pages, by merging `changes` into its entry, and loads the result.
  void ChangePage(int stage_uid, std::string_view changes);
  void UseMasterData();

  // As the game screen does after a clear.
  static void Clear(int flag_index, int slot, int strokes = 1);
  // The first slots of the page, in order.
  static void ClearFirst(int flag_index, int count);
  // One character a slot: '.' locked, 'o' open, 'x' cleared.
  static std::string Slots(int flag_index);
  // All that is kept, in memory and on disk.
  static std::string Everything();

  TempFolder m_Data;
  Json m_Master;
  Registry m_Registry;
  std::optional<World> m_World;
};

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/registry.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

// A folder that is removed, with all in it, when the test ends.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return m_Path; }
  // Makes the folders on the way.
  void Write(const std::filesystem::path& name, std::string_view content) const;

 private:
  std::filesystem::path m_Path;
};

// Builds an object from JSON text in the current world, under the name it has there.
Ref<SceneObject> Spawn(std::string_view json, Ref<SceneObject> parent = {});

// A world with the engine's components and an empty asset folder. The test fails if the world
// catches more or fewer callback errors than it expects.
class EngineTest : public testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  void Step(int frames = 1) { m_World.Step(frames); }

  TempFolder m_Assets;
  Registry m_Registry;  // add the test's own types here
  World m_World;
  int m_ExpectedErrors = 0;
};

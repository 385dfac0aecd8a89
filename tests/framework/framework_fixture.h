/*
 * Gives framework tests a world with the real content, stepped by hand. The constructor runs once
 * the members exist, and the destructor compares the errors counted with m_ExpectedErrors, which a
 * test raises when it provokes some.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/driver.h"
#include "app/install.h"
#include "app/registry.h"
#include "framework/input_manager_script.h"
#include "support/engine_fixture.h"

// The game's content and component types, a camera and the input manager, with no start-up.
class FrameworkTest : public testing::Test {
 protected:
  FrameworkTest() {
    Spawn(R"({"template": "templates/ui/main_camera.json"})");
    m_Input = Spawn(R"({"InputManagerScript": {"eventSystem": "Events"},
                        "children": [{"name": "Events", "EventSystem": {}}]})")
                  ->GetComponent<InputManagerScript>();
  }
  ~FrameworkTest() override { EXPECT_EQ(m_World.ErrorCount(), m_ExpectedErrors); }

  void Step(int frames = 1) { m_World.Step(frames); }

  // Declared before m_World, which is constructed from it.
  Registry m_Registry = GameRegistry();
  World m_World{m_Registry, {.assets = ContentFolder()}};
  Ref<InputManagerScript> m_Input;
  int m_ExpectedErrors = 0;
};

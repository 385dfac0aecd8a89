/*
 * Gives tests a scratch folder on disk, a way to build scene objects from JSON and a world that is
 * held to an expected number of errors.
 */
#include "support/engine_fixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/components.h"

TempFolder::TempFolder() {
  // mkdtemp writes the final name over the X's, so the pattern is an owned, writable string.
  std::string pattern = std::filesystem::temp_directory_path() / "zindo-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
  m_Path = pattern;
}

TempFolder::~TempFolder() {
  // The error code overload keeps the destructor from throwing.
  std::error_code ignored;
  std::filesystem::remove_all(m_Path, ignored);
}

void TempFolder::Write(const std::filesystem::path& name, std::string_view content) const {
  std::filesystem::create_directories((m_Path / name).parent_path());
  std::ofstream(m_Path / name, std::ios::binary) << content;
}

Ref<SceneObject> Spawn(std::string_view json, Ref<SceneObject> parent) {
  const Asset<Template> original = Template::Parse(json);
  const Ref<SceneObject> object = Instantiate(original, {.parent = parent});
  object->SetName(original->Name());
  return object;
}

EngineTest::EngineTest() : m_World(m_Registry, {.assets = m_Assets.Path()}) {
  RegisterEngineComponents(m_Registry);
}

EngineTest::~EngineTest() { EXPECT_EQ(m_World.ErrorCount(), m_ExpectedErrors); }

#pragma once

#include <string>
#include <vector>

#include "bridges/plugin.h"
#include "desktop/desktop_plugins.h"
#include "engine/platform/platform.h"
#include "framework/framework_fixture.h"

// The framework's world with the desktop's plugins. Addresses are noted instead of opened.
class DesktopTest : public FrameworkTest {
 protected:
  DesktopTest() {
    InstallDesktopPlugins(m_Data.Path());
    Platform::SetUrlOpener([this](const std::string& url) {
      m_Opened.push_back(url);
      return true;
    });
  }

  TempFolder m_Data;
  std::vector<std::string> m_Opened;
};

// Stands in front of a plugin class, if there is one, and notes the calls to it and its objects.
class PluginSpy : public Plugin, public std::enable_shared_from_this<PluginSpy> {
 public:
  static std::shared_ptr<PluginSpy> On(const std::string& class_name) {
    const auto spy = std::make_shared<PluginSpy>();
    spy->m_Original = Plugins::Find(class_name);
    Plugins::Install(class_name, spy);
    return spy;
  }

  Json Call(std::string_view method, const Json::Array& arguments) override {
    m_Calls.push_back(std::string(method) + Json(arguments).Dump());
    return m_Original ? m_Original->Call(method, arguments) : Json();
  }
  std::shared_ptr<Plugin> Construct() override {
    if (m_Original) m_Original = m_Original->Construct();
    return shared_from_this();
  }

  // Those since the last time, such as `show[1]`.
  std::vector<std::string> TakeCalls() { return std::exchange(m_Calls, {}); }

 private:
  std::shared_ptr<Plugin> m_Original;
  std::vector<std::string> m_Calls;
};

#pragma once

#include <fmt/format.h>

#include "app/installed_services.h"
#include "engine/graphics/renderer.h"
#include "framework/system_language_manager.h"
#include "progress/game_data.h"
#include "support/journey_fixture.h"
#include "support/proxied_services.h"

// The whole game against services that outlast its launches, behind a proxy that can misbehave.
class PlayTest : public JourneyTest {
 protected:
  using TextIndex = SystemLanguageManager::TextIndex;

  // The first that has a result dialog.
  static constexpr int AFTER_TUTORIAL = 5;

  PlayTest() { UseServices(); }
  ~PlayTest() override { Kill(); }

  // With the notices that the services' data folder has by now.
  void UseServices() {
    m_Proxy.emplace(InstalledServices(m_Folder.Path() / "services"));
    UseSettings(m_Proxy->ProxiedSettings());
  }

  // Each in turn, once it has appeared.
  static void Press(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
      Driver::Await(name);
      Driver::Tap(name);
    }
  }

  static std::string AwaitText(std::string_view name) {
    return Driver::Await(name)->GetComponent<TextRenderer>()->GetText();
  }

  // The published code, from its large print in the gate's dialog.
  static std::string AwaitTransferCode() {
    const std::string text = AwaitText("ResultText");
    const std::size_t start = text.find("<size=250>") + 10, end = text.rfind("</size>");
    return start < end && end != std::string::npos ? text.substr(start, end - start) : "";
  }

  // As far as the gate's code entry.
  void LaunchNewDevice(std::string_view data_folder = "data") {
    m_Options.data = m_Folder.Path() / data_folder;
    Launch();
    Press({"TapToStart", "DialogOk"});
    Driver::Await("CodeClose");
  }

  void Relaunch() {
    Launch();
    Press({"TapToStart"});
  }

  static void Open(int question) {
    Press({fmt::format("Question{}", question)});
    Driver::Await("Game");
  }

  void StartPastTutorial() {
    LaunchAfterTutorial();
    OpenPage(1);
  }

  int RequestCount(std::string_view path_part) {
    return std::ranges::count_if(m_Proxy->TakeRequests(), [&](const ServedRequest& request) {
      return request.path.find(path_part) != std::string::npos;
    });
  }

  std::optional<ProxiedServices> m_Proxy;
};

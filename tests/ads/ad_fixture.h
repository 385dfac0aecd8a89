#pragma once

#include "ads/ad_manager.h"
#include "ads/spot_identifiers.h"
#include "engine/scene/fields.h"
#include "support/desktop_fixture.h"

using namespace jp::co::vesko::ad;
using namespace jp::co::vesko::ad::SpotIdentifierConstants;

class AdTest : public DesktopTest {
 protected:
  static AdManager& Manager() { return AdManager::Instance(); }

  static void UseShippedSpots() {
    Manager().Init(SpotInformationMaster::Load("master/ad_spots.json"));
  }
  static void UseSpots(std::string_view list) {
    Manager().Init(
        SpotInformationMaster::Parse(Json::Object{{"spotList", Json::Parse(list)}}, "spots"));
  }
  // Without the checks of a master that is read, as a master made in code would be.
  static void UseUncheckedSpots(std::string_view list) {
    Manager().Init(std::make_shared<SpotInformationMaster>(
        ReadData<SpotInformationMaster>(Json::Object{{"spotList", Json::Parse(list)}}, "spots")));
  }
};

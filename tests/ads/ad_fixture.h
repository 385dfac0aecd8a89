#pragma once

#include "ads/ad_manager.h"
#include "ads/spot_identifiers.h"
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
};

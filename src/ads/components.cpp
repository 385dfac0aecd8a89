/*
 * Adds the two list-row ad components to a registry, each under its own class name.
 */
#include "ads/components.h"

#include "ads/native_ad_rows.h"

void RegisterAdsComponents(Registry& registry) {
  registry.Add<iMobileListNativeAdScript>("iMobileListNativeAdScript");
  registry.Add<iMobileListRectAngleAdScript>("iMobileListRectAngleAdScript");
}

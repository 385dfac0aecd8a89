// The desktop has no advertisements. Nothing is drawn, an interstitial closes at once and a
// rewarded movie completes at once, so that hints work.
//
// The setting "show_ad_panels" shows a labelled panel wherever an ad would be, to check layouts. A
// click closes a full-screen panel; a movie counts as watched after a few seconds.
#pragma once

void InstallAdPlugins();

// For tests: this many of the next loads, and of the next shows, fail.
struct AdFaults {
  static AdFaults& Current();

  int loads = 0;
  int shows = 0;
};

// What an installation decides: server addresses, keys and outgoing links.
//
// The program reads them from a JSON object (`--settings FILE`) before the first frame, and any
// folder finds them in Settings::Current(). No key or address is built in. To add a setting, add a
// member here and its line to Describe.
#pragma once

#include <filesystem>
#include <string>

#include "engine/scene/describe.h"

struct Settings {
  // The current world's. Everything has its default until the program assigns to it.
  static Settings& Current();

  // Throws DataError, naming the file and the place, for an unknown key, a value of the wrong type
  // or a malformed server address.
  static Settings Load(const std::filesystem::path& file);

  // Replaces the settings that `members` names and keeps the rest. Throws as Load does.
  void Apply(const Json& members, const std::string& origin);

  // Without an address of either server, the game runs the local services itself.
  bool NamesServers() const { return !game_server.empty() || !user_stage_service.empty(); }

  static void Describe(Fields<Settings>& fields);

  // Servers
  std::string game_server;         // scheme, host and port, with no trailing "/"
  std::string user_stage_service;  // ends in "/zindocsrv"
  std::string hint_movie_server;   // like game_server, which stands in for an empty one

  // Keys. Never log them.
  std::string product_key;       // names the game in every game-server request
  std::string signing_key;       // signs those requests
  std::string takeover_key;      // keys the digest of a take-over document
  std::string hint_name_key;     // keys the file names of hint movies
  std::string test_bundle_key;   // keys the digests that the sound-bundle test scene checks
  std::string sns_consumer_key;  // the game's sign-in to the social network
  std::string sns_consumer_secret;

  // Outgoing links
  std::string store_page_url;
  std::string official_link_url;
  std::string official_link_review_url;
  std::string catalog_link_url;
  std::string follow_link_url;
  std::string follow_link_en_url;  // takes its place on the title of an English game
  std::string privacy_policy_url;
  std::string support_mail_address;
  std::string streaming_host;  // of the live-streaming service: scheme and host, with no "/" after
  std::string facebook_share_link;
  std::string twitter_share_link;
  std::string line_share_link;
  std::string more_share_link;
  std::string short_link_url;           // to the game's page, in a user stage's posts
  std::string craft_short_link_url;     // to the user-stage mode's page, likewise
  std::string craft_page_url;           // where to get the program that builds stages
  std::string share_hashtag = "Zindo";  // without the "#"

  // Links of the collaboration screens
  std::string tollmark_store_url;
  std::string fenwisp_store_url;
  std::string partner_ad_url;
  std::string wendrick_download_url;

  // Shows a labelled panel wherever an ad would be, to check layouts.
  bool show_ad_panels = false;
};

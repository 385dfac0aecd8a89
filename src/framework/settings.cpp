/*
 * Turns a JSON file into a checked set of settings. Load reads the whole file and hands the parsed
 * members to Apply, which fills the fields through the names in Describe and then checks the two
 * server addresses. Load returns a separate object and leaves the world's settings alone, so they
 * change only when the caller assigns the result to Current or calls Apply on it.
 */
#include "framework/settings.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/base/error.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"

namespace {

bool IsWebAddress(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

// Each string is the key in the settings file. Renaming one breaks existing files, while the
// member behind it can be renamed freely.
void Settings::Describe(Fields<Settings>& fields) {
  fields("game_server", &Settings::game_server);
  fields("user_stage_service", &Settings::user_stage_service);
  fields("hint_movie_server", &Settings::hint_movie_server);
  fields("product_key", &Settings::product_key);
  fields("signing_key", &Settings::signing_key);
  fields("takeover_key", &Settings::takeover_key);
  fields("hint_name_key", &Settings::hint_name_key);
  fields("test_bundle_key", &Settings::test_bundle_key);
  fields("support_mail_address", &Settings::support_mail_address);
  fields("streaming_host", &Settings::streaming_host);
  fields("facebook_share_link", &Settings::facebook_share_link);
  fields("twitter_share_link", &Settings::twitter_share_link);
  fields("line_share_link", &Settings::line_share_link);
  fields("more_share_link", &Settings::more_share_link);
  fields("share_hashtag", &Settings::share_hashtag);
  fields("sns_consumer_key", &Settings::sns_consumer_key);
  fields("sns_consumer_secret", &Settings::sns_consumer_secret);
  fields("store_page_url", &Settings::store_page_url);
  fields("short_link_url", &Settings::short_link_url);
  fields("craft_short_link_url", &Settings::craft_short_link_url);
  fields("craft_page_url", &Settings::craft_page_url);
  fields("official_link_url", &Settings::official_link_url);
  fields("official_link_review_url", &Settings::official_link_review_url);
  fields("catalog_link_url", &Settings::catalog_link_url);
  fields("follow_link_url", &Settings::follow_link_url);
  fields("follow_link_en_url", &Settings::follow_link_en_url);
  fields("privacy_policy_url", &Settings::privacy_policy_url);
  fields("tollmark_store_url", &Settings::tollmark_store_url);
  fields("fenwisp_store_url", &Settings::fenwisp_store_url);
  fields("partner_ad_url", &Settings::partner_ad_url);
  fields("wendrick_download_url", &Settings::wendrick_download_url);
  fields("show_ad_panels", &Settings::show_ad_panels);
}

// The reference leads into the world's own state, so an assignment through it is what later
// callers in the same world see.
Settings& Settings::Current() { return World::State<Settings>(); }

Settings Settings::Load(const std::filesystem::path& file) {
  // Binary mode hands the parser the bytes exactly as stored, without the line-end conversion that
  // text mode does on Windows.
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw DataError(fmt::format("{}: cannot be read", file.string()));
  std::ostringstream text;
  text << stream.rdbuf();

  // Starting from a fresh object gives each key that the file leaves out its default. If Apply
  // throws, only this local object is lost.
  Settings settings;
  settings.Apply(Json::Parse(text.str(), file.string()), file.string());
  return settings;
}

void Settings::Apply(const Json& members, const std::string& origin) {
  // The values go straight into this object, and the checks below look at the result. They
  // therefore also cover an address that was set earlier and is not named in these members.
  FieldReader(origin + ":").Read("", members, *this);

  const auto fail = [&](std::string_view key, std::string_view rule) {
    throw DataError(fmt::format("{}: {}: must be an http or https address {}", origin, key, rule));
  };
  // An empty address is valid and means that no server is named, which NamesServers relies on. The
  // other checks apply only to an address that is present.
  if (!game_server.empty() && (!IsWebAddress(game_server) || game_server.ends_with('/'))) {
    fail("game_server", "with no trailing \"/\"");
  }
  // The rule for the end is the reverse of the one above: the path is required, and a "/" after it
  // is refused as well.
  if (!user_stage_service.empty() &&
      (!IsWebAddress(user_stage_service) || !user_stage_service.ends_with("/zindocsrv"))) {
    fail("user_stage_service", "that ends in \"/zindocsrv\"");
  }
}

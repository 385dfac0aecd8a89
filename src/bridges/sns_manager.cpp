/*
 * Forwards posts, sign-in, toasts, review requests and feedback to two plugins, one for social
 * features and one for the review dialog. Initialize binds both handles into the world's state,
 * and every other function reads them from there, so it has to run first in each world.
 */
#include "bridges/sns_manager.h"

#include "bridges/plugin.h"
#include "engine/scene/world.h"
#include "framework/settings.h"

namespace SNSManager {
namespace {

struct Handles {
  PluginHandle sns;
  PluginHandle review;
};

const PluginHandle& Sns() { return World::State<Handles>().sns; }

const PluginHandle& Review() { return World::State<Handles>().review; }

}  // namespace

void Initialize() {
  // Only the social handle decides whether binding is done. While that plugin is missing, each
  // call tries both again; once it is bound, a review plugin installed later is not picked up.
  if (Sns()) return;
  World::State<Handles>() = {PluginHandle::Bind(SNS_CLASS), PluginHandle::Bind(REVIEW_CLASS)};
}

void OAuthRequest() {
  const Settings& settings = Settings::Current();
  Sns().Call("RequestOAuth", settings.sns_consumer_key, settings.sns_consumer_secret);
}

bool IsAccessTwitter() { return Sns() && Sns().Call("IsAccessTwitter").AsBool(); }

void PostTweet(const std::string& text, const std::string& language) {
  Sns().Call("PostTweet", text, language);
}

void PostTweet(const std::string& text, const std::string& png, const std::string& language) {
  // The picture travels as a string of raw bytes, and the third argument selects a different
  // plugin method from the call above.
  Sns().Call("PostTweet", text, png, language);
}

void PostLine(const std::string& text) { Sns().Call("PostLine", text); }

void PostLine(const std::string& text, const std::string& local_path, const std::string& /*png*/) {
  // The plugin gets the path alone, so the picture must already be stored there.
  Sns().Call("PostLine", text, local_path);
}

void AlertView(const std::string& /*title*/, const std::string& message) {
  Sns().Call("ToastView", message);
}

void ViewReviewDialog(const std::string& layout, const std::string& mail_title,
                      const std::string& mail_address, const std::string& store_path,
                      const std::vector<std::string>& /*button_labels*/) {
  Review().Call("showRequestReview", layout, mail_title, mail_address, store_path);
}

int GetReviewDialogState() {
  // Reports closed without the plugin, so a caller that polls for the end of the dialog can stop.
  return Review() ? Review().Call("getDialogState").AsInt() : REVIEW_DIALOG_CLOSED;
}

void SendFeedback(const std::string& mail_title, const std::string& mail_address,
                  const std::string& body) {
  Review().Call("SendFeedBack", mail_title, mail_address, body);
}

}  // namespace SNSManager

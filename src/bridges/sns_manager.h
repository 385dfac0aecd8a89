// Social posts, the review request and the feedback mail. Until Initialize has bound the plugins,
// or where they are missing, every call does nothing.
#pragma once

#include <string>
#include <vector>

namespace SNSManager {

inline constexpr char SNS_CLASS[] = "jp.co.vesko.snsmanager.SNSManager";
inline constexpr char REVIEW_CLASS[] = "com.example.requestreviewdialog.RequestReview";

// What GetReviewDialogState gives. Any other value counts as closed.
inline constexpr int REVIEW_DIALOG_OPEN = 0;
inline constexpr int REVIEW_DIALOG_CLOSED = 1;
inline constexpr int REVIEW_DIALOG_REVIEWED = 2;

void Initialize();

// Starts the sign-in; poll IsAccessTwitter for its end.
void OAuthRequest();
bool IsAccessTwitter();
// `language` is the suffix "_j" or "_e"; `png` holds a picture file's bytes.
void PostTweet(const std::string& text, const std::string& language);
void PostTweet(const std::string& text, const std::string& png, const std::string& language);
void PostLine(const std::string& text);
void PostLine(const std::string& text, const std::string& local_path, const std::string& png);

// A toast, which has no room for the title.
void AlertView(const std::string& title, const std::string& message);

// The layout carries its own button labels.
void ViewReviewDialog(const std::string& layout, const std::string& mail_title,
                      const std::string& mail_address, const std::string& store_path,
                      const std::vector<std::string>& button_labels = {});
int GetReviewDialogState();
void SendFeedback(const std::string& mail_title, const std::string& mail_address,
                  const std::string& body);

}  // namespace SNSManager

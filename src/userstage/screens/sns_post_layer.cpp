/*
 * Runs a panel of post buttons from opening to closing, and carries a press through to the posting
 * service. Open starts StartUp, which takes a screenshot if the panel needs one and then triggers
 * the animation; the animation's messages come back through the listener to unlock the panel and,
 * at the end, to hide it. A pressed button fills its template, shows the connecting dialog and
 * leaves the sending to its subclass's PostImpl. Pictures pass between the parts as files with
 * fixed names in the persistent folder.
 */
#include "userstage/screens/sns_post_layer.h"

#include "bridges/data_share_manager.h"
#include "bridges/sns_manager.h"
#include "engine/base/log.h"
#include "engine/graphics/capture.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/settings.h"
#include "framework/text_util.h"
#include "framework/utility_manager_script.h"
#include "userstage/screens/dialog_manager.h"
#include "userstage/service/scene_straide_data.h"

namespace jp::co::vesko::physics::craft {
namespace {

constexpr char CAPTURED_FILE_PATH[] = "tmp_craft_result_screen_capture.png";
constexpr char SHARE_THUMB_PATH[] = "tmp_craft_share_thumbnail.png";
constexpr float POST_DELAY = 0.5f;     // seconds
constexpr double OAUTH_TIME_OUT = 10;  // seconds

// A picture that cannot be saved leaves the post with its text.
void SavePicture(const std::filesystem::path& path, const Picture& picture) {
  try {
    WriteFile(path, picture.EncodePng());
  } catch (const IoError& error) {
    WriteLog(LogLevel::Warning, error.what());
  }
}

void DeletePicture(const std::filesystem::path& path) {
  // With an error code, remove does not throw, and a file that is not there just gives false.
  std::error_code ignored;
  if (std::filesystem::remove(path, ignored)) Debug::Log("Delete screenshot.");
}

}  // namespace

void SNSPostLayerAnimationListener::Describe(Fields<SNSPostLayerAnimationListener>& fields) {
  fields.Message("InvokeOnStartAnimation", &SNSPostLayerAnimationListener::InvokeOnStartAnimation);
  fields.Message("InvokeOnFinishedAnimation",
                 &SNSPostLayerAnimationListener::InvokeOnFinishedAnimation);
  fields.Message("InvokeOnAllAnimationFinished",
                 &SNSPostLayerAnimationListener::InvokeOnAllAnimationFinished);
}

void SNSPostLayer::Describe(Fields<SNSPostLayer>& fields) {
  fields("contentsRoot", &SNSPostLayer::contentsRoot);
  fields.Message("Close", &SNSPostLayer::Close);
}

// Open and Close both lock the panel, and only the finished message unlocks it. An animation that
// does not send it leaves the panel refusing both.
void SNSPostLayer::OnCreate() {
  const auto listener = Object().GetOrAddComponent<SNSPostLayerAnimationListener>();
  listener->onAnimationStart.Add({this, [this] { SetAnimating(true); }});
  listener->onAnimationFinished.Add({this, [this] { SetAnimating(false); }});
  listener->onAllAnimationFinished.Add({this, &SNSPostLayer::OnAllAnimationFinished});
}

Ref<SNSPostLayer> SNSPostLayer::Named(std::string_view name) {
  return FindByName(name)->GetComponent<SNSPostLayer>();
}

std::filesystem::path SNSPostLayer::CapturedPath() {
  return DataFolders::Persistent() / CAPTURED_FILE_PATH;
}

void SNSPostLayer::Open(Action<> on_layer_closed) {
  if (IsActive() || isAnimate) return;
  onLayerClosed = std::move(on_layer_closed);
  // Locks at once, because contentsRoot stays inactive until StartUp resumes and IsActive alone
  // would let a second Open through.
  SetAnimating(true);
  StartRoutine(StartUp());
}

Routine SNSPostLayer::StartUp() {
  // The capture waits until the frame has been drawn, and comes before contentsRoot is activated,
  // so that the panel is not in its own picture.
  co_await EndOfFrame();
  if (GetComponent<SNSResultImageSelector>()) SavePicture(CapturedPath(), CaptureScreen());
  co_await NextFrame();
  contentsRoot->SetActive(true);
  GetComponent<Animator>()->SetTrigger("open");
}

void SNSPostLayer::Close() {
  if (!IsActive() || isAnimate) return;
  SetAnimating(true);
  if (GetComponent<SNSResultImageSelector>()) DeletePicture(CapturedPath());
  GetComponent<Animator>()->SetTrigger("close");
}

void SNSPostLayer::SetAnimating(bool animating) {
  isAnimate = animating;
  for (const auto post :
       Object().GetComponentsInChildren<SNSPostButtonListener>(Include::Inactive)) {
    post->GetComponent<UiButton>()->SetInteractable(!animating);
  }
}

void SNSPostLayer::OnAllAnimationFinished() {
  // The callback runs while contentsRoot is still active, so an Open of this same panel from
  // within it does nothing.
  onLayerClosed();
  contentsRoot->SetActive(false);
}

// A stage must be selected, since the pointer is used without a check.
std::string GenerateWithTemplate(std::string text) {
  const CraftDataInfo& stage = *SceneStraideData::Current().SelectCraftDataInfo;
  text = ReplaceAll(text, "{QUESTION_NUM}", std::to_string(stage.CraftID));
  text = ReplaceAll(text, "{QUESTION_TITLE}", stage.CraftTitle());
  text = ReplaceAll(text, "{USER_NAME}", stage.CraftUserName);
  text = ReplaceAll(text, "{Zindo_SHORT_URL}", Settings::Current().short_link_url);
  return ReplaceAll(text, "{CRAFT_SHORT_URL}", Settings::Current().craft_short_link_url);
}

void SNSQuestionShareImageSelector::SetImage(const std::optional<Picture>& picture) {
  const std::filesystem::path path = DataFolders::Persistent() / SHARE_THUMB_PATH;
  // Deleting first means that when there is no new picture, or it cannot be written, the previous
  // stage's picture is not shared in its place.
  DeletePicture(path);
  if (picture) SavePicture(path, *picture);
}

std::filesystem::path SNSQuestionShareImageSelector::GetImagePath() const {
  const std::filesystem::path path = DataFolders::Persistent() / SHARE_THUMB_PATH;
  return FileExists(path) ? path : "";
}

void SNSPostButtonListener::Describe(Fields<SNSPostButtonListener>& fields) {
  fields("messageTemplate", &SNSPostButtonListener::messageTemplate);
}

std::filesystem::path SNSPostButtonListener::ImagePath() const {
  // Uses the selector found above the button, so one must exist there; it decides whether the
  // screenshot or the thumbnail is sent.
  return Object().GetComponentInParent<SNSImageSelector>()->GetImagePath();
}

void SNSPostButtonListener::OnCreate() {
  GetComponent<UiButton>()->OnClick.Add({this, &SNSPostButtonListener::OnPressed});
}

void SNSPostButtonListener::OnPressed() {
  // The message is filled at the press, so a change of the selected stage during the delay does
  // not alter it.
  StartRoutine(Post(GenerateWithTemplate(messageTemplate.Text())));
}

Routine SNSPostButtonListener::Post(std::string message) {
  SubDialogManager::StartConnectting();
  co_await Seconds(POST_DELAY);
  // Waits for the subclass to finish, also when it gives up, so that the connecting dialog is
  // closed either way.
  co_await PostImpl(message);
  SubDialogManager::CloseConnecting();
}

void SNSPostTweetButtonListener::Describe(Fields<SNSPostTweetButtonListener>& fields) {
  fields.Base<SNSPostButtonListener>();
  fields("tweetScreenshot", &SNSPostTweetButtonListener::tweetScreenshot);
}

Routine SNSPostTweetButtonListener::PostImpl(std::string message) {
  SNSManager::OAuthRequest();
  // Access is checked before the first wait, so a player who already has it goes straight on.
  // Otherwise it is polled each frame: asked at 100.0, the routine ends without a post on the
  // first frame at 110.0 or later.
  for (const double asked = Time::Now(); !SNSManager::IsAccessTwitter();) {
    if (Time::Now() - asked >= OAUTH_TIME_OUT) co_return;
    co_await NextFrame();
  }
  // The result panel's selector returns its path without looking for the file, so the check is
  // made here. Without a picture the text is posted alone.
  if (tweetScreenshot && FileExists(ImagePath())) {
    SNSManager::PostTweet(message, ReadFile(ImagePath()), UtilityManagerScript::Language());
  } else {
    SNSManager::PostTweet(message, UtilityManagerScript::Language());
  }
}

Routine SNSPostLineButtonListener::PostImpl(std::string message) {
  SNSManager::PostLine(message);
  // Nothing is awaited here, but co_return is what makes the function a coroutine and so gives the
  // caller a Routine to await.
  co_return;
}

Routine SNSPostMoreButtonListener::PostImpl(std::string message) {
  // The path may be empty, when the selector has no picture.
  trevosk::share::DataShareManager::Instance()->SharePictureFile(message, ImagePath());
  co_return;
}

}  // namespace jp::co::vesko::physics::craft

/*
 * Runs a web call until it succeeds, fails or the player declines another try. ExecWebApi awaits
 * RunOnce, then looks at the call's code; for maintenance or a time-out it waits frame by frame on
 * a Prompt, whose buttons fill a shared answer. YES sends the same call again, while an answered
 * maintenance message requests the quit.
 */
#include "userstage/service/web_api_call_manager.h"

#include "framework/debug.h"

namespace jp::co::vesko::physics::craft::WebApiCallManager {
namespace {

using namespace webapi::ZindoCraftWebApiErrorCode;

constexpr double LEAST_INDICATOR_SECONDS = 1.5;
constexpr char SINGLE_BUTTON_STRING[] = "OK";
constexpr char RETRY_BUTTON_YES_STRING[] = "YES";
constexpr char RETRY_BUTTON_NO_STRING[] = "NO";
constexpr char MAINTENANCE_MESSAGE[] = "申し訳ありません。\n現在サーバーメンテナンス中です。";
constexpr char RETRY_QUESTION[] = "通信エラーが発生しました。\nリトライしますか？";

// A dialog that is waiting for its button.
class Prompt {
 public:
  // Calls that meet the maintenance together wait for one message, or each would displace the last.
  static Prompt Maintenance() {
    Prompt& prompt = World::State<Prompt>();
    if (prompt.IsOpen()) return prompt;
    // Brings a new answer object, so callers still holding a copy of the last prompt keep its
    // result.
    prompt = {};
    if (const auto dialogs = FindComponent<WebApiDialogs>()) {
      prompt.m_Dialog =
          dialogs->ShowMessage(MAINTENANCE_MESSAGE, SINGLE_BUTTON_STRING, prompt.Answer(false));
    }
    return prompt;
  }

  static Prompt Retry() {
    Prompt prompt;
    if (const auto dialogs = FindComponent<WebApiDialogs>()) {
      prompt.m_Dialog =
          dialogs->ShowQuestion(RETRY_QUESTION, RETRY_BUTTON_YES_STRING, prompt.Answer(true),
                                RETRY_BUTTON_NO_STRING, prompt.Answer(false));
    }
    return prompt;
  }

  bool IsOpen() const { return !IsAnswered() && m_Dialog && m_Dialog->IsActive(); }
  bool IsAnswered() const { return m_Answer->has_value(); }
  bool IsYes() const { return m_Answer->value_or(false); }

 private:
  Action<> Answer(bool yes) const {
    // Captures the shared answer and not the prompt, so a button reaches every copy and still
    // works once this prompt is gone.
    return [answer = m_Answer, yes] { *answer = yes; };
  }

  Ref<SceneObject> m_Dialog;
  std::shared_ptr<std::optional<bool>> m_Answer = std::make_shared<std::optional<bool>>();
};

Routine RunOnce(std::shared_ptr<webapi::WebApiCall> call, bool with_indicator) {
  const Ref<WebApiDialogs> dialogs = with_indicator ? FindComponent<WebApiDialogs>() : nullptr;
  if (dialogs) dialogs->StartConnectting();
  const double started = Time::Now();
  co_await call->ExecWebAPI();
  // A call that starts at 10.0 and ends at 10.4 waits another 1.1 seconds, so the indicator does
  // not just flash.
  if (with_indicator) co_await Seconds(started + LEAST_INDICATOR_SECONDS - Time::Now());
  if (dialogs) dialogs->CloseConnecting();
}

}  // namespace

Routine ExecWebApi(std::shared_ptr<webapi::WebApiCall> call, Manner manner) {
  for (;;) {
    co_await RunOnce(call, manner == Manner::ShowAndAskToRetry);
    const int code = call->GetLastErrorCode();
    if (code == OK) co_return;
    Debug::Log("*** GET_LAST_ERROR_CODE : " + std::to_string(code));

    const bool in_maintenance = code == ERROR_SERVER_MAINTENANCE;
    // Other failures are left to the caller, who reads the code from the call. Silent skips the
    // time-out question but not the maintenance message.
    if (!in_maintenance && (code != ERROR_HTTP_TIMEOUT || manner == Manner::Silent)) co_return;
    const Prompt prompt = in_maintenance ? Prompt::Maintenance() : Prompt::Retry();
    // Taken before the wait. Without a dialog layer nothing was open, and maintenance then quits
    // at once.
    const bool is_shown = prompt.IsOpen();
    while (prompt.IsOpen()) co_await NextFrame();
    // A message that was displaced may not have been read; the next call will show it again.
    if (in_maintenance && (prompt.IsAnswered() || !is_shown)) World::Current().RequestQuit();
    if (!prompt.IsYes()) co_return;
  }
}

}  // namespace jp::co::vesko::physics::craft::WebApiCallManager

// Runs a web call with the mode's standard handling: the connecting indicator, the question after a
// time-out, and the maintenance message that ends the game.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "userstage/service/web_api.h"

namespace jp::co::vesko::physics::craft {

// The scene's dialog layer, as the calls need it. Without one, nothing is shown and every question
// counts as NO.
class WebApiDialogs : public Component {
 public:
  virtual void StartConnectting() = 0;
  virtual void CloseConnecting() = 0;

  // Both return the dialog's object. If that is destroyed or switched off unanswered, as when
  // another dialog takes its place, the call goes on as after NO.
  virtual Ref<SceneObject> ShowMessage(const std::string& message, const std::string& ok_text,
                                       Action<> ok) = 0;
  virtual Ref<SceneObject> ShowQuestion(const std::string& message, const std::string& yes_text,
                                        Action<> yes, const std::string& no_text, Action<> no) = 0;
};

namespace WebApiCallManager {

enum class Manner {
  Silent,            // a time-out is just a failure
  AskToRetry,        // after a time-out
  ShowAndAskToRetry  // the indicator too, for at least a second and a half
};

// Start it on the caller's object; the outcome is in the call when it ends.
Routine ExecWebApi(std::shared_ptr<webapi::WebApiCall> call, Manner manner);

}  // namespace WebApiCallManager
}  // namespace jp::co::vesko::physics::craft

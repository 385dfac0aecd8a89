// The panel of post buttons: the result of a cleared stage, and the way to share a listed one. Each
// button fills its message with the selected stage's data and posts it with its panel's picture.
#pragma once

#include <filesystem>

#include "engine/graphics/picture.h"
#include "engine/ui/button.h"
#include "framework/phrase.h"

namespace jp::co::vesko::physics::craft {

// Passes on the events of its object's animations: the messages "InvokeOnStartAnimation",
// "InvokeOnFinishedAnimation" and "InvokeOnAllAnimationFinished".
class SNSPostLayerAnimationListener : public Component {
 public:
  static void Describe(Fields<SNSPostLayerAnimationListener>& fields);

  Listeners<> onAnimationStart;
  Listeners<> onAnimationFinished;
  Listeners<> onAllAnimationFinished;

 private:
  void InvokeOnStartAnimation() { onAnimationStart(); }
  void InvokeOnFinishedAnimation() { onAnimationFinished(); }
  void InvokeOnAllAnimationFinished() { onAllAnimationFinished(); }
};

// Its animator plays on the triggers "open" and "close", and reports back through the
// SNSPostLayerAnimationListener beside it.
class SNSPostLayer : public Component {
 public:
  // The objects' names. The play scene has both.
  static constexpr char RESULT[] = "ResultLayer";
  static constexpr char STAGE[] = "ShareLayer";

  // "contentsRoot"; the message "Close"
  static void Describe(Fields<SNSPostLayer>& fields);

  static Ref<SNSPostLayer> Named(std::string_view name);
  // The screen as it was before the panel appeared; there only while one is open.
  static std::filesystem::path CapturedPath();

  bool IsActive() const { return contentsRoot->IsActiveSelf(); }
  // Both do nothing unless the panel is at rest in the other state.
  void Open(Action<> on_layer_closed = {});
  void Close();

 private:
  void OnCreate() override;
  Routine StartUp();
  void SetAnimating(bool animating);
  void OnAllAnimationFinished();

  Ref<SceneObject> contentsRoot;
  bool isAnimate = false;
  Action<> onLayerClosed;
};

// Fills "{QUESTION_NUM}", "{QUESTION_TITLE}", "{USER_NAME}", "{Zindo_SHORT_URL}" and
// "{CRAFT_SHORT_URL}", in that order.
std::string GenerateWithTemplate(std::string message_template);

class SNSImageSelector : public Component {
 public:
  // Empty when there is no picture.
  virtual std::filesystem::path GetImagePath() const = 0;
};

class SNSResultImageSelector : public SNSImageSelector {
 public:
  std::filesystem::path GetImagePath() const override { return SNSPostLayer::CapturedPath(); }
};

class SNSQuestionShareImageSelector : public SNSImageSelector {
 public:
  // Writes the picture's file; no picture deletes it.
  static void SetImage(const std::optional<Picture>& picture);

  std::filesystem::path GetImagePath() const override;
};

// On a button below an image selector.
class SNSPostButtonListener : public Component {
 public:
  // "messageTemplate"
  static void Describe(Fields<SNSPostButtonListener>& fields);

 protected:
  std::filesystem::path ImagePath() const;

 private:
  void OnCreate() override;
  void OnPressed();
  Routine Post(std::string message);
  virtual Routine PostImpl(std::string message) = 0;

  Phrase messageTemplate;
};

class SNSPostTweetButtonListener : public SNSPostButtonListener {
 public:
  // "tweetScreenshot"
  static void Describe(Fields<SNSPostTweetButtonListener>& fields);

 private:
  Routine PostImpl(std::string message) override;

  bool tweetScreenshot = true;
};

class SNSPostLineButtonListener : public SNSPostButtonListener {
  Routine PostImpl(std::string message) override;
};

class SNSPostMoreButtonListener : public SNSPostButtonListener {
  Routine PostImpl(std::string message) override;
};

}  // namespace jp::co::vesko::physics::craft

// The quiz event's screen: a banner, an invitation to the partner's app, and a card that turns on
// its side and fills the screen when it is touched.
#pragma once

#include <string>
#include <vector>

#include "collab/collabo_layers.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect.h"

class QuizLayer : public CollaboLayerBaseScript {
 public:
  static void Describe(Fields<QuizLayer>& fields);

  void OnClickBackButton() { OnCloseButton(); }
  void OnClickOpenDialog() { m_DialogRoot->SetActive(true); }
  void OnClickCloseDialog() { m_DialogRoot->SetActive(false); }
  // Ignored while the card is turning.
  void OnClickCardImage();

 private:
  enum StringField { TITLE, DESCRIPTION, APP_GET };
  enum class CardState { IDLE, FOCUS };

  struct CardPose {
    Vec3 position;
    Vec3 scale{1, 1, 1};
    float angle = 0;
    float dimming = 0;
  };

  void OnCreate() override { m_ObjectRoot->SetActive(false); }
  void Start() override;

  void OnReply(const std::string& reply);
  void SetUpBanner(const Json& banner);
  void ShowBanner(const std::string& error, Asset<Sprite> picture);
  CardPose PoseIn(CardState state) const;
  Routine TurnCard(CardPose from, CardPose to);

  Ref<SceneObject> m_ObjectRoot;
  Ref<UiButton> m_Banner;
  Ref<SceneObject> m_DialogRoot;
  Ref<UiRect> m_DialogCardBG;
  Ref<UiImage> m_DialogBackgroundImage;
  std::vector<Ref<UiLabel>> m_AppGetAreaText;  // by StringField
  RoutineHandle m_CardAnimation;
  CardState m_State = CardState::IDLE;
};

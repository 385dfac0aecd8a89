// The COLLABO screen has no content of its own: the event of the page being shown builds its screen
// inside it, and that screen fetches its texts and pictures from the game server.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "collab/collabo_base.h"
#include "engine/graphics/renderer.h"
#include "framework/button_script.h"
#include "framework/held_asset.h"
#include "framework/layer_base_script.h"
#include "framework/phrase.h"

class CollaboLayerScript : public LayerBaseScript {
 public:
  void Initialize() override;
};

// On the root of an event's template. Its play button, if it has one, plays the question in the
// event's own slot of the page, which the slot itself leads past.
class CollaboScreen : public Component {
 public:
  // "closeButton", "playButton" (optional)
  static void Describe(Fields<CollaboScreen>& fields);

  void OnCloseButton();
  // Ignored while the question loads.
  void OnPlayButton();

  std::shared_ptr<CollaboBase> ParentScript;

 protected:
  void BindButtons();
  // Covers the screen, all but its close and play buttons, with a message. Returns the message's
  // renderer.
  Ref<TextRenderer> ShowEndPopup(std::string message);

 private:
  Routine PlayEventQuestion();

  Ref<ButtonScript> m_CloseButton;
  Ref<ButtonScript> m_PlayButton;
  std::optional<HeldAsset> m_EndPopupAsset;
  bool m_IsLoading = false;
};

// A screen that the game server fills. It is hidden until the reply has come, and closes itself if
// that is empty or malformed. The template needs a child "WaitText".
class CollaboLayerBaseScript : public CollaboScreen {
 public:
  // Gets the empty text and the picture, or the reason and null.
  using OnPicture = Action<const std::string&, Asset<Sprite>>;

  // Fetches from http and https addresses only.
  static Routine GetTexture2DImage(std::string url, OnPicture callback);

  virtual void OnClickBanner() {}

 protected:
  // Closes the screen and gives nothing unless the reply is a JSON object.
  std::optional<Json> AcceptReply(const std::string& reply);
  // What is missing from a reply, or no text, reads as empty.
  static std::string TextOf(const Json& value);

 private:
  void Start() override;

  void OnEndReply(const std::string& reply);
  void OnContentReply(const std::string& reply);
  void Initialize(const Json& reply);
  void ShowLogo(const std::string& error, Asset<Sprite> picture);
  void ShowBanner(const std::string& error, Asset<Sprite> picture);
};

class TollmarkLayer : public CollaboLayerBaseScript {
 public:
  void OnClickBanner() override;
};

class FenwispLayer : public CollaboLayerBaseScript {
 public:
  void OnClickBanner() override;
};

class DunmorrowLayer : public CollaboLayerBaseScript {
 public:
  void OnClickBanner() override;
};

// A message of its template's and a link to the partner's game; it asks no server.
class WendrickLayer : public CollaboScreen {
 public:
  // "downloadButton", "message": {"en", "ja"}
  static void Describe(Fields<WendrickLayer>& fields);

  void OnWendrickUnlockButton1();

 private:
  void Start() override;

  Ref<ButtonScript> m_WendrickUnlockButton1;
  Phrase m_Message;
};

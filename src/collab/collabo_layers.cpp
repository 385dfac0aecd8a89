/*
 * Runs the event screens, from finding the page's event to showing its texts, pictures and links.
 * CollaboLayerScript has the event build its screen, and that screen keeps the event as
 * ParentScript, which must be set before Start because Start reads it. CollaboLayerBaseScript then
 * asks the server for a reply and shows either the end popup or the content, whose two pictures
 * arrive later through ShowLogo and ShowBanner. Closing and playing both go back through
 * ParentScript, which destroys the screen.
 */
#include "collab/collabo_layers.h"

#include "bridges/links.h"
#include "collab/collabo_manager_script.h"
#include "engine/base/error.h"
#include "engine/net/http.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/input_manager_script.h"
#include "framework/layer_manager_script.h"
#include "framework/settings.h"
#include "framework/system_language_manager.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/network_manager_script.h"
#include "progress/system_assets.h"
#include "puzzle/question_manager_script.h"

namespace {

// The limit for a reply's body: 16 × 1,048,576 = 16,777,216 bytes.
constexpr std::size_t MAX_PICTURE_BYTES = 16 << 20;
constexpr int END_TEXT_ORDER = 52;
constexpr int FAILURE_FONT_SIZE = 26;
constexpr float WAIT_TEXT_RIGHT = 7.75f;
constexpr Vec3 WENDRICK_BUTTON_POSITION{0, -2.26f};
// Higher than END_TEXT_ORDER, so that the button is drawn over the popup's text.
constexpr int WENDRICK_BUTTON_ORDER = 55;
constexpr float WENDRICK_TEXT_SIZE = 0.55f;  // font size 55
constexpr float WENDRICK_LINE_SPACING = 0.6f;

// Where a downloaded picture goes, whatever its own size.
struct PictureSlot {
  const char* name;
  Vec3 position;
  Vec2 pixels;
  int order;
};

// In the header, 5.8 and 9.4 wide at 64 pixels a unit; the banner lies over the logo's end.
constexpr PictureSlot LOGO{"LOGO", {-4.15f, 4.25f}, {371, 90}, 0};
// At 64 pixels a unit the logo ends at -4.15 + 2.90 = -1.25 and the banner starts at 2.95 - 4.69 =
// -1.74. They overlap by about half a unit, where order 1 puts the banner on top.
constexpr PictureSlot BANNER{"BANNER", {2.95f, 4.25f}, {600, 60}, 1};

// Empty when the download has failed.
Ref<SceneObject> PlacePicture(SceneObject& screen, const PictureSlot& slot,
                              const std::string& error, const Asset<Sprite>& picture) {
  if (!picture) {
    Debug::Log("*** " + error);
    return {};
  }
  screen.FindChild("HeaderGarland")->SetActive(false);  // fills the header while it has no picture
  const Ref<SceneObject> object = SceneObject::Create(slot.name, screen);
  object->SetLocalPosition(slot.position);
  object->SetLocalScale(
      CollaboManagerScript::ScaleSpritetoTargetSize(*picture, slot.pixels.x, slot.pixels.y));
  const Ref<SpriteRenderer> renderer = object->AddComponent<SpriteRenderer>();
  renderer->SetSprite(picture);
  renderer->SetSortingOrder(slot.order);
  return object;
}

}  // namespace

// Goes back to the stage selection both when the page has no event and when the event reports that
// it built no screen.
void CollaboLayerScript::Initialize() {
  const std::string key = std::to_string(GameData::CurrentStage().stage->stageUID);
  const auto event = CollaboManagerScript::Instance()->GetEventInstance(key);
  if (event && event->CreateCollaboLayer(Object())) return;
  LayerManagerScript::Instance()->SetNextLayer(LayerManagerScript::MainLayer::STAGE_SELECT, true);
}

void CollaboScreen::Describe(Fields<CollaboScreen>& fields) {
  fields("closeButton", &CollaboScreen::m_CloseButton);
  fields("playButton", &CollaboScreen::m_PlayButton);
}

void CollaboScreen::OnCloseButton() { ParentScript->DestroyCollaboLayer(); }

void CollaboScreen::OnPlayButton() {
  // The exchange tests the old value while it sets the flag, so a second press starts no second
  // routine. Only a failure clears the flag again, since success leaves the screen.
  if (std::exchange(m_IsLoading, true)) return;
  StartRoutine(PlayEventQuestion());
}

void CollaboScreen::BindButtons() {
  m_CloseButton->m_Callback = {this, &CollaboScreen::OnCloseButton};
  // Null when the template has no play button.
  if (m_PlayButton) m_PlayButton->m_Callback = {this, &CollaboScreen::OnPlayButton};
}

Routine CollaboScreen::PlayEventQuestion() {
  const auto network = NetworkManagerScript::Instance();
  // Captures the event and not this, because LeaveCollaboLayerForGame destroys the screen. The
  // shared pointer keeps the event alive for the call.
  const Action<> on_load = [network, event = ParentScript] {
    network->HideConnectView();
    event->LeaveCollaboLayerForGame();
  };
  const Action<const std::string&> on_failure = [this, network](const std::string& reason) {
    Debug::LogWarning(reason);
    network->HideConnectView();
    m_IsLoading = false;
    UtilityManagerScript::Instance()->CreateCommonDialogCanvas(
        SystemLanguageManager::GetText(SystemLanguageManager::TextIndex::UNKNOWN_ERROR), "OK",
        nullptr, FAILURE_FONT_SIZE, /*icon=*/true);
  };
  network->ShowConnectView();
  const auto& questions = GameData::CurrentStage().stage->questions;
  co_await QuestionManagerScript::Instance()->CreateQuestionAsync(
      questions.at(ParentScript->SerialMenuIndex), on_load, on_failure);
}

Ref<TextRenderer> CollaboScreen::ShowEndPopup(std::string message) {
  m_EndPopupAsset.emplace(SystemAssetsEnum::UI::EndPopup);
  const Ref<SceneObject> popup = m_EndPopupAsset->Instantiate({.parent = Object()});
  const Ref<TextRenderer> text = popup->FindChild("Text")->GetComponent<TextRenderer>();
  text->SetText(std::move(message));
  text->SetSortingOrder(END_TEXT_ORDER);
  // The callers of this method do not pass through Initialize, the other place where the buttons
  // are bound. Without this call the close button would do nothing under the popup.
  BindButtons();
  return text;
}

// The callback hears of a refused address, a failed request and a bad picture in the same way, as
// a reason with a null picture. Both parameters are taken by value because the routine goes on
// over later frames, when the caller's own strings may be gone.
Routine CollaboLayerBaseScript::GetTexture2DImage(std::string url, OnPicture callback) {
  if (!Links::IsWebAddress(url)) {
    callback("not a web address: " + url, nullptr);
    co_return;
  }
  const HttpRequest request({.url = url, .max_body_size = MAX_PICTURE_BYTES});
  while (!request.IsDone()) co_await NextFrame();

  std::string error = request.Error();
  Asset<Sprite> sprite;
  // The body is decoded only if the request succeeded. A DataError from the decoding becomes the
  // reason, and the sprite then stays null.
  try {
    if (error.empty()) {
      sprite = CollaboManagerScript::ConvertTexture2DtoSprite(Picture::Decode(request.Body(), url));
    }
  } catch (const DataError& problem) {
    error = problem.what();
  }
  callback(error, sprite);
}

// Text that does not parse is logged and closes the screen; valid JSON of another kind, such as
// [1], closes it without a log entry. Closing destroys the screen, so a caller that gets nothing
// must return at once.
std::optional<Json> CollaboLayerBaseScript::AcceptReply(const std::string& reply) {
  try {
    if (Json parsed = Json::Parse(reply, "event reply"); parsed.IsObject()) return parsed;
  } catch (const DataError& error) {
    Debug::LogWarning(error.what());
  }
  OnCloseButton();
  return std::nullopt;
}

std::string CollaboLayerBaseScript::TextOf(const Json& value) {
  return value.IsString() ? value.AsString() : "";
}

void CollaboLayerBaseScript::Start() {
  Object().SetActive(false);
  // The state at this moment decides which handler gets the reply: HIDE leads to the end popup,
  // every other state to the full content.
  const bool is_over = ParentScript->State == CollaboBase::EventState::HIDE;
  NetworkManagerScript::Instance()->GetEventStageInfo(
      ParentScript->CollaboPageClearIds(), ParentScript->EventId,
      {this,
       is_over ? &CollaboLayerBaseScript::OnEndReply : &CollaboLayerBaseScript::OnContentReply});
}

void CollaboLayerBaseScript::OnEndReply(const std::string& reply) {
  const std::optional<Json> parsed = AcceptReply(reply);
  if (!parsed) return;
  Object().SetActive(true);
  // The server's text is appended as it stands, despite its key: nothing in it is filled in. An
  // event named A gives 「A」 followed by that text.
  ShowEndPopup("「" + ParentScript->EventName + "」" + TextOf((*parsed)["end_message_format"]));
}

void CollaboLayerBaseScript::OnContentReply(const std::string& reply) {
  Debug::Log("RESULT : " + reply);
  if (const std::optional<Json> parsed = AcceptReply(reply)) Initialize(*parsed);
}

void CollaboLayerBaseScript::Initialize(const Json& reply) {
  Object().SetActive(true);
  BindButtons();

  const Ref<SceneObject> label = Object().FindChild("WaitText");
  const Ref<TextRenderer> text = label->GetComponent<TextRenderer>();
  text->SetText(TextOf(reply["limited"]));
  Vec3 position = label->LocalPosition();
  // Keeps the text's right edge in place whatever its length, so the bounds must be read after
  // SetText. They are divided by the screen's world scale to get local units, and half of that is
  // taken off the edge. A width of 4 at scale 2 is 2 local units, which puts x at 7.75 - 1 = 6.75.
  position.x = WAIT_TEXT_RIGHT - text->Bounds().Size().x / Object().WorldScale().x / 2;
  label->SetLocalPosition(position);

  using Self = CollaboLayerBaseScript;
  // The two downloads run side by side, so the pictures can appear in either order and one can
  // fail without the other.
  StartRoutine(GetTexture2DImage(TextOf(reply["icon_url"]), {this, &Self::ShowLogo}));
  StartRoutine(GetTexture2DImage(TextOf(reply["banner_url"]), {this, &Self::ShowBanner}));
}

void CollaboLayerBaseScript::ShowLogo(const std::string& error, Asset<Sprite> picture) {
  PlacePicture(Object(), LOGO, error, picture);
}

void CollaboLayerBaseScript::ShowBanner(const std::string& error, Asset<Sprite> picture) {
  const Ref<SceneObject> banner = PlacePicture(Object(), BANNER, error, picture);
  if (!banner) return;
  banner->SetTag("button");
  banner->SetLayer(InputManagerScript::NORMAL_LAYER);
  banner->AddComponent<Collider>(Shape::Box(picture->Bounds().Size()), /*trigger=*/true);
  // OnClickBanner is virtual, so this one binding reaches the link of whichever event's layer this
  // is.
  banner->AddComponent<ButtonScript>()->m_Callback = {this, &CollaboLayerBaseScript::OnClickBanner};
}

void TollmarkLayer::OnClickBanner() { Links::Open(Settings::Current().tollmark_store_url); }

void FenwispLayer::OnClickBanner() { Links::Open(Settings::Current().fenwisp_store_url); }

void DunmorrowLayer::OnClickBanner() { Links::Open(Settings::Current().partner_ad_url); }

void WendrickLayer::Describe(Fields<WendrickLayer>& fields) {
  // Brings in the base's buttons, of which BindButtons uses the close button without a null check.
  fields.Base<CollaboScreen>();
  fields("downloadButton", &WendrickLayer::m_WendrickUnlockButton1);
  fields("message", &WendrickLayer::m_Message);
}

void WendrickLayer::OnWendrickUnlockButton1() {
  Links::Open(Settings::Current().wendrick_download_url);
}

void WendrickLayer::Start() {
  const Ref<TextRenderer> text = ShowEndPopup(m_Message.Text());
  text->SetSize(WENDRICK_TEXT_SIZE);
  text->SetLineSpacing(WENDRICK_LINE_SPACING);
  m_WendrickUnlockButton1->m_Callback = {this, &WendrickLayer::OnWendrickUnlockButton1};
  SceneObject& button = m_WendrickUnlockButton1->Object();
  // Moves the button out of the template and beside the popup's text, so that the position set
  // next is relative to the popup. It comes after ShowEndPopup, which creates that parent.
  button.SetParent(text->Object().Parent(), Keep::Local);
  button.SetLocalPosition(WENDRICK_BUTTON_POSITION);
  // The button may consist of several sprites, and each has a sorting order of its own to raise.
  for (const Ref<SpriteRenderer> sprite : button.GetComponentsInChildren<SpriteRenderer>()) {
    sprite->SetSortingOrder(WENDRICK_BUTTON_ORDER);
  }
}

/*
 * Fills the quiz screen from one server reply and turns its card on a click. The content is
 * inactive from OnCreate until OnReply has accepted the reply, and the banner follows once its
 * picture has loaded or failed. Clicks arrive as the messages named in Describe, not through
 * BindButtons. The card moves between two fixed poses, with m_State naming the one it rests in or
 * is heading for.
 */
#include "collab/quiz_layer.h"

#include "bridges/links.h"
#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"
#include "progress/network_manager_script.h"

namespace {

// A quarter of a second: 15 frames if the rate is 60.
constexpr int TURN_FRAMES = Time::FRAME_RATE / 4;

}  // namespace

void QuizLayer::Describe(Fields<QuizLayer>& fields) {
  fields("content", &QuizLayer::m_ObjectRoot);
  fields("banner", &QuizLayer::m_Banner);
  fields("dialog", &QuizLayer::m_DialogRoot);
  fields("card", &QuizLayer::m_DialogCardBG);
  fields("dimmer", &QuizLayer::m_DialogBackgroundImage);
  fields("appTexts", &QuizLayer::m_AppGetAreaText);
  fields.Message("OnClickBackButton", &QuizLayer::OnClickBackButton);
  fields.Message("OnClickOpenDialog", &QuizLayer::OnClickOpenDialog);
  fields.Message("OnClickCloseDialog", &QuizLayer::OnClickCloseDialog);
  fields.Message("OnClickCardImage", &QuizLayer::OnClickCardImage);
}

void QuizLayer::Start() {
  // Replaces the base's Start, so an event in the HIDE state gets no end popup here.
  NetworkManagerScript::Instance()->GetSkelbaneCollaboInfo({this, &QuizLayer::OnReply});
}

void QuizLayer::OnReply(const std::string& reply) {
  const std::optional<Json> parsed = AcceptReply(reply);
  if (!parsed) return;
  m_ObjectRoot->SetActive(true);
  const Json& data = (*parsed)["event_data"];
  SetUpBanner(data["banner"]);
  const Json& texts = data["app_induction"];
  // The template must list at least three labels, in the order of StringField, as at() throws for
  // a missing one.
  m_AppGetAreaText.at(TITLE)->SetText(TextOf(texts["title"]));
  m_AppGetAreaText.at(DESCRIPTION)->SetText(TextOf(texts["description"]));
  m_AppGetAreaText.at(APP_GET)->SetText(TextOf(texts["induction"]));
}

void QuizLayer::SetUpBanner(const Json& banner) {
  // Stays hidden for good if the reply gives no link, and otherwise until ShowBanner runs.
  m_Banner->Object().SetActive(false);
  const std::string link = TextOf(banner["link_url"]);
  if (link.empty()) return;
  // The link is copied into the callback, since the reply is gone by the time of a click.
  m_Banner->OnClick.Add([link] { Links::OpenUntrusted(link); });
  StartRoutine(GetTexture2DImage(TextOf(banner["image_url"]), {this, &QuizLayer::ShowBanner}));
}

// Without a picture the banner is a plain button, which still opens its link.
void QuizLayer::ShowBanner(const std::string& /*error*/, Asset<Sprite> picture) {
  m_Banner->Object().SetActive(true);
  if (!picture) return;
  const Ref<UiImage> image = m_Banner->GetComponent<UiImage>();
  image->SetSprite(std::move(picture));
  image->SetColor(Color::White());
  m_Banner->GetComponent<UiLabel>()->SetText("");
}

void QuizLayer::OnClickCardImage() {
  if (m_CardAnimation.IsRunning()) return;
  // Read before m_State changes. As clicks are ignored during a turn, the card is exactly in this
  // pose when the next turn starts.
  const CardPose from = PoseIn(m_State);
  m_State = m_State == CardState::IDLE ? CardState::FOCUS : CardState::IDLE;
  m_CardAnimation = StartRoutine(TurnCard(from, PoseIn(m_State)));
}

QuizLayer::CardPose QuizLayer::PoseIn(CardState state) const {
  // The rest comes from CardPose's defaults: scale 1, angle 0 and no dimming.
  if (state == CardState::IDLE) return {.position = {-220, 0}};
  const Vec2 size = m_DialogCardBG->FullSize();
  return {.position = {0, 50},
          .scale = {Canvas::REFERENCE_SIZE.x / size.y, Canvas::REFERENCE_SIZE.y / size.x, 1},
          .angle = 90,
          .dimming = 1};
}

Routine QuizLayer::TurnCard(CardPose from, CardPose to) {
  // Counts from 1 so that the last step has t = 1 and the card lands exactly on its target. With
  // 15 frames t runs from 1/15 to 15/15.
  for (int frame = 1; frame <= TURN_FRAMES; ++frame) {
    co_await NextFrame();
    const float t = static_cast<float>(frame) / TURN_FRAMES;
    SceneObject& card = m_DialogCardBG->Object();
    card.SetLocalPosition(Lerp(from.position, to.position, t));
    card.SetLocalScale(Lerp(from.scale, to.scale, t));
    card.SetLocalAngle(Lerp(from.angle, to.angle, t));
    m_DialogBackgroundImage->SetColor(Color::Black().WithAlpha(Lerp(from.dimming, to.dimming, t)));
  }
}

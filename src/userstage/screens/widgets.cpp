/*
 * Keeps labels, gauges and pictures in step with their data, mostly by comparing each frame and
 * working only on a change. The text components remember the last text they handled, and
 * ThumbnailView remembers a stage only while its picture is awaited. FormatNumber and
 * EnglishGloss::Of are plain functions that other code can call directly.
 */
#include "userstage/screens/widgets.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "engine/ui/button.h"
#include "framework/sound_manager_script.h"
#include "framework/system_language_manager.h"
#include "framework/text_util.h"

void EllipsisText::Describe(Fields<EllipsisText>& fields) {
  fields("ellipsis", &EllipsisText::ellipsis);
  fields("maxLineCount", &EllipsisText::maxLineCount);
}

void EllipsisText::LateUpdate() {
  UiLabel& label = *GetComponent<UiLabel>();
  // Before layout the width is 0 and nothing could be measured, so the text waits for a later
  // frame.
  if (label.GetText() == prevText || UiPlace::Of(Object()).rect.Size().x <= 0) return;
  const auto fits = [&](const std::string& text) {
    return label.Measure(text).LineCount() <= maxLineCount;
  };
  if (!fits(label.GetText())) {
    // By halves, because a stranger's title can be of any length.
    const std::u32string whole = DecodeUtf8(label.GetText());
    const auto cut = [&](std::size_t kept) { return EncodeUtf8(whole.substr(0, kept)) + ellipsis; };
    // The cut at fitting is taken to fit, and the one at too_long not to. With 10 characters of
    // which 6 fit, the middles 5, 7 and 6 are tried and the search ends at 6 and 7. If nothing
    // fits, the ellipsis remains alone. Counting in code points keeps a character's bytes
    // together.
    std::size_t fitting = 0;
    for (std::size_t too_long = whole.size(); too_long - fitting > 1;) {
      const std::size_t middle = (fitting + too_long) / 2;
      (fits(cut(middle)) ? fitting : too_long) = middle;
    }
    label.SetText(cut(fitting));
  }
  // Stores the text after cutting, so that the component's own change is not taken for a new text.
  prevText = label.GetText();
}

namespace jp::co::vesko::physics::craft {

std::string FormatNumber(double number, int decimals) {
  std::string text = fmt::format("{:.{}f}", number, decimals);
  const int first_digit = text.starts_with('-') ? 1 : 0;
  const int point = static_cast<int>(std::min(text.find('.'), text.size()));
  // Goes from right to left, so that an insertion does not move the places still to come. For
  // "-1234567.5" the point is at 8, and commas go in at 5 and 2, giving "-1,234,567.5". The sign's
  // place is the limit, so "-123" gets none.
  for (int at = point - 3; at > first_digit; at -= 3) text.insert(at, 1, ',');
  return text;
}

void MultilineText::Update() {
  const UiLabel& label = *GetComponent<UiLabel>();
  if (label.GetText() == prevText) return;
  prevText = label.GetText();
  const auto rect = GetComponent<UiRect>();
  const int lines = label.Measure(prevText).LineCount();
  rect->SetFullSize({rect->FullSize().x, label.Size() * static_cast<float>(lines)});
}

void StarGauge::Describe(Fields<StarGauge>& fields) {
  fields("starBlank", &StarGauge::starBlank);
  fields("starHalf", &StarGauge::starHalf);
  fields("starFill", &StarGauge::starFill);
}

// Each star uses up two halves: 5 on four stars is seen as 5, 3, 1 and -1, giving two full, one
// half and one blank.
void StarGauge::SetLevel(int half_stars) {
  for (const auto star : Object().Children()) {
    star->GetComponent<UiImage>()->SetSprite(half_stars > 1    ? starFill
                                             : half_stars == 1 ? starHalf
                                                               : starBlank);
    half_stars -= 2;
  }
}

void StarGauge::SetLevel(float stars) {
  // Rounds down to a half star: 3.7 becomes 7 halves. An int argument picks the other overload and
  // counts halves, so 3 and 3.0f differ.
  SetLevel(static_cast<int>(2 * std::clamp<float>(stars, 0, Object().ChildCount())));
}

void ThumbnailView::Describe(Fields<ThumbnailView>& fields) {
  fields("image", &ThumbnailView::m_Image);
  fields("connecting", &ThumbnailView::m_Connecting);
  fields("deleted", &ThumbnailView::m_Deleted);
  fields("preparation", &ThumbnailView::m_Preparation);
  fields("large", &ThumbnailView::m_IsLarge);
}

void ThumbnailView::Show(CraftInfo info) {
  Asset<Sprite> sprite;
  if (info) sprite = m_IsLarge ? info->ThumbnailLarge : info->Thumbnail;
  // The signs come after the picture so that they replace even one that has arrived. They also end
  // the waiting.
  if (info && info->ReleaseStateCurrent() == CraftDataInfo::DELETED) sprite = m_Deleted;
  if (info && info->ReleaseStateCurrent() == CraftDataInfo::PENDING_REVIEW) sprite = m_Preparation;
  m_Image->SetSprite(sprite);
  m_Image->Object().SetActive(sprite != nullptr);
  m_Awaited = sprite ? nullptr : info;
  m_Connecting->SetActive(m_Awaited != nullptr);
}

void ThumbnailView::Update() {
  // Show clears m_Awaited once there is a sprite, which ends this polling.
  if (m_Awaited) Show(m_Awaited);
}

void EnglishGloss::Describe(Fields<EnglishGloss>& fields) {
  fields("source", &EnglishGloss::m_Source);
}

std::string EnglishGloss::Of(const std::string& japanese) {
  struct Table {
    Json phrases = Assets::ReadJson("texts/craft_glosses.json");
  };
  if (SystemLanguageManager::IsJapanese()) return {};
  std::string gloss = japanese;
  // Phrases are replaced one after another, so a later one also sees the English already put in.
  for (const auto& [phrase, english] : World::State<Table>().phrases.AsObject()) {
    gloss = ReplaceAll(std::move(gloss), phrase, english.AsString());
  }
  return gloss == japanese ? "" : gloss;
}

void EnglishGloss::LateUpdate() {
  // m_Glossed starts without a value, so even an empty source is handled once and its label
  // switched off.
  if (m_Glossed == m_Source->GetText()) return;
  m_Glossed = m_Source->GetText();
  UiLabel& label = *GetComponent<UiLabel>();
  label.SetText(Of(*m_Glossed));
  // Even an empty label would keep a line free in its layout.
  label.SetEnabled(!label.GetText().empty());
  if (!label.IsEnabled()) GetComponent<UiRect>()->SetSize({});
}

void ClickSound::OnCreate() {
  GetComponent<UiButton>()->OnClick.Add(SoundManagerScript::PlayButtonSound);
}

}  // namespace jp::co::vesko::physics::craft

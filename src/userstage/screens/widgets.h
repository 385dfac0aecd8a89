// Small parts that the mode's rows, slots and dialogs share.
#pragma once

#include "engine/ui/graphic.h"
#include "userstage/service/craft_data_info.h"

// Cuts its label's text to a number of lines, and ends it with an ellipsis.
class EllipsisText : public Component {
 public:
  // "ellipsis", "maxLineCount"
  static void Describe(Fields<EllipsisText>& fields);

 private:
  void LateUpdate() override;

  std::string ellipsis = "...";
  int maxLineCount = 1;
  std::string prevText;
};

namespace jp::co::vesko::physics::craft {

// "1,234", and with two decimals "1,234.50".
std::string FormatNumber(double number, int decimals = 0);

// Makes its label's rectangle one em tall for each line of its text, at the rectangle's width, so
// that a layout gives each line its room. The label should overflow rather than shrink.
class MultilineText : public Component {
 private:
  void Update() override;

  std::string prevText;
};

// Its children are the stars' images, from the left.
class StarGauge : public Component {
 public:
  // "starBlank", "starHalf", "starFill"
  static void Describe(Fields<StarGauge>& fields);

  void SetLevel(int half_stars);
  void SetLevel(float stars);

 private:
  Asset<Sprite> starBlank;
  Asset<Sprite> starHalf;
  Asset<Sprite> starFill;
};

// A stage's picture: a loading mark until it has arrived, or a sign that the stage is withheld.
class ThumbnailView : public Component {
 public:
  // "image", "connecting", "deleted", "preparation", "large"
  static void Describe(Fields<ThumbnailView>& fields);

  // Null shows nothing.
  void Show(CraftInfo info);

 private:
  void Update() override;

  Ref<UiImage> m_Image;
  Ref<SceneObject> m_Connecting;
  Asset<Sprite> m_Deleted;
  Asset<Sprite> m_Preparation;
  bool m_IsLarge = false;

  CraftInfo m_Awaited;
};

// Some of the mode's wording exists in Japanese only. For other players, this fills its own label
// with the sense of the "source" label, and leaves it empty when it has nothing to add.
class EnglishGloss : public Component {
 public:
  static void Describe(Fields<EnglishGloss>& fields);

  // By texts/craft_glosses.json. Empty for a Japanese player, or when no phrase there matches.
  static std::string Of(const std::string& japanese);

 private:
  void LateUpdate() override;

  Ref<UiLabel> m_Source;
  std::optional<std::string> m_Glossed;
};

// Gives its button the game's click.
class ClickSound : public Component {
  void OnCreate() override;
};

}  // namespace jp::co::vesko::physics::craft

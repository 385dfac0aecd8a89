#pragma once

#include <optional>
#include <string>

#include "engine/graphics/renderer.h"
#include "framework/held_asset.h"

// The common sprite dialog: an icon and a message ("root/text"), over one or two sprite buttons on
// the input layer `layer`. The utility manager opens and closes it.
class DialogScript : public Component {
 public:
  // "icon"
  static void Describe(Fields<DialogScript>& fields);

  // The offsets move the icon and the message.
  void SetDialog(const std::string& text, float offset_x, const std::string& ok, Action<> on_ok,
                 const std::string& layer);
  void SetDialog(const std::string& text, float offset_y, const std::string& yes,
                 const std::string& no, Action<> on_yes, Action<> on_no, const std::string& layer);

 private:
  void SetMessage(const std::string& text, Vec2 offset);
  void AddButton(std::string name, float x, const std::string& text, Action<> action, Layer layer);

  Ref<SpriteRenderer> m_Icon;
  std::optional<HeldAsset> m_TextButtonAsset;
};

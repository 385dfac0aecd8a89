// The screen FRIEND: the friends who have cleared the current question, beside its thumbnail. Only
// the older menu (menu_layer_script.h) leads to it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "framework/held_asset.h"
#include "framework/layer_base_script.h"
#include "framework/screen_ports.h"

// A row, which glides to a halt by itself.
class ListItemScript : public Component {
 public:
  static constexpr float DECELERATION = 0.01f;  // units a frame, each frame

  // Upwards, in units a frame.
  void Move(float step) { m_Move = step; }
  void Stop() { m_Move = 0; }
  float PositionY() const { return Object().LocalPosition().y; }

 private:
  void Update() override;

  float m_Move = 0;
};

class ScrollListScript : public Component {
 public:
  static constexpr Vec3 LIST_TOP_POS{0, 4.2f};
  static constexpr Vec3 LIST_BOT_POS{0, -3.8f};
  static constexpr float LIST_OFS = 1.6f;
  static constexpr float MAX_SCROLL_SPEED = 0.4f;

  void AddListItem(Ref<ListItemScript> row);
  // A positive step moves the rows up. Ignored at that end of the list.
  void Move(float step);
  void StopMove();
  void Delete();
  const std::vector<Ref<ListItemScript>>& Rows() const { return m_ListContainer; }

 private:
  void Update() override;
  void PutInPlace(int index);

  std::vector<Ref<ListItemScript>> m_ListContainer;
  bool m_TopScroll = false;  // there is more above
  bool m_BotScroll = false;
};

class FBFriendLayerScript : public LayerBaseScript, public ButtonHandler {
 public:
  // "thumbnail", "list", "questionNo"
  static void Describe(Fields<FBFriendLayerScript>& fields);

  void Initialize() override;
  void Dispose() override;
  void ButtonFunction(ButtonLabel label) override;

 private:
  void Update() override;
  void OnFriendClearInfo(const std::string& reply);

  Ref<SpriteRenderer> m_FBThumbnail;
  Ref<ScrollListScript> m_ScrollList;
  Ref<TextRenderer> m_QuestionNo;
  int m_Slot = 0;
  std::optional<float> m_PrevY;  // of the pointer, during a drag
  std::optional<HeldAsset> m_ListItemAsset;
};

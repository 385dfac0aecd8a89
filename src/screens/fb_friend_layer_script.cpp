/*
 * Shows one row for each friend that a server reply counts, in a list scrolled by dragging. The
 * layer turns pointer movement into a step, the list gives that step to its rows as their speed,
 * and each row then moves and slows by itself. The list watches its first and last row to stop the
 * movement at the ends.
 */
#include "screens/fb_friend_layer_script.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/layer_manager_script.h"
#include "progress/game_data.h"
#include "progress/network_manager_script.h"
#include "progress/system_assets.h"
#include "screens/menu_item_scripts.h"

void ListItemScript::Update() {
  Object().SetLocalPosition(Object().LocalPosition() + Vec3(0, m_Move));
  // The clamp takes the whole rest once it is within DECELERATION, so a speed ends at exactly 0
  // and doesn't swing around it: 0.025, 0.015, 0.005, 0.
  m_Move -= std::clamp(m_Move, -DECELERATION, DECELERATION);
}

void ScrollListScript::AddListItem(Ref<ListItemScript> row) {
  row->Object().SetParent(Object());
  m_ListContainer.push_back(row);
  PutInPlace(static_cast<int>(m_ListContainer.size()) - 1);
}

void ScrollListScript::PutInPlace(int index) {
  m_ListContainer[index]->Object().SetLocalPosition(LIST_TOP_POS - Vec3(0, LIST_OFS * index));
}

void ScrollListScript::Move(float step) {
  // Downward steps need rows above the top, upward ones rows below the bottom. Both flags come
  // from the list's last Update.
  if (!(step < 0 ? m_TopScroll : m_BotScroll)) return;
  for (const auto row : m_ListContainer) {
    row->Move(std::clamp(step, -MAX_SCROLL_SPEED, MAX_SCROLL_SPEED));
  }
}

void ScrollListScript::StopMove() {
  for (const auto row : m_ListContainer) row->Stop();
}

void ScrollListScript::Delete() {
  for (const auto row : std::exchange(m_ListContainer, {})) row->Object().Destroy();
  m_TopScroll = m_BotScroll = false;
}

// A list is stopped as it passes an end, not while it rests there: or it could never leave.
void ScrollListScript::Update() {
  if (m_ListContainer.empty()) return;
  const float first_y = m_ListContainer.front()->PositionY();
  m_TopScroll = first_y > LIST_TOP_POS.y;
  if (first_y < LIST_TOP_POS.y) {
    StopMove();
    // Every row is placed anew from its index, which removes the overshoot.
    for (int index = 0; index < std::ssize(m_ListContainer); ++index) PutInPlace(index);
  }

  // Seven rows end at 4.2 - 6 * 1.6 = -5.4, under -3.8, so there is more below. Five end at -2.2
  // and can't be scrolled.
  const bool has_more_below = m_ListContainer.back()->PositionY() < LIST_BOT_POS.y;
  if (std::exchange(m_BotScroll, has_more_below) && !has_more_below) StopMove();
}

void FBFriendLayerScript::Describe(Fields<FBFriendLayerScript>& fields) {
  fields("thumbnail", &FBFriendLayerScript::m_FBThumbnail);
  fields("list", &FBFriendLayerScript::m_ScrollList);
  fields("questionNo", &FBFriendLayerScript::m_QuestionNo);
}

void FBFriendLayerScript::Initialize() {
  // Coming back from the game screen, which forgets the slot.
  int& slot = GameData::State().PlayMenuItemIdx;
  // Written through the reference, so the shared state has the slot again before the calls below.
  if (slot < 0) slot = m_Slot;
  m_Slot = slot;

  m_PrevY.reset();
  m_ListItemAsset.emplace(SystemAssetsEnum::UI::ListItem);
  StartRoutine(ShowThumbnail(m_FBThumbnail, m_Slot));
  const QuestionInformation& question = GameData::CurrentStage().stage->questions.at(m_Slot);
  m_QuestionNo->SetText("Zindo." + std::to_string(question.displayedQuestionId));
  NetworkManagerScript::Instance()->GetFriendClearInfo(
      GameData::QuestionConsecutiveNumbers(), GameData::State().FBFriendList,
      {this, &FBFriendLayerScript::OnFriendClearInfo});
}

void FBFriendLayerScript::Dispose() {
  m_ScrollList->Delete();
  m_ListItemAsset.reset();
}

void FBFriendLayerScript::OnFriendClearInfo(const std::string& reply) {
  // Dispose empties the asset, so a reply that comes after it adds no rows.
  if (reply.empty() || !m_ListItemAsset) return;
  std::size_t friends = 0;
  try {
    friends = Json::Parse(reply)["fb_friends_result"].Size();
  } catch (const DataError& error) {
    Debug::LogError(error.what());
  }
  // Counts the rows already there: a reply of 8 on top of 5 rows adds 3. An unreadable reply
  // leaves the count at 0 and adds none.
  while (m_ScrollList->Rows().size() < friends) {
    m_ScrollList->AddListItem(m_ListItemAsset->Instantiate()->GetComponent<ListItemScript>());
  }
}

void FBFriendLayerScript::Update() {
  if (!Input::PointerHeld()) return m_PrevY.reset();
  const float y = Input::PointerPosition().y;
  // A pointer held still sends no step, as a step of 0 would halt rows that are still gliding.
  if (m_PrevY && *m_PrevY != y) m_ScrollList->Move((y - *m_PrevY) / GameData::PIXCEL_TO_UNIT);
  m_PrevY = y;
}

void FBFriendLayerScript::ButtonFunction(ButtonLabel label) {
  if (label == ButtonLabel::FB_CLOSE) {
    LayerManagerScript::Instance()->SetNextLayer(LayerManagerScript::MainLayer::STAGE_SELECT);
  } else if (label == ButtonLabel::FB_THUMB_BUTTON) {
    StartRoutine(PlayQuestion(m_Slot));
  }
}

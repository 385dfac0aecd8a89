// Small things that several behaviours do alike.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/gimmick_util.h"

namespace jp::co::vesko::physics {

template <class List, class Item>
bool Contains(const List& list, const Item& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

template <class Item>
void RemoveFirst(std::vector<Item>& list, const Item& item) {
  const auto found = std::ranges::find(list, item);
  if (found != list.end()) list.erase(found);
}

// Puts a new relay on the object of every active collider at or below `root`, one for each
// collider.
template <class Relay>
std::vector<Ref<Relay>> AddRelays(const SceneObject& root) {
  std::vector<Ref<Relay>> relays;
  for (const Ref<Collider>& collider : root.GetComponentsInChildren<Collider>()) {
    relays.push_back(collider->Object().AddComponent<Relay>());
  }
  return relays;
}

// Where an object sits in the hierarchy, so that it can be put back.
class PiecePlace {
 public:
  explicit PiecePlace(SceneObject& piece);

  // Does nothing once the piece or its old parent is gone, and then returns false.
  bool Restore() const;
  Ref<SceneObject> Piece() const { return m_Piece; }

 private:
  Ref<SceneObject> m_Piece;
  Ref<SceneObject> m_Parent;
  GimmickUtil::LocalPose m_Pose;
};

// The entries of a comma-separated list, without the empty ones.
std::vector<std::string> SplitTags(std::string_view list);

// Has what the collider touches reported as new entries, unless it is missing or switched off.
void RenewContacts(Ref<Collider> collider);
void RenewContactsBelow(const SceneObject& root);

void ReturnDotToPool(Ref<SceneObject> dot);

// Destroys the object, if it is still there, and takes it out of the game at once.
void Discard(Ref<SceneObject> object);

}  // namespace jp::co::vesko::physics

/*
 * Shared helpers that put pieces back in the hierarchy, split tag lists, refresh contacts and
 * dispose of objects.
 */
#include "physics/behaviour_util.h"

#include "puzzle/object_pool_manager_script.h"

namespace jp::co::vesko::physics {

PiecePlace::PiecePlace(SceneObject& piece)
    : m_Piece(piece), m_Parent(piece.Parent()), m_Pose(GimmickUtil::LocalPose::Of(piece)) {}

bool PiecePlace::Restore() const {
  if (!m_Piece || !m_Parent) return false;
  // The saved pose is local, so the old parent has to be in place before it is applied.
  m_Piece->SetParent(m_Parent, Keep::Local);
  m_Pose.ApplyTo(*m_Piece);
  if (const auto body = Body::Owning(*m_Piece)) body->WakeUp();
  return true;
}

std::vector<std::string> SplitTags(std::string_view list) {
  std::vector<std::string> tags;
  while (!list.empty()) {
    // Without a further comma, find returns npos and the minimum turns that into the rest of the
    // list. "a,,b" gives "a" and "b": the middle entry has length 0, so only its comma is dropped.
    // Spaces are kept.
    const std::size_t length = std::min(list.find(','), list.size());
    if (length > 0) tags.emplace_back(list.substr(0, length));
    list.remove_prefix(std::min(length + 1, list.size()));
  }
  return tags;
}

void RenewContacts(Ref<Collider> collider) {
  if (collider && collider->IsEnabled()) GimmickUtil::RenewContacts(*collider);
}

void RenewContactsBelow(const SceneObject& root) {
  for (const Ref<Collider>& collider : root.GetComponentsInChildren<Collider>()) {
    RenewContacts(collider);
  }
}

void ReturnDotToPool(Ref<SceneObject> dot) {
  const auto pool = ObjectPoolManagerScript::Instance();
  if (pool) pool->ReleaseObject(ObjectPoolManagerScript::ObjKind::DRAW_OBJ, dot);
}

void Discard(Ref<SceneObject> object) {
  if (!object) return;
  // Switched off first, so that leaving the game does not depend on when the destruction takes
  // effect.
  object->SetActive(false);
  object->Destroy();
}

}  // namespace jp::co::vesko::physics

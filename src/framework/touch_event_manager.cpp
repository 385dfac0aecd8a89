/*
 * Turns each frame's touches into start, move and end calls on the node that a finger first hit.
 * Update looks the finger up in touchedNode; a new finger goes through SearchTouchedNode, and a
 * hit is stored under its number. The node then hands the world position to the listeners of that
 * phase.
 */
#include "framework/touch_event_manager.h"

#include <limits>

#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"

void TouchEventNode::AddTouchListener(TouchType phase, Action<Vec2> listener) {
  const auto index = static_cast<std::size_t>(phase);
  // A phase without a list, such as COUNT, is ignored.
  if (index < onTouchDelegate.size()) onTouchDelegate[index].Add(std::move(listener));
}

void TouchEventNode::RemoveTouchListener(TouchType phase, const Action<Vec2>& listener) {
  const auto index = static_cast<std::size_t>(phase);
  if (index < onTouchDelegate.size()) onTouchDelegate[index].Remove(listener);
}

void TouchEventNode::Dispatch(TouchType phase, Vec2 position) {
  // By position, so that a listener removed meanwhile is not called, nor one added.
  const Listeners<Vec2>& listeners = onTouchDelegate[static_cast<std::size_t>(phase)];
  const std::size_t count = listeners.Size();
  for (std::size_t i = 0; i < std::min(count, listeners.Size()); ++i) listeners[i](position);
}

void TouchEventManager::Describe(Fields<TouchEventManager>& fields) {
  fields("camera", &TouchEventManager::viewCamera);
}

Ref<TouchEventNode> TouchEventManager::SearchTouchedNode(Vec2 point) {
  Ref<Collider> collider;
  if (const std::string& layer = Instance()->modalLayer; !layer.empty()) {
    collider = Physics::OverlapPoint(point, Layer(layer));
  } else {
    const auto hits = Physics::RayCast(point, {0, -1}, std::numeric_limits<float>::infinity());
    // Only the first hit counts. If its object has no node, the search does not go on to the next
    // collider.
    if (!hits.empty()) collider = hits.front().collider;
  }
  if (!collider) return {};

  const Ref<Body> body = collider->AttachedBody();
  // A body speaks for its whole object, so the search starts there and not at the child that holds
  // the collider.
  return (body ? body->Object() : collider->Object()).GetComponentInChildren<TouchEventNode>();
}

void TouchEventManager::Update() {
  for (const Touch& touch : Input::Touches()) {
    // The main camera changes with the scene, and this manager may outlive that.
    if (!viewCamera) viewCamera = Camera::Main();
    const Vec2 position = viewCamera->ScreenToWorld(touch.position);

    const auto tracked = touchedNode.find(touch.finger);
    if (tracked == touchedNode.end()) {
      // A finger that went down beside every node stays untracked, so sliding onto one later
      // starts nothing.
      if (touch.phase != Touch::Phase::Began) continue;
      if (const auto node = SearchTouchedNode(position)) {
        touchedNode.emplace(touch.finger, node);
        node->OnTouchStart(position);
      }
      continue;
    }

    // A copy, because the entry is erased before OnTouchEnd is called. An empty node still has its
    // entry erased, which frees the finger's number for the next touch.
    const Ref<TouchEventNode> node = tracked->second;
    if (touch.phase == Touch::Phase::Moved) {
      if (node) node->OnTouchMove(position);
    } else if (touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled) {
      touchedNode.erase(tracked);
      if (node) node->OnTouchEnd(position);
    }
  }
}

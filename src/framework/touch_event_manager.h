// Routes fingers to the objects of a question that react to touch. A finger that goes down on a
// TouchEventNode belongs to it until it lifts, whatever it moves over. Sprite buttons and drawing
// read the first touch by themselves, and the input lock does not reach here.
#pragma once

#include <array>
#include <map>
#include <string>

#include "engine/graphics/camera.h"
#include "framework/singleton_script.h"

// On an object with a collider or a body, or below one. Positions are in the world.
class TouchEventNode : public Component {
 public:
  enum class TouchType { START, MOVE, END, COUNT };

  void AddTouchListener(TouchType phase, Action<Vec2> listener);
  void RemoveTouchListener(TouchType phase, const Action<Vec2>& listener);

  void OnTouchStart(Vec2 position) { Dispatch(TouchType::START, position); }
  void OnTouchMove(Vec2 position) { Dispatch(TouchType::MOVE, position); }
  void OnTouchEnd(Vec2 position) { Dispatch(TouchType::END, position); }

 private:
  void Dispatch(TouchType phase, Vec2 position);

  std::array<Listeners<Vec2>, static_cast<int>(TouchType::COUNT)> onTouchDelegate;
};

// One to a scene. It updates after the gimmicks.
class TouchEventManager : public SingletonScript<TouchEventManager> {
 public:
  // "camera": the main one unless set
  static void Describe(Fields<TouchEventManager>& fields);

  TouchEventManager() { RunLate(Hook::Update); }

  void SetModalLayer(std::string layer) { modalLayer = std::move(layer); }
  void ClearModalLayer() { modalLayer.clear(); }

  // The node of the first collider at the point or straight below it. With a modal layer, of a
  // collider on that layer that holds the point.
  static Ref<TouchEventNode> SearchTouchedNode(Vec2 point);

  std::string modalLayer;
  Ref<Camera> viewCamera;

 private:
  void Update() override;

  std::map<int, Ref<TouchEventNode>> touchedNode;  // by finger
};

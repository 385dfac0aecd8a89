#pragma once

#include <span>
#include <vector>

#include "engine/physics/collider.h"

namespace jp::co::vesko::physics {

// On a dot that has been cut out of its stroke.
class DrawObjectBreakTarget : public Component {
 public:
  void Init(Ref<Body> stroke) { src = stroke; }
  Ref<Body> Src() const { return src; }
  // Puts the dot back in its stroke.
  void OnReset();

 private:
  Ref<Body> src;
};

// Cuts strokes into dots, each a body named "Divided" and tagged "quest_item". A stroke that hits
// it shatters whole; with `isTrigger`, the dots inside its box are also cut out every frame.
class DrawObjectBreakArea : public Component {
 public:
  static void Describe(Fields<DrawObjectBreakArea>& fields);

  // Before it is turned by the object's angle.
  Rect GetRect() const;
  // Cuts one dot out. False when it is in no finished stroke.
  bool BreakDrawObject(Ref<Collider> dot);
  // Makes one piece of these dots of the stroke.
  void Create(Body& stroke, std::span<const Ref<Collider>> dots);
  // Makes one piece of the dots that hang together with the stroke's first dot.
  void DevideDrawObject(Body& stroke);
  // Adds the dot, and every dot of its stroke that it touches, and theirs, to the group.
  void DetectGroup(Collider& dot, std::vector<Ref<Collider>>& group) const;
  void OnReset();
  // Returns the dots it has cut out to the pool.
  void ReleaseDrawObjects();

  bool isTrigger = true;

 private:
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void DiscardPieces();

  std::vector<Ref<DrawObjectBreakTarget>> targetList;
  std::vector<Ref<SceneObject>> generated;
};

}  // namespace jp::co::vesko::physics

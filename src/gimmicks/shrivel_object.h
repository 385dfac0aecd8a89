#pragma once

#include <string>
#include <vector>

#include "framework/animation_node.h"
#include "puzzle/question_gimmick_behaviour.h"

// Shrinks the body at or above it, or else its own object, when a stroke or something with one of
// `validTags` hits it. Its sprite is cyan.
class ShrivelObject : public QuestionGimmickBehaviour {
 public:
  static constexpr Color DefaultColor = Color::FromBytes(0, 229, 255);

  static void Describe(Fields<ShrivelObject>& fields);

  // Adds one to every object with the tag.
  static std::vector<Ref<ShrivelObject>> InitAll(std::string_view tag);

  bool IsShriveled() const { return mIsShriveled; }
  void Shrivel();
  void Reset();

  Vec2 shriveledScale{0.2f, 0.2f};
  float lifeTime = 0.1f;  // seconds
  std::vector<std::string> validTags;

 private:
  static constexpr int IDLE = -1;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnReset() override { Reset(); }
  void OnCollisionEnter(const Collision& collision) override;

  bool mIsShriveled = false;
  Vec2 mInitialScale;
  Ref<AnimationNode> mAnimation;  // on the object that shrinks
  int counter = IDLE;             // frames until it starts to
};

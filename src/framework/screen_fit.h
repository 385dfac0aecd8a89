// Small components that adapt a scene to the screen and to the way it was entered.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "framework/held_asset.h"

// The largest centred viewport with the proportions of `size`, in shares of `screen`.
Rect FittedViewport(Vec2 size, Vec2 screen);

// Letterboxes its camera to 1136 x 640 on a wide screen, and to 960 x 640 on any other.
class CameraScript : public Component {
  void Start() override;
};

// Letterboxes its camera to "preferrdSize" when the screen is wider than "screenSize".
class AspectProtector : public Component {
 public:
  static void Describe(Fields<AspectProtector>& fields);

 private:
  void OnCreate() override;

  Vec2 screenSize{1136, 640};
  Vec2 preferrdSize{1136, 640};
};

// Keeps its object hidden unless the screen has a notch.
class EnableOnIPhoneX : public Component {
  void OnEnable() override;
};

// In the main scene: switches the screen switcher on again after the user-stage mode.
class SceneLoadCheckerScript : public Component {
  void Start() override;
};

// Gives its sprite button other pictures while the build is under the store's review.
class UserZindoButtonReviewModeChecker : public Component {
  void Start() override;

  std::optional<HeldAsset> defaultAsset;
  std::optional<HeldAsset> downAsset;
};

// Fills its object's mesh with the triangle between three objects. Their world positions become the
// mesh's own coordinates.
class CreateTriangleMeshScript : public Component {
 public:
  // "vertices", "order", "color"
  static void Describe(Fields<CreateTriangleMeshScript>& fields);

 private:
  void Start() override;

  std::vector<Ref<SceneObject>> m_Vertices;
  int m_SortingOrder = 0;
  Color m_Color;
};

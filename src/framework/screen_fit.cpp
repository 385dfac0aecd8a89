/*
 * Shrinks a camera's viewport to wanted proportions and runs a few small components that adjust
 * their object as it starts or is enabled. The two camera components share one path: each picks a
 * size, and FittedViewport turns it into a centred rectangle in shares of the screen. The others
 * hide an object, call the layer manager, swap a button's sprites or build a mesh. Nothing here
 * runs every frame, so these components do not follow a later change of screen size.
 */
#include "framework/screen_fit.h"

#include "engine/graphics/camera.h"
#include "engine/scene/fields.h"
#include "framework/button_script.h"
#include "framework/layer_manager_script.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/system_assets.h"

namespace {

void FitViewport(Camera& camera, Vec2 size) {
  camera.SetViewport(FittedViewport(size, Screen::Size()));
}

}  // namespace

Rect FittedViewport(Vec2 size, Vec2 screen) {
  // Both ratios are height over width, so the larger one is the taller shape. A size of 960 x 640
  // on a screen of 1136 x 640 gives 0.667 against 0.563: the full height is kept and the width
  // share is 0.563 / 0.667 = 0.845, which is 960 of the 1136 pixels.
  const float wanted = size.y / size.x;
  const float actual = screen.y / screen.x;
  const Vec2 share = wanted > actual ? Vec2(actual / wanted, 1) : Vec2(1, wanted / actual);
  return Rect::Around({0.5f, 0.5f}, share);
}

void CameraScript::Start() {
  FitViewport(*GetComponent<Camera>(), Vec2(UtilityManagerScript::IsiPhone5() ? 1136 : 960, 640));
}

void AspectProtector::Describe(Fields<AspectProtector>& fields) {
  fields("screenSize", &AspectProtector::screenSize);
  fields("preferrdSize", &AspectProtector::preferrdSize);
}

void AspectProtector::OnCreate() {
  // This ratio is width over height, the inverse of the one in FittedViewport. With the default of
  // 1136 / 640 = 1.775, a screen of exactly that shape keeps its viewport, because only a strictly
  // wider one is fitted.
  if (Screen::Size().x / Screen::Size().y > screenSize.x / screenSize.y) {
    FitViewport(*GetComponent<Camera>(), preferrdSize);
  }
}

void EnableOnIPhoneX::OnEnable() {
  if (!UtilityManagerScript::IsLongVerticalIPhone()) Object().SetActive(false);
}

void SceneLoadCheckerScript::Start() { LayerManagerScript::Instance()->EnableLayerManager(); }

void UserZindoButtonReviewModeChecker::Start() {
  if (!GameData::State().IsReviewMode) return;
  defaultAsset.emplace(SystemAssetsEnum::Sprite::Zindo_Official_Review_posi);
  downAsset.emplace(SystemAssetsEnum::Sprite::Zindo_Official_Review_nega);
  GetComponent<ButtonScript>()->ChangeDefaultSprite(defaultAsset->GetSprite(),
                                                    downAsset->GetSprite());
}

void CreateTriangleMeshScript::Describe(Fields<CreateTriangleMeshScript>& fields) {
  fields("vertices", &CreateTriangleMeshScript::m_Vertices);
  fields("order", &CreateTriangleMeshScript::m_SortingOrder);
  fields("color", &CreateTriangleMeshScript::m_Color);
}

void CreateTriangleMeshScript::Start() {
  // Throws if fewer than three vertices are listed and ignores those after the third. Positions
  // are read once, so moving the objects later does not reshape the mesh.
  const auto corner = [this](int index, Vec2 uv) {
    return Vertex{.position = m_Vertices.at(index)->Position().XY(), .uv = uv, .color = m_Color};
  };
  const Vertex corners[] = {corner(0, {1, 1}), corner(1, {0, 0}), corner(2, {0, 1})};
  const auto mesh = Object().GetOrAddComponent<MeshRenderer>();
  mesh->SetMesh(corners, {0, 1, 2});
  mesh->SetSortingOrder(m_SortingOrder);
}

/*
 * Spawns objects from JSON, captures the frame the camera sees and compares pixels, painted areas
 * or draw lists with values worked out by hand. The fixture fixes a 200 by 200 screen that shows
 * 10 by 10 units, so a unit is 20 pixels and the origin lies in the middle. World and screen
 * coordinates grow upwards while rows of a captured picture run downwards, so reading a pixel
 * means flipping y. PaintScene yields the draw list behind a frame, which some tests use to count
 * batches and textures or to compare two frames. State built up by one step of a test usually
 * carries over into the next.
 */
#include <gmock/gmock.h>

#include <functional>

#include "engine/graphics/artwork.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/capture.h"
#include "engine/graphics/frame.h"
#include "engine/graphics/renderer.h"
#include "support/engine_fixture.h"

inline namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of Pixel.
// The unary plus promotes each channel to int; a channel of character type would otherwise print
// as a character.
void PrintTo(const Pixel& p, std::ostream* out) {
  *out << +p.r << ',' << +p.g << ',' << +p.b << ',' << +p.a;
}

}  // namespace engine

namespace {

constexpr Pixel BLACK{0, 0, 0, 255};
constexpr Pixel WHITE{255, 255, 255, 255};
constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel GREEN{0, 255, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};

// Red above green on the left, and blue on the right; one unit square.
constexpr std::string_view FLAG = R"svg(<svg viewBox="0 0 64 64">
  <rect width="64" height="64" fill="#00f"/><rect width="32" height="64" fill="#0f0"/>
  <rect width="32" height="32" fill="#f00"/></svg>)svg";

// The screen is 200 pixels and 10 units square.
class DrawingTest : public EngineTest {
 protected:
  DrawingTest() {
    // The size comes before the camera, and the numbers in Seen and in most expectations depend on
    // it.
    Screen::SetSize({200, 200});
    m_Assets.Write("flag.svg", FLAG);
    m_Camera = Spawn(R"({"tag": "MainCamera", "Camera": {}})")->GetComponent<Camera>();
  }

  // Maps a world point to the pixel that shows it. For {-3, 3} the screen position is (40, 160),
  // which is column 40 and row 199 - 160 = 39 of the picture. Each call captures a new frame, so
  // it sees changes made just before without a Step. Points must lie on the screen: x = 5 would
  // already give column 200.
  Pixel Seen(Vec2 point) const {
    const Vec2 pixel = m_Camera->WorldToScreen(point);
    return CaptureScreen().At(pixel.x, 199 - static_cast<int>(pixel.y));
  }

  // In square units, of white on black.
  static float PaintedArea(const Picture& picture) {
    double sum = 0;
    // Red alone serves as coverage, which holds for white or grey on black. A half covered pixel
    // adds about 0.5.
    for (const Pixel pixel : picture.Pixels()) sum += pixel.r / 255.0;
    // The screen is 10 * 10 = 100 square units, so the result does not depend on the resolution:
    // 400 white pixels out of 40000 make 1 square unit.
    return sum * 100 / picture.Pixels().size();
  }

  Ref<Camera> m_Camera;
};

TEST_F(DrawingTest, OrderThenDepthThenHierarchyDecideWhatIsInFront) {
  const auto back = Spawn(R"({"picture": {"box": [2, 2], "color": "#ff0000"}})");
  const auto front = Spawn(R"({"picture": {"circle": 1, "color": "#00ff00"}})");
  // Both have the same order and depth here, so the one spawned later is in front.
  EXPECT_EQ(Seen({}), GREEN);
  // A smaller z is nearer to the viewer and outweighs the hierarchy.
  back->SetPosition({0, 0, -1});
  EXPECT_EQ(Seen({}), RED);
  // Sorting order outweighs depth: the circle still lies behind the box in z.
  front->GetComponent<Renderer>()->SetSortingOrder(1);
  EXPECT_EQ(Seen({}), GREEN);
  front->GetComponent<Renderer>()->SetEnabled(false);
  EXPECT_EQ(Seen({}), RED);
  back->SetActive(false);
  EXPECT_EQ(Seen({}), BLACK);
}

TEST_F(DrawingTest, ColoursMultiplyAndAreClampedOnlyWhenDrawn) {
  const auto renderer = Spawn(R"({"picture": {"box": [2, 2]}})")->GetComponent<Renderer>();
  renderer->SetColor({4, 2, -1, 0.5f});
  renderer->SetMaterialColor({1, 0.25f, 1, 1});
  // Red is 4 * 1, clamped to 1, green 2 * 0.25 = 0.5 and blue -1, clamped to 0. Half opacity over
  // black then gives 128, 64 and 0. Clamping before the multiplication would turn green into 1 *
  // 0.25 and show 32 instead of 64.
  EXPECT_EQ(Seen({}), (Pixel{128, 64, 0, 255}));
  EXPECT_EQ(renderer->GetColor().r, 4);
}

// Each shape is drawn alone in white, and its summed coverage is compared with the area known from
// geometry. Shapes that are too big, too small, doubled or filled wrongly all show up as a wrong
// sum.
TEST_F(DrawingTest, EveryKindCoversItsTrueAreaWithSmoothEdgesAtAnyResolution) {
  m_Assets.Write("white.png", Picture(3, 3, Color::White()).EncodePng());
  // 64 SVG units make one world unit, so this image is 2 by 1; the case that scales it by 2 both
  // ways expects 4 * 2 = 8.
  m_Assets.Write("white.svg",
                 R"(<svg width="128" height="64"><path d="M0 0H128V64H0z" fill="#fff"/></svg>)");
  // Areas that need a word: the polygon is concave, and filling its hull would give 4.5 instead of
  // 3. The line has round ends, two half discs of radius 0.5. The box of 4 by 0.02 is thinner than
  // a pixel at the lower resolution, so it must fade rather than vanish. The rounded sprite
  // stretched to 6 by 2 keeps corners of radius 1 around a 4 by 2 middle, 8 + PI, where plain
  // stretching would make an ellipse of 3 * PI; at 5 by 1 the radius shrinks to 0.5.
  const std::pair<std::string_view, float> CASES[] = {
      {R"({"picture": {"box": [4, 2]}})", 8},
      {R"({"picture": {"box": [4, 0.02]}})", 0.08f},
      {R"({"picture": {"circle": 1}, "scale": [-3, 1]})", 3 * PI},
      {R"({"picture": {"polygon": [[0, 0], [3, 0], [1, 1], [0, 3]]}})", 3},
      {R"({"picture": {"line": [[-2, 0], [2, 0]], "width": 1}})", 4 + PI / 4},
      {R"({"picture": {"parts": [{"box": [2, 2]}, {"box": [2, 2], "at": [2, 0]}]}})", 8},
      {R"({"picture": {"circle": 3, "style": "outline"}})", PI * (9 - 2.95f * 2.95f)},
      {R"({"SpriteRenderer": {"sprite": {"box": [2, 2], "round": 1}, "size": [6, 2]}})", 8 + PI},
      {R"({"SpriteRenderer": {"sprite": {"box": [2, 2], "round": 1}, "size": [5, 1]}})",
       4 + PI / 4},
      {R"({"SpriteRenderer": {"sprite": "white.svg"}, "scale": [2, 2]})", 8},
      {R"({"SpriteRenderer": {"sprite": {"image": "white.png", "size": [3, 2]}}})", 6},
      {R"({"MeshRenderer": {"vertices": [[0, 0], [3, 0], [3, 2], [0, 2]]}})", 6},
      {R"({"LineRenderer": {"points": [[0, 0], [3, 0], [3, 0], [3, 2]], "width": 0.4, "local": true}})",
       2},
  };
  for (const auto& [json, area] : CASES) {
    const auto object = Spawn(json);
    // The tilt keeps straight edges off the pixel grid, so that they must show intermediate greys.
    object->SetAngle(17);
    // These are 13 and 50 pixels for a unit.
    for (const int side : {130, 500}) {
      const Picture picture = CaptureScreen(side, side);
      EXPECT_NEAR(PaintedArea(picture), area, area * 0.03f) << json << " at " << side;
      std::set<int> greys;
      for (const Pixel pixel : picture.Pixels()) greys.insert(pixel.r);
      // Hard edges would leave only black and white, two values.
      EXPECT_GT(greys.size(), 16u) << json << " at " << side;
    }
    // The next case must not add to this one's area.
    object->SetActive(false);
  }
}

// The clear pixels around the dot are black in colour. Turning the image by 30 degrees makes the
// drawing sample between them and the white dot; if their colour counted without regard to their
// alpha, grey would show against the white background.
TEST_F(DrawingTest, ClearPartsOfAnImageLeaveNoDarkFringe) {
  m_Camera->SetBackground(Color::White());
  Picture image(4, 4);  // clear black
  image.At(1, 1) = WHITE;
  const auto object = Spawn(R"({"angle": 30, "SpriteRenderer": {}})");
  object->GetComponent<SpriteRenderer>()->SetSprite(Sprite::FromPicture(image, "dot", 1));
  EXPECT_TRUE(CaptureScreen() == Picture(200, 200, Color::White()));
}

TEST_F(DrawingTest, SpritesStandUprightOnTheirPivotAndFlipAboutIt) {
  const auto renderer = Spawn(R"({"position": [1, 0], "SpriteRenderer":
      {"sprite": {"image": "flag.svg", "size": [2, 4], "pivot": [0, 0]}}})")
                            ->GetComponent<SpriteRenderer>();
  // With the pivot in the lower left corner the sprite extends right and up from its position,
  // from x = 1 to 3 and y = 0 to 4. Its left half ends at x = 2 and its red part starts at y = 2.
  EXPECT_EQ(renderer->Bounds(), (Rect{{1, 0}, {3, 4}}));
  EXPECT_EQ(Seen({1.5f, 3}), RED);
  EXPECT_EQ(Seen({1.5f, 1}), GREEN);
  renderer->SetFlip(true, false);
  // The flip mirrors about the pivot at x = 1, so the blue half now covers -1 to 0, while the
  // object has not moved.
  EXPECT_EQ(renderer->Bounds(), (Rect{{-1, 0}, {1, 4}}));
  EXPECT_EQ(Seen({-0.5f, 1}), BLUE);

  EXPECT_TRUE(renderer->IsVisible());
  // The top edge is now at -9.5 + 4 = -5.5, below the view, which ends at -5.
  renderer->Object().SetPosition({0, -9.5f});
  EXPECT_FALSE(renderer->IsVisible());
}

TEST_F(DrawingTest, GradientsRunAcrossTheShapeTheyPaint) {
  // The gradient's x2 of 1 means the full width of the shape, not one SVG unit. The image is 640 /
  // 64 = 10 units wide and fills the screen, so the middle must be half grey; read as a single SVG
  // unit, the ramp would leave the middle white.
  m_Assets.Write("fade.svg", R"svg(<svg viewBox="0 0 640 640"><defs><linearGradient id="g" x2="1">
    <stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient></defs>
    <rect width="640" height="640" fill="url(#g)"/></svg>)svg");
  Spawn(R"({"SpriteRenderer": {"sprite": "fade.svg"}})");
  EXPECT_NEAR(Seen({}).r, 128, 4);
}

TEST_F(DrawingTest, AMeshRepeatsAndScrollsItsSprite) {
  const auto mesh = Spawn(R"({"MeshRenderer": {"sprite": "flag.svg",
      "vertices": [[-4, 0], [4, 0], [4, 4], [-4, 4]], "uvs": [[0, 0], [2, 0], [2, 1], [0, 1]]}})")
                        ->GetComponent<MeshRenderer>();
  // The mesh is 8 units wide with u from 0 to 2, so the flag repeats every 4 units. At x = -3 u is
  // 0.25, in the left half, and at x = -1 it is 0.75, in the blue half. Just right of the middle u
  // passes 1 and the left half starts again.
  EXPECT_THAT((std::array{Seen({-3, 3}), Seen({-1, 3}), Seen({0.01f, 1}), Seen({3, 1})}),
              testing::ElementsAre(RED, BLUE, GREEN, BLUE));
  // Only the fraction of the offset matters, and negative u wraps too: 0.25 - 7.5 = -7.25 lands on
  // 0.75, which is blue, and 1.75 - 7.5 = -5.75 on 0.25, the left half.
  mesh->SetTextureOffset({-7.5f, 0});
  EXPECT_EQ(Seen({-3, 3}), BLUE);
  EXPECT_EQ(Seen({3, 1}), GREEN);
}

TEST_F(DrawingTest, AStrokeOfJoinedDotsIsOneEvenLineInOneCall) {
  const auto stroke = Spawn("{}");
  // The dots are 0.45 across and 0.4 apart, so neighbours overlap. Drawn one by one at half
  // opacity, the overlaps would be brighter than the rest.
  for (int i = 0; i <= 20; ++i) {
    Spawn(R"({"scale": [0.45, 0.45, 0], "SpriteRenderer":
        {"sprite": {"circle": 0.5}, "joined": true, "color": [1, 1, 1, 0.5]}})",
          stroke)
        ->SetPosition({-4 + 0.4f * i, 0});
  }
  EXPECT_EQ(PaintScene(200, 200).passes.front().batches.size(), 1u);
  const Picture picture = CaptureScreen(600, 600);
  // A bar 8 long and 0.45 high plus its two half discs, halved for the opacity: about 1.88.
  EXPECT_NEAR(PaintedArea(picture), (8 * 0.45f + PI * 0.225f * 0.225f) / 2, 0.02f);
  // At 60 pixels for a unit these rows hold the whole height of the stroke with its soft edges,
  // and the columns stay between the centres of the end dots at 60 and 540. Every row must be even
  // along its length, so both beads and scalloped edges would fail.
  for (int y = 280; y < 320; ++y) {
    for (int x = 70; x < 530; ++x) ASSERT_NEAR(picture.At(x, y).r, picture.At(70, y).r, 1);
  }

  // Child 10 is the dot at -4 + 0.4 * 10 = 0. Its neighbours reach only to 0.175 from the middle.
  stroke->Child(10)->SetActive(false);
  EXPECT_EQ(Seen({}), BLACK) << "a gap is not bridged";
}

TEST_F(DrawingTest, MasksShowRenderersInsideOrOutsideThem) {
  const auto mask = Spawn(R"({"SpriteMask": {"sprite": {"circle": 2}}})");
  Spawn(
      R"({"SpriteRenderer": {"sprite": {"box": [8, 8]}, "color": "#ff0000", "masking": "inside"}})");
  Spawn(
      R"({"SpriteRenderer": {"sprite": {"box": [8, 1]}, "color": "#00ff00", "masking": "outside"}})");
  Spawn(R"({"picture": {"box": [1, 8], "color": "#0000ff"}})");
  // The circle hides the green bar at {1, 0} and the red box at {3, 0}. The point {1.8, 1.8} is
  // within the square around the circle but 2.55 from its centre, and above the green bar, so it
  // stays black. The blue bar takes no part in masking and shows in both places.
  EXPECT_THAT((std::array{Seen({1, 0}), Seen({3, 0}), Seen({1.8f, 1.8f}), Seen({0, 3}), Seen({})}),
              testing::ElementsAre(RED, GREEN, BLACK, BLUE, BLUE));
  // Without an active mask every place counts as outside, so the green bar shows here too.
  mask->SetActive(false);
  EXPECT_EQ(Seen({1, 0}), GREEN);
}

TEST_F(DrawingTest, CamerasDrawTheirOwnLayersInTheirOwnViewportsByDepth) {
  // This leaves the main camera without the UI layer; otherwise the 9 by 9 box would cover its
  // blue background.
  m_Camera->SetCullingMask(Layer());
  m_Camera->SetBackground(Color{0, 0, 1});
  Spawn(
      R"({"layer": "UI", "position": [100, 0], "picture": {"box": [50, 1], "color": "#ff0000"}})");
  Spawn(R"({"layer": "UI", "picture": {"box": [9, 9]}})");
  // The viewport is the upper right quarter of the screen, 100 pixels square. It shows 4 units of
  // height, so a unit is 25 pixels there.
  const auto inset = Spawn(R"({"position": [100, 0], "Camera": {"viewport": [0.5, 0.5, 1, 1],
      "halfHeight": 2, "layers": ["UI"], "depth": 1}})")
                         ->GetComponent<Camera>();
  // {2.5, 2.5} is pixel (150, 150), the middle of the inset and of the red box. {2.5, 4} is 30
  // pixels higher, or 1.2 units in the inset, beyond the box's half unit.
  EXPECT_THAT((std::array{Seen({2.5f, 2.5f}), Seen({-1, 2.5f}), Seen({2.5f, 4})}),
              testing::ElementsAre(RED, BLUE, BLUE));
  // This is the lower right corner of the viewport, 50 pixels or 2 units from its middle each way.
  EXPECT_EQ(inset->ScreenToWorld({200, 100}), Vec2(102, -2));
  EXPECT_EQ(Camera::Main(), m_Camera);

  // The inset is now drawn first, and the main camera paints over it.
  inset->SetDepth(-1);
  EXPECT_EQ(Seen({2.5f, 2.5f}), BLUE);
  inset->Object().SetAngle(40);
  EXPECT_LT(Distance(inset->ScreenToWorld(inset->WorldToScreen({101, 1})), {101, 1}), 1e-3f);
}

TEST_F(DrawingTest, AFrameOfOtherProportionsIsLetterboxed) {
  Spawn(R"({"picture": {"box": [99, 99]}})");
  // The screen is square, so a frame of 300 by 100 holds it as 100 by 100 in columns 100 to 199.
  // The bars stay black even though the box is far larger than the view.
  const Picture picture = CaptureScreen(300, 100);
  EXPECT_THAT(
      (std::array{picture.At(99, 0), picture.At(100, 0), picture.At(199, 99), picture.At(200, 99)}),
      testing::ElementsAre(BLACK, WHITE, WHITE, BLACK));
}

// Paints the part of the screen's left half that is in its bottom half.
class CornerPanel : public Renderer {
 public:
  explicit CornerPanel(Space space) : m_Space(space) {}

  Space DrawSpace() const override { return m_Space; }
  void Paint(Painter& painter) const override {
    painter.PushClip({{0, 0}, {100, 200}});
    // Clips narrow each other: both together leave 0 to 100 each way. If the second replaced the
    // first, the whole bottom half would be painted.
    painter.PushClip({{0, 0}, {200, 100}});
    painter.FillRect({{0, 0}, {200, 200}}, Tint());
  }

 private:
  Space m_Space;
};

TEST_F(DrawingTest, ScreenRenderersSortAmongSpritesAndOverlaysAboveThem) {
  Spawn(R"({"picture": {"box": [4, 4], "color": "#ff0000", "order": 1}})");
  // The object's position must not shift the panel, which paints in screen pixels. The red box has
  // the higher order and covers the panel where they meet.
  Spawn(R"({"position": [7, 7]})")->AddComponent<CornerPanel>(Renderer::Space::Screen);
  EXPECT_THAT((std::array{Seen({-1, -1}), Seen({-4, -4}), Seen({4, -4}), Seen({-4, 4})}),
              testing::ElementsAre(RED, WHITE, BLACK, BLACK));
  // The overlay covers the red box although its own sorting order was never raised.
  Spawn("{}")->AddComponent<CornerPanel>(Renderer::Space::Overlay)->SetColor({0, 1, 0});
  EXPECT_EQ(Seen({-1, -1}), GREEN);
}

TEST_F(DrawingTest, TextIsPaintedWithinTheBoundsItReportsAtOnce) {
  const auto text = Spawn(R"({"position": [-4, 1], "TextRenderer":
      {"text": ".", "size": 1, "anchor": [0, 1]}})")
                        ->GetComponent<TextRenderer>();
  EXPECT_LT(text->Bounds().Size().x, 0.5f);
  text->SetText("重力\n逆さまに");
  // No Step lies between the new text and this check. The longer line has four full-width
  // characters of size 1, hence 4 units of width, and the two lines take 2.6 units down from the
  // anchor at the top left.
  EXPECT_LT(Distance(text->Bounds().min, {-4, -1.6f}) + Distance(text->Bounds().max, {0, 1}),
            1e-3f);

  const Picture picture = CaptureScreen();
  std::vector<Vec2> inked;
  // Pixels are stored row by row from the top, so i = 201 is column 1 of row 1, screen y 198. The
  // threshold leaves out the faintest edges.
  for (int i = 0; i < 200 * 200; ++i) {
    if (picture.Pixels()[i].r > 64)
      inked.push_back(m_Camera->ScreenToWorld(Vec2(i % 200, 199 - i / 200)));
  }
  EXPECT_LT(Distance(BoundsOf(inked).min, text->Bounds().min), 0.35f);
  EXPECT_LT(Distance(BoundsOf(inked).max, text->Bounds().max), 0.35f);
}

TEST_F(DrawingTest, TexturesAreMadeOnlyWhenLookedAtAndStayWithinTheirBound) {
  const auto object = Spawn(R"({"picture": {"circle": 0.5}})");
  // Frames are stepped but not captured, so no raster may have been made.
  Step(3);
  EXPECT_EQ(Artwork::CachedBytes(), 0u);

  std::set<Texture> textures;
  for (int frame = 0; frame < 100; ++frame) {
    // The scale grows from 2 to 3.98 in a hundred steps. Few distinct textures mean that a raster
    // serves a range of sizes instead of being made anew for each frame.
    object->SetLocalScale({2 + frame * 0.02f, 2 + frame * 0.02f});
    textures.insert(PaintScene(200, 200).passes.front().batches.front().texture);
  }
  EXPECT_LE(textures.size(), 6u);

  const Picture large(2048, 2048);
  // Runs until the rasters asked for add up to more than the bound.
  for (std::size_t made = 0; made <= Artwork::CACHE_BYTES; made += large.Pixels().size_bytes()) {
    Artwork::FromPicture(large)->RasterFor({2048, 2048});
  }
  EXPECT_LE(Artwork::CachedBytes(), Artwork::CACHE_BYTES);
}

TEST_F(DrawingTest, DegenerateThingsDrawNothingAndBreakNothing) {
  const auto root = Spawn(R"({"children": [
      {"picture": {"circle": 0.5, "style": "dashed"}}, {"picture": {"box": [0, 1]}},
      {"picture": {"polygon": [[0, 0], [0, 0], [0, 0]]}}, {"SpriteRenderer": {}},
      {"SpriteRenderer": {"sprite": "flag.svg", "size": [-1, -1]}}, {"TextRenderer": {"text": "a"}},
      {"LineRenderer": {"points": [[1, 1], [1, 1]]}},
      {"MeshRenderer": {"sprite": "flag.svg", "vertices": [[0, 0], [1, 0], [0, 1]]}}]})");
  // The children inherit the root's scale, so bounds and matrices collapse, overflow or turn into
  // NaN. Even one stray pixel would make the sum differ from zero.
  for (const float scale : {0.0f, 1e-30f, 1e30f, INFINITY, NAN}) {
    root->SetLocalScale({scale, scale});
    EXPECT_EQ(PaintedArea(CaptureScreen()), 0) << scale;
  }

  // Index 2 names a third vertex where there are two. The mesh must be reported as one error and
  // not read past its vertices.
  Spawn(R"({"MeshRenderer": {"vertices": [[0, 0], [1, 0]], "triangles": [0, 1, 2]}})");
  CaptureScreen();
  m_ExpectedErrors = 1;
}

// A window that keeps its last frame paints only the changed areas again, so outside them the two
// lists must paint alike, and the areas must hold the change and little more.
TEST_F(DrawingTest, OnlyTheAreasWhereTheDrawingChangedArePaintedAgain) {
  const auto left = Spawn(R"({"picture": {"box": [1, 1]}})");
  const auto right = Spawn(R"({"picture": {"circle": 0.5}})");
  const auto masked = Spawn(
      R"({"SpriteRenderer": {"sprite": {"box": [2, 2]}, "color": "#ff0000", "masking": "inside"}})");
  const auto mask = Spawn(R"({"SpriteMask": {"sprite": {"circle": 0.5}}})");
  left->SetPosition({-3, -3, 0});
  right->SetPosition({3, 3, 0});
  masked->SetPosition({-3, 3, 0});
  mask->SetPosition({-3, 3, 0});
  // Pixels from the top left: a unit is 20 of them, and the screen's middle is at 100, 100.
  const auto pixels = [](float x0, float y0, float x1, float y1) {
    // World y points up and picture y down, so the upper world edge becomes the smaller y:
    // pixels(-3.5f, -3.5f, -2, -2.5f) spans x 30 to 60 and y 150 to 170.
    return Rect{{100 + x0 * 20, 100 - y1 * 20}, {100 + x1 * 20, 100 - y0 * 20}};
  };
  // The changes build on each other, so their order matters, and each one belongs to the entry of
  // the same index in expected.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"a box moves",
       [&] {
         // The area to repaint joins the old place, -3.5 to -2.5, with the new one, -3 to -2.
         left->SetPosition({-2.5f, -3, 0});
       }},
      {"two things far apart",
       [&] {
         left->SetPosition({-3, -3.5f, 0});
         right->GetComponent<Renderer>()->SetColor({0, 1, 0});
       }},
      {"a thing appears behind the rest",
       [&] {
         // The new box enters the draw list ahead of the others, which must not make them count as
         // changed.
         Spawn(R"({"picture": {"box": [1, 1]}})")->GetComponent<Renderer>()->SetSortingOrder(-1);
       }},
      {"a mask moves",
       [&] {
         // The masked box stays where it is; only the places the mask covered before or covers now
         // can differ.
         mask->SetPosition({-2.5f, 3, 0});
       }},
  };
  const std::vector<std::vector<Rect>> expected = {
      {},
      {pixels(-3.5f, -3.5f, -2, -2.5f)},
      {pixels(-3.5f, -4, -2, -2.5f), pixels(2.5f, 2.5f, 3.5f, 3.5f)},
      {pixels(-0.5f, -0.5f, 0.5f, 0.5f)},
      {pixels(-3.5f, 2.5f, -2, 3.5f)},
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const DrawList before = PaintScene(200, 200);
    changes[i].second();
    const DrawList after = PaintScene(200, 200);
    const std::vector<Rect> areas = ChangedAreas(before, after);
    // The loop below indexes expected by the same k, so a different count has to stop the test.
    ASSERT_EQ(areas.size(), expected[i].size()) << changes[i].first;
    for (std::size_t k = 0; k < areas.size(); ++k) {
      // Each holds the change, with at most a pixel and a half to spare on each side.
      const Rect& area = areas[k];
      const Rect& change = expected[i][k];
      EXPECT_TRUE(area.Contains(change.min) && area.Contains(change.max)) << changes[i].first;
      EXPECT_TRUE(change.Grown(2.5f).Contains(area.min) && change.Grown(2.5f).Contains(area.max))
          << changes[i].first;
    }
    const Picture old = Rasterize(before);
    const Picture now = Rasterize(after);
    int differ = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        // A pixel belongs to an area when its centre does.
        const Vec2 centre(x + 0.5f, y + 0.5f);
        const bool inside =
            std::ranges::any_of(areas, [&](const Rect& a) { return a.Contains(centre); });
        // Counts pixels that changed although no area covers them; a window keeping its last frame
        // would show them stale.
        differ += !inside && old.At(x, y) != now.At(x, y);
      }
    }
    EXPECT_EQ(differ, 0) << changes[i].first;
  }

  const DrawList list = PaintScene(200, 200);
  EXPECT_THAT(ChangedAreas(list, PaintScene(100, 200)), testing::ElementsAre(Rect{{}, {100, 200}}))
      << "a frame of another size is painted whole";
  // A plain box after the masked one changes the sequence of passes, so the lists can't be matched
  // piece by piece.
  Spawn(R"({"picture": {"box": [1, 1]}})");
  EXPECT_THAT(ChangedAreas(list, PaintScene(200, 200)), testing::ElementsAre(Rect{{}, {200, 200}}))
      << "so is one with another order of masked and plain passes";
}

}  // namespace

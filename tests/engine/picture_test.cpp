/*
 * Checks that pictures come back from PNG and JPEG, that broken images and sprite sheets are
 * reported as data errors, and that sheets keep the order and identity of their sprites. The bad
 * files are written to the assets folder first and then loaded by name, as the engine would load
 * them.
 */
#include "engine/graphics/picture.h"

#include <gmock/gmock.h>

#include <future>

#include "engine/base/error.h"
#include "engine/graphics/sprite.h"
#include "support/engine_fixture.h"

namespace {

using PictureTest = EngineTest;

Picture Sample() {
  Picture picture(33, 17, {1, 0.5f, 0});
  // One odd pixel in the corner shows up swapped axes or channels, which an even fill would hide.
  picture.At(32, 0) = {1, 2, 3, 4};
  return picture;
}

TEST_F(PictureTest, SurvivesEncodingOnWorkerThreads) {
  const Picture picture = Sample();
  // The workers get a pointer to the picture, so it has to outlive both futures.
  auto png = std::async(std::launch::async, &Picture::EncodePng, &picture);
  auto jpeg = std::async(std::launch::async, &Picture::EncodeJpeg, &picture, 90);
  EXPECT_TRUE(Picture::Decode(png.get(), "png") == picture);

  const std::string lossy = jpeg.get();
  // JPEG loses detail, so the check looks far from the odd pixel and allows 3 either way. Half of
  // 255 rounds to 128.
  EXPECT_NEAR(Picture::Decode(lossy, "jpeg").At(3, 12).g, 128, 3);
  // At two pixels a unit, 33 by 17 pixels become 16.5 by 8.5.
  EXPECT_EQ(Sprite::Decode(lossy, "jpeg", 2)->Bounds().Size(), Vec2(16.5f, 8.5f));
}

TEST_F(PictureTest, AMalformedImageIsAnErrorThatNamesTheFileAndTheFault) {
  const std::string png = Sample().EncodePng();
  std::string huge_png = png;
  // The width is big-endian in bytes 16 to 19, so this adds 65536 and makes it 65569.
  huge_png[17] = 1;  // in the width
  std::string huge_jpeg = Sample().EncodeJpeg();
  // The height follows the marker, two bytes of length and one of precision. Its high byte 0x7f
  // turns 17 into 32529.
  huge_jpeg[huge_jpeg.find("\xff\xc0") + 5] = '\x7f';  // in the height

  // Each row holds the name to load, the contents to write and a part of the expected message.
  const std::array<std::string, 3> CASES[] = {
      {"empty.png", "", "not a PNG"},
      {"cut.png", png.substr(0, 60), ""},
      {"huge.png", huge_png, "too large"},
      {"huge.jpg", huge_jpeg, "too large"},
      {"cut.jpg", huge_jpeg.substr(0, 30), "not a PNG or JPEG"},
      {"open.svg", "<svg viewBox='0 0 8 8'>\n<g>\n</svg>", "line 3"},
      {"sizeless.svg", "<svg/>", "pixels a side"},
      {"huge.svg", "<svg width='1e9' height='8'/>", "pixels a side"},
      {"text.svg", "<svg viewBox='0 0 8 8'><g><text>a</text></g></svg>", "<text>"},
      {"old.json#a", R"({"format": 0, "sprites": {}})", "format"},
      {"none.json#a", R"({"format": 1, "sprites": {}})", "no sprite \"a\""},
      {"loop.json#a", R"({"format": 1, "sprites": {"a": "loop.json#a"}})", "not a file"},
      {"typo.json#a", R"({"format": 1, "sprites": {"a": {"circle": 1, "style": "x"}}})", "style"},
  };
  for (const auto& bad : CASES) {
    // Without a '#', find gives npos and the whole name is the file.
    const std::string file = bad[0].substr(0, bad[0].find('#'));
    m_Assets.Write(file, bad[1]);
    EXPECT_THAT([&] { Assets::Load<Sprite>(bad[0]); },
                testing::ThrowsMessage<DataError>(
                    AllOf(testing::HasSubstr(file), testing::HasSubstr(bad[2]))));
  }
}

TEST_F(PictureTest, AnSvgFromOutsideIsRefused) {
  // A line a billion units long with dashes of one unit would need some half a billion dashes.
  const std::string endless = R"(<svg width="64" height="64">
    <path d="M0 0L1e9 60" stroke="red" stroke-dasharray="1"/></svg>)";
  EXPECT_THROW(Sprite::Decode(endless, "banner"), DataError);
}

TEST_F(PictureTest, ASheetNamesItsSpritesInOrder) {
  m_Assets.Write("a.svg", R"(<svg width="128" height="32"/>)");
  m_Assets.Write("sheet.json", R"({"format": 1, "sprites": {"z": "a.svg", "y": {"circle": 2}}})");
  const auto sheet = Assets::Load<SpriteSheet>("sheet.json");
  // The order is that of the text, z before y, not the alphabet's.
  ASSERT_EQ(sheet->Sprites().size(), 2u);
  EXPECT_EQ(sheet->Sprites()[0]->Name(), "z");
  // 128 by 32 pixels at 64 pixels a unit.
  EXPECT_EQ(sheet->Sprites()[0]->Bounds().Size(), Vec2(2, 0.5f));
  EXPECT_EQ(Assets::Load<Sprite>("sheet.json#y"), sheet->Sprites()[1]);
  EXPECT_EQ(Assets::Load<Sprite>("a.svg")->Name(), "a.svg");
}

}  // namespace

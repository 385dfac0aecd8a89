/*
 * Tests the game's helpers, from tweens, sound and languages to sprite digits and byte scrambling.
 * Those that need a scene spawn it from JSON in the FrameworkTest world and step frames where time
 * matters; the plain functions are called directly. Screen size, device locale and review mode are
 * global settings, so a test sets them before the call or spawn that reads them.
 */
#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/physics/physics.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "framework/ez_encrypt.h"
#include "framework/probability_lot.h"
#include "framework/sound_manager_script.h"
#include "framework/sprite_label.h"
#include "framework/system_language_manager.h"
#include "framework/utility_manager_script.h"
#include "framework/window_object_script.h"
#include "framework_fixture.h"
#include "progress/game_data.h"

namespace {

using TextIndex = SystemLanguageManager::TextIndex;

TEST_F(FrameworkTest, ATweenStartsAtOnceAndCallsBackAFrameAfterItsEnd) {
  const auto node = Spawn("{}")->AddComponent<AnimationNode>();
  int calls = 0;
  node->AnimatePosition({6, 0}, 0.49f, [&] { ++calls; });
  // The call itself already moves by one frame: 6 / (0.49 * 60) is about 0.2.
  EXPECT_NEAR(node->Object().Position().x, 0.2f, 0.01f);
  // 0.49 seconds are 29.4 frames. The one taken at the start and these 29 reach the end, and the
  // callback waits for the next.
  Step(29);
  EXPECT_EQ(node->Object().Position().x, 6);
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);

  // With no duration the value is set and the callback run before the call returns.
  node->AnimateScale({2, 2, 1}, 0, [&] { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(node->Object().LocalScale().x, 2);

  // Between 300 and 0 the rotation takes the short way of 60 degrees through 360. Half of its 60
  // frames have passed when it is cleared, which leaves it at 330 and drops the callback.
  node->AnimateRotation(300, 0, 1, [&] { ++calls; });
  Step(29);
  node->ClearAnimation();
  node->FadeOut(0, [&] { ++calls; });  // nothing to fade
  Step(60);
  EXPECT_NEAR(node->Object().LocalAngle(), 330, 0.1f);
  EXPECT_EQ(calls, 2);
}

TEST_F(FrameworkTest, AFadePrefersTheSpriteToTheText) {
  const auto object = Spawn(R"({"TextRenderer": {}, "AnimationNode": {},
                                "children": [{"SpriteRenderer": {"color": "#ff0000"}}]})");
  const auto node = object->GetComponent<AnimationNode>();
  node->FadeOut(0);
  // The sprite is found on a child and still wins over the text on the object itself.
  EXPECT_EQ(node->sprite->GetColor(), (Color{1, 0, 0, 0}));
  EXPECT_EQ(node->textMesh->GetColor().a, 1);
}

TEST_F(FrameworkTest, IgnoringCoversBothTreesAndCanBeUndone) {
  const char* tree = R"({"Collider": {}, "children": [{"active": false, "Collider": {}}]})";
  const auto first = Spawn(tree);
  const auto second = Spawn(tree);
  // The inner collider belongs to an inactive child, which a search of active objects alone would
  // miss.
  const Collider& inner = *first->Child(0)->GetComponent<Collider>();
  ExtendUtil::IgnoreChildlenCollisions(first, second);
  EXPECT_TRUE(Physics::IsIgnored(inner, *second->GetComponent<Collider>()));
  ExtendUtil::IgnoreChildlenCollisions(first, second, false);
  EXPECT_FALSE(Physics::IsIgnored(inner, *second->GetComponent<Collider>()));
}

TEST_F(FrameworkTest, TheLotteryFollowsItsTable) {
  std::map<int, int> counts;
  const float table[] = {30, 0, 50};
  for (int draw = 0; draw < 5000; ++draw) ++counts[ProbabilityLot::GetIndex(table)];
  // The table adds up to 80, so the remaining 20 in 100 draws give -1, meaning no entry. The
  // margin of 150 is more than four standard deviations, so chance hardly ever fails the test.
  EXPECT_NEAR(counts[0], 1500, 150);
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[-1], 1000, 150);
}

TEST(UtilityTest, IndexesWrapBothWays) {
  // 47 in a range of 20 wraps to 7 and -1 to 19. An empty range gives the number back unchanged.
  for (const auto [number, size, wrapped] :
       {std::array{-1, 20, 19}, {20, 20, 0}, {-20, 20, 0}, {47, 20, 7}, {5, 0, 5}, {-5, 0, -5}}) {
    EXPECT_EQ(UtilityManagerScript::WrapAround(number, 0, size), wrapped) << number;
  }
}

// The game's own wide screen is a little short of 16:9, and counts as wide.
TEST_F(FrameworkTest, TheWideReferenceScreenAndAnyWiderOneAreWide) {
  // 1136 / 640 is 1.775 against 1.778 for 16:9, so a limit of exactly 16:9 would turn the first
  // case away.
  const std::pair<Vec2, bool> cases[] = {{{1136, 640}, true},
                                         {{1920, 1080}, true},
                                         {{2960, 1440}, true},
                                         {{960, 640}, false},
                                         {{1024, 768}, false}};
  for (const auto& [screen, is_wide] : cases) {
    Screen::SetSize(screen);
    EXPECT_EQ(UtilityManagerScript::IsiPhone5(), is_wide) << screen.x << "x" << screen.y;
  }
}

TEST_F(FrameworkTest, TheCameraIsLetterboxedToTheNearerReferenceScreen) {
  // The third screen is nearer to 1136 x 640 and loses width: 1.775 / 1.7778 = 0.9984. The last is
  // nearer to 960 x 640 and loses height: 1.3333 / 1.5 = 0.8889.
  const std::pair<Vec2, Vec2> cases[] = {{{1136, 640}, {1, 1}},
                                         {{960, 640}, {1, 1}},
                                         {{1920, 1080}, {0.9984f, 1}},
                                         {{1024, 768}, {1, 0.8889f}}};
  for (const auto& [screen, share] : cases) {
    Screen::SetSize(screen);
    const auto camera = Spawn(R"({"Camera": {}, "CameraScript": {}})")->GetComponent<Camera>();
    Step();
    EXPECT_LT(Distance(camera->Viewport().Size(), share), 1e-4f) << screen.x;
    EXPECT_LT(Distance(camera->Viewport().Center(), Vec2(0.5f, 0.5f)), 1e-4f);
  }
}

TEST_F(FrameworkTest, EveryNamedRowHasATextInBothLanguages) {
  for (int row = 7; row <= 52; ++row) {
    if (row >= 49 && row <= 51) continue;
    SystemLanguageManager::SetDeviceLocale("fr_FR");
    const std::string english = SystemLanguageManager::GetText(row);
    SystemLanguageManager::SetDeviceLocale("ja_JP.UTF-8");
    EXPECT_THAT(english, testing::Not(testing::AnyOf("", "Error"))) << row;
    // Equal texts would mean that a row was left untranslated.
    EXPECT_NE(SystemLanguageManager::GetText(row), english) << row;
  }
  // The Japanese locale set by the last round of the loop is still in force for the checks from
  // here on.
  EXPECT_EQ(SystemLanguageManager::GetText(TextIndex::CLOSE), "閉じる");
  EXPECT_EQ(SystemLanguageManager::GetText(TextIndex::UNKNOWN), "Error");
  EXPECT_EQ(SystemLanguageManager::GetText(53), "Error");
  EXPECT_THAT(OtherStringDataFactory::GetText("t12"), testing::HasSubstr("アップデート"));
}

TEST_F(FrameworkTest, TheDevicesLanguageKeyIsOneOfTheTenOfTheTextTables) {
  // Keys are not simply the language part of the locale: pt_BR gives "pr", ko_KR "kr" and zh_TW
  // "tw". The region counts too, so fr_CA and pt_PT fall back to "en", as do "C" and an empty
  // locale.
  const std::pair<const char*, const char*> cases[] = {
      {"ja_JP.UTF-8", "ja"}, {"ja", "ja"},          {"en_US.UTF-8", "en"},
      {"fr_FR.UTF-8", "fr"}, {"it_IT", "it"},       {"de_DE", "de"},
      {"es_ES", "es"},       {"pt_BR.UTF-8", "pr"}, {"zh_CN", "zh"},
      {"zh_TW", "tw"},       {"ko_KR.UTF-8", "kr"}, {"fr_CA", "en"},
      {"pt_PT", "en"},       {"C", "en"},           {"", "en"}};
  for (const auto& [locale, key] : cases) {
    SystemLanguageManager::SetDeviceLocale(locale);
    EXPECT_EQ(SystemLanguageManager::getLanguageIndex(), key) << locale;
  }
}

TEST_F(FrameworkTest, MusicAndEffectsRespectMuteAndAreNotRestarted) {
  using SE = SoundManagerScript::SE;
  const auto sound = Spawn(R"({"template": "templates/ui/sound_manager_server.json"})")
                         ->GetComponent<SoundManagerScript>();
  const Asset<AudioClip> music = sound->m_DefaultBGM.front();
  sound->BGMPlay(music);
  sound->BGMStop();
  sound->BGMPlay(music);
  // Asking again for the clip that is already set does not start it, even after a stop.
  EXPECT_FALSE(sound->m_BGMSource->IsPlaying());

  sound->ChangeMuteSound();
  sound->BGMPlay(Assets::Load<AudioClip>("sounds/bgm_game.json"));
  sound->SEPlay(SE::CLEAR);
  sound->ChangeMuteSound();
  // While muted, the request for another clip and the effect were both dropped. Ending the mute
  // starts the earlier music and does not catch up on the effect.
  EXPECT_TRUE(sound->m_BGMSource->IsPlaying());
  EXPECT_EQ(sound->m_BGMSource->Clip(), music);
  EXPECT_FALSE(sound->IsPlayingSE(SE::CLEAR));

  for (const SE effect : {SE::BUTTON, SE::BUTTON, SE::CLEAR}) sound->SEPlay(effect);
  EXPECT_TRUE(sound->IsPlayingSE(SE::CLEAR));
  // One stop silences the effect although it was played twice.
  sound->SEStop(SE::BUTTON);
  EXPECT_FALSE(sound->IsPlayingSE(SE::BUTTON));
}

// Reads the shown digits and signs as the last character of each sprite's name, in the order of
// the children, with "_" for a renderer without a sprite.
std::string GlyphsOf(const SceneObject& object) {
  std::string glyphs;
  for (const auto renderer : object.GetComponentsInChildren<SpriteRenderer>()) {
    glyphs += renderer->GetSprite() ? renderer->GetSprite()->Name().back() : '_';
  }
  return glyphs;
}

TEST_F(FrameworkTest, ASpriteLabelPadsSignsAndAligns) {
  const auto object =
      Spawn(R"({"SpriteLabel": {"useSign": true, "maxDigit": 3, "align": "right"}})");
  // maxDigit pads short numbers but does not cut long ones, and zero takes a plus.
  const std::pair<int, const char*> cases[] = {{12345, "+12345"}, {-5, "-005"}, {0, "+000"}};
  for (const auto& [value, glyphs] : cases) {
    object->GetComponent<SpriteLabel>()->SetValue(value);
    Step();
    EXPECT_EQ(GlyphsOf(*object), glyphs);
    // Right alignment keeps the right edge of the last glyph at x = 0 however many there are.
    EXPECT_NEAR(object->GetComponentsInChildren<SpriteRenderer>().back()->Bounds().max.x, 0, 1e-4);
  }
  // "+000" needs four glyphs, yet the six made for "+12345" are still there; GlyphsOf does not see
  // the spare two.
  EXPECT_EQ(object->FindChild("root")->ChildCount(), 6);
}

TEST_F(FrameworkTest, ANumberSkipsTheSlotItLacks) {
  const auto object = Spawn(R"({"NumberScript": {"tens": "Tens", "ones": "Ones"}, "children": [
      {"name": "Tens", "SpriteRenderer": {}}, {"name": "Ones", "SpriteRenderer": {}}]})");
  // 123 has no slot for its hundreds and shows the rest. A lone 7 goes into the first slot, Tens,
  // and the 3 left in Ones by the case before is cleared.
  const std::pair<int, const char*> cases[] = {{123, "23"}, {7, "7_"}, {48, "48"}};
  for (const auto& [value, glyphs] : cases) {
    object->GetComponent<NumberScript>()->SetNumber(value);
    EXPECT_EQ(GlyphsOf(*object), glyphs);
  }
}

TEST_F(FrameworkTest, AWindowTakesItsCaptionFromTheTableAndCanHideInReview) {
  const char* button = R"({"template": "templates/ui/sprite_button.json",
                           "WindowObjectScript": {"buttonText": 30, "hideInReview": true}})";
  EXPECT_EQ(Spawn(button)->GetComponentInChildren<TextRenderer>()->GetText(), "Close");

  // Set before the second spawn. The object still appears, but its collider is off and its
  // renderers are invisible.
  GameData::State().IsReviewMode = true;
  const auto hidden = Spawn(button);
  EXPECT_FALSE(hidden->GetComponent<Collider>()->IsEnabled());
  for (const auto part : hidden->GetComponentsInChildren<Renderer>()) {
    EXPECT_FALSE(part->IsVisible());
  }
}

TEST_F(FrameworkTest, APopupFrameFitsItsPixelSize) {
  const auto frame = Spawn(R"({
      "PopupWindow": {"width": 256, "height": 192, "parts": ["a","b","c","d","e","f","g","h","i"]},
      "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}, {"name": "e"},
                   {"name": "f"}, {"name": "g"}, {"name": "h"}, {"name": "i"}]})");
  // The numbers fit a tile of 64 pixels, so the frame is 4 x 3 units. Corner tiles are centred
  // half a tile inside, at -1.5 and 1, and the middle ones stretch to 4 - 2 = 2. Parts run row by
  // row from the top left.
  EXPECT_EQ(frame->Child(0)->LocalPosition(), Vec3(-1.5f, 1));
  EXPECT_EQ(frame->Child(7)->LocalPosition(), Vec3(0, -1));
  EXPECT_EQ(frame->Child(7)->LocalScale(), Vec3(2, 1, 1));
  EXPECT_EQ(frame->Child(8)->LocalScale(), Vec3(1, 1, 1));
}

TEST(ScramblerTest, ChangesOnlyTheEndsAndRestoresThem) {
  std::string table;
  for (int value = 0; value < 255; ++value) table += static_cast<char>(value);

  // Zeros show the table's stream as it is.
  const std::string scrambled = EZEncrypt::EncodeBytes(std::string(1000, 0), table);
  // The output is the table, a four-byte length with the high byte first, then the data. The
  // length 1000 is 00 00 03 e8, and XOR with 00 01 02 03 gives 00 01 01 eb. The stream goes on
  // from 4 through the first 128 data bytes, skips the middle 744 and covers the last 128,
  // starting over after 254.
  EXPECT_EQ(scrambled, table + std::string("\x00\x01\x01\xeb", 4) + table.substr(4, 128) +
                           std::string(744, 0) + table.substr(132) + table.substr(0, 5));
  // 255 bytes are one too few for two separate ends of 128, so the 127 after the first end stay as
  // they are.
  EXPECT_EQ(EZEncrypt::EncodeBytes(std::string(255, 0), table).substr(259 + 128),
            std::string(127, 0));

  // The sizes lie on and around the limits of 128 and 256, where the treatment of the ends
  // changes.
  for (const int size : {0, 100, 128, 255, 256, 1000}) {
    const std::string data(size, 'm');
    EXPECT_EQ(EZEncrypt::DecodeBytes(EZEncrypt::EncodeBytes(data)), data) << size;
  }
}

TEST(ScramblerTest, AFileThatClaimsMoreThanItHasGivesWhatItHas) {
  std::string scrambled = EZEncrypt::EncodeBytes("movie");
  // Changes the highest byte of the length, which comes straight after the table.
  scrambled[EZEncrypt::DICT_SIZE] ^= 0x7f;  // two gigabytes
  const std::string restored = EZEncrypt::DecodeBytes(scrambled);
  EXPECT_EQ(restored, "movie");
  // The memory taken has to follow the bytes present and not the length claimed.
  EXPECT_LT(restored.capacity(), 1000u);
  // The table and length need 255 + 4 = 259 bytes, so 258 cannot hold a header and is an error,
  // unlike missing data.
  EXPECT_THROW(EZEncrypt::DecodeBytes(scrambled.substr(0, 258)), DataError);
}

}  // namespace

/*
 * Plays a source with and without an audio device, renders scores into samples and WAV data, and
 * feeds the loader broken files. The playback tests get their source from MakeSource, which stores
 * a short clip first. The rendering tests take JSON through Score::Parse to RenderSound and
 * measure pitch, loudness and the seam between end and start on the samples.
 */
#include "engine/audio/audio.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <thread>

#include "app/install.h"
#include "engine/audio/synthesizer.h"
#include "engine/base/error.h"
#include "support/engine_fixture.h"

namespace {

const std::string BEEP = R"({"beats": 0.5, "tracks": [{"step": 0.5, "notes": ["A4"]}]})";

class AudioTest : public EngineTest {
 protected:
  Ref<AudioSource> MakeSource() {
    m_Assets.Write("beep.json", BEEP);
    return Spawn(R"({"AudioSource": {"clip": "beep.json"}})")->GetComponent<AudioSource>();
  }
};

TEST_F(AudioTest, WithoutADeviceASourcePlaysByGameTime) {
  const auto source = MakeSource();
  source->Play();
  // The clip lasts half a second, or 30 frames, so the two checks sit one frame before its end and
  // one after.
  Step(29);
  EXPECT_TRUE(source->IsPlaying());
  Step(2);
  EXPECT_FALSE(source->IsPlaying());

  source->SetLoop(true);
  source->Play();
  Step(100);
  EXPECT_TRUE(source->IsPlaying());
  source->Object().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ASoundReachesTheDeviceOnceItIsRenderedAndGivesItsChannelBack) {
  // SDL chooses its driver when audio is opened, so this has to precede the AudioDevice. The dummy
  // driver needs no sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const AudioDevice device;
  ASSERT_TRUE(AudioDevice::IsOpen());
  const auto source = MakeSource();
  // Looping keeps the half-second sound from ending by itself before the channels are counted.
  source->SetLoop(true);
  source->Play();
  for (int i = 0; i < 10000 && AudioDevice::SoundingCount() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Step();
  }
  for (int i = 0; i < 100; ++i) source->Play();
  EXPECT_EQ(AudioDevice::SoundingCount(), 1);
  source->Stop();
  EXPECT_EQ(AudioDevice::SoundingCount(), 0);
}

TEST_F(AudioTest, ARenderedWavLoadsAsAClipOfTheSameLength) {
  m_Assets.Write("sounds/beep.wav", RenderSoundToWav(Score::Parse(Json::Parse(BEEP), "beep")));
  const auto clip = Assets::Load<AudioClip>("sounds/beep.wav");
  EXPECT_EQ(clip->Name(), "beep");
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
}

TEST_F(AudioTest, NotesSoundAtTheirPitch) {
  for (const auto& [note, hertz] : {std::pair("A4", 440), {"C#5", 554}, {"Bb2", 117}}) {
    const Json description = Json::Parse(
        fmt::format(R"({{"tracks": [{{"instrument": "flute", "notes": ["{}"]}}]}})", note));
    const auto samples = RenderSound(Score::Parse(description, "note"));
    int rises = 0;
    // Samples alternate between two channels, so a stride of 2 stays within one. Over the one
    // second rendered, the rises through zero equal the frequency.
    for (std::size_t i = 2; i < samples.size(); i += 2)
      rises += samples[i - 2] < 0 && samples[i] >= 0;
    EXPECT_NEAR(rises, hertz, 3) << note;
  }
}

TEST_F(AudioTest, AMalformedSoundNamesItsFile) {
  const std::pair<std::string, std::string> cases[] = {
      {"noise.wav", "RIFF and nothing else"},
      {"note.json", R"({"tracks": [{"notes": ["H4"]}]})"},
      {"endless.json", R"({"beats": 1e9})"},
      {"overlong.json", R"({"tracks": [{"notes": ["C4 D4"]}]})"},
  };
  for (const auto& [path, content] : cases) {
    m_Assets.Write(path, content);
    EXPECT_THAT([name = path] { AudioClip::Load(name); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr(path)));
  }
}

TEST_F(AudioTest, TheGamesSoundsAreAudibleUnclippedAndEndWithoutAClick) {
  // Without the recursive option, copy takes just the files directly in the folder. Among the
  // test's assets they can be read by bare name.
  std::filesystem::copy(ContentFolder() / "sounds", m_Assets.Path());
  for (const auto& file : std::filesystem::directory_iterator(m_Assets.Path())) {
    const std::string name = file.path().filename();
    SCOPED_TRACE(name);
    const Score score = Score::Parse(Assets::ReadJson(name), name);
    const auto samples = RenderSound(score);
    double energy = 0;
    // Taking each sample as a double keeps the sum of squares from overflowing an integer.
    for (const double sample : samples) energy += sample * sample;
    const double level = std::sqrt(energy / samples.size()) / INT16_MAX;
    EXPECT_GT(level, 0.03);
    EXPECT_LT(level, 0.2);
    EXPECT_LT(std::ranges::max(samples), 0.6 * INT16_MAX);
    // The last sample leads into the first: of the next round, or as silence.
    EXPECT_NEAR(samples[samples.size() - 2], samples[0], 0.015 * INT16_MAX);
    for (const Score::Track& track : score.tracks) {
      // A score of 8 beats holds a phrase of 4 steps of 0.5 exactly 4 times. With 3 steps it would
      // be 5.33, and a loop would cut the phrase off.
      const float rounds = score.beats / (track.phrase.steps * track.step);
      EXPECT_TRUE(!score.loop || rounds == std::round(rounds)) << "a bar has the wrong length";
    }
  }
}

}  // namespace

/*
 * Plays clips through SDL_mixer, with one AudioVoice for each playing of a clip. Loading works out
 * a clip's length at once and leaves its samples to another thread. A source notes by game time
 * when its sounds end, apart from the voices, so IsPlaying answers the same without a device.
 * LateUpdate drives the voices, which start when their samples are ready, and dropping a voice
 * stops it and frees its channel.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <filesystem>

#include "engine/audio/synthesizer.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

// The most sounds that can be heard at once. When all channels are taken, a further voice gets
// none and is dropped.
constexpr int CHANNEL_COUNT = 24;
constexpr int BUFFER_FRAMES = 1024;

// A channel stays taken after its sound has ended, until its voice gives it back.
constexpr int FREE_CHANNELS = 0;
constexpr int TAKEN_CHANNELS = 1;

// The stream reads the string's own memory without a copy, so the string must outlive it.
SDL_RWops* Stream(const std::string& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

float WavSeconds(const std::string& wav, const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 size = 0;
  if (!SDL_LoadWAV_RW(Stream(wav), SDL_TRUE, &spec, &data, &size)) {
    throw DataError(fmt::format("{}: {}", path, SDL_GetError()));
  }
  SDL_FreeWAV(data);
  // A frame holds one sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes at
  // 44100 Hz last 1 second.
  const int frame_bytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  return static_cast<float>(size) / frame_bytes / spec.freq;
}

}  // namespace

AudioDevice::AudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
      Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, 2, BUFFER_FRAMES, nullptr, 0) != 0) {
    WriteLog(LogLevel::Info, fmt::format("Playing without sound: {}", SDL_GetError()));
    return;
  }
  Mix_AllocateChannels(CHANNEL_COUNT);
  // Channels start out in no group, so without this Mix_GroupAvailable would find none to give.
  Mix_GroupChannels(0, CHANNEL_COUNT - 1, FREE_CHANNELS);
}

AudioDevice::~AudioDevice() {
  if (IsOpen()) Mix_CloseAudio();
  // Asked apart from the mixer, because the subsystem may have started although the mixer's device
  // did not open.
  if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::IsOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

int AudioDevice::SoundingCount() { return IsOpen() ? Mix_Playing(-1) : 0; }

// The mixer converts the WAV to the device's format while loading, so the device must be open by
// then.
struct AudioClip::Samples {
  explicit Samples(const std::string& wav)
      : chunk(Mix_LoadWAV_RW(Stream(wav), SDL_TRUE), Mix_FreeChunk) {}

  std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk;
};

Asset<AudioClip> AudioClip::Load(const std::string& path) {
  const auto clip = std::make_shared<AudioClip>();
  clip->m_Name = std::filesystem::path(path).stem();
  std::function<std::string()> make_wav;
  if (path.ends_with(".json")) {
    const Score score = Score::Parse(Assets::ReadJson(path), path);
    clip->m_Length = static_cast<float>(score.Seconds());
    make_wav = [score] { return RenderSoundToWav(score); };
  } else {
    std::string wav = Assets::Read(path);
    clip->m_Length = WavSeconds(wav, path);
    make_wav = [wav = std::move(wav)] { return wav; };
  }
  if (AudioDevice::IsOpen()) {
    // The task owns its data through the captures, as it outlives this call. Letting go of the
    // last reference to an unfinished result waits for the task to end.
    clip->m_Samples = std::async(std::launch::async, [make_wav = std::move(make_wav)] {
      return std::make_shared<Samples>(make_wav());
    });
  }
  return clip;
}

// One playing of a clip, which ends with this object.
class AudioVoice {
 public:
  AudioVoice(Asset<AudioClip> clip, bool loop) : m_Clip(std::move(clip)), m_Loop(loop) {}
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  ~AudioVoice() {
    // A voice that never got a channel has nothing to give back, and a closed mixer has no
    // channels left.
    if (m_Channel < 0 || !AudioDevice::IsOpen()) return;
    Mix_HaltChannel(m_Channel);
    Mix_GroupChannel(m_Channel, FREE_CHANNELS);
  }

  // Starts the sound once its samples are there. False when it is over, or cannot be played.
  bool Update(float volume) {
    const auto& samples = m_Clip->m_Samples;
    if (!samples.valid() || !AudioDevice::IsOpen()) return false;
    // Asks without waiting. Until the samples are ready the voice reports true and holds no
    // channel, so its owner keeps it and tries again.
    if (samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return true;
    const bool starting = m_Channel < 0;
    if (starting) m_Channel = Mix_GroupAvailable(FREE_CHANNELS);
    if (m_Channel < 0) return false;
    // Set before the sound starts, because the channel still has the volume of its last user. A
    // volume of 0.5 gives 64 of 128.
    Mix_Volume(m_Channel, static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME));
    if (starting) {
      Mix_GroupChannel(m_Channel, TAKEN_CHANNELS);
      Mix_PlayChannel(m_Channel, samples.get()->chunk.get(), m_Loop ? -1 : 0);
    }
    return Mix_Playing(m_Channel) != 0;
  }

 private:
  Asset<AudioClip> m_Clip;
  bool m_Loop;
  int m_Channel = -1;
};

void AudioSource::Describe(Fields<AudioSource>& fields) {
  fields("clip", &AudioSource::m_Clip);
  fields("loop", &AudioSource::m_Loop);
  fields("volume", &AudioSource::m_Volume);
  fields("mute", &AudioSource::m_Muted);
  fields("playOnEnable", &AudioSource::m_PlayOnEnable);
  fields.Message("Play", &AudioSource::Play);
  fields.Message("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(Asset<AudioClip> clip) {
  if (clip == m_Clip) return;
  m_Clip = std::move(clip);
  m_Voice.reset();
  // IsPlaying looks only at the end times, so dropping the voice is not enough. One-shots play on.
  m_ClipEnd = 0;
}

void AudioSource::Play() {
  if (!m_Clip || !IsEnabled() || !Object().IsActive()) return;
  // The end is noted whether or not a voice comes of it. A loop ends only through Stop or another
  // clip, hence the infinity.
  m_ClipEnd = m_Loop ? INFINITY : Time::Now() + m_Clip->Length();
  m_Voice = Sound(m_Clip, m_Loop);
}

void AudioSource::PlayOnce(const Asset<AudioClip>& clip) {
  if (!clip || !IsEnabled() || !Object().IsActive()) return;
  // Keeps the latest end: a one-shot ending at 3 does not shorten one that ends at 5.
  m_OneShotsEnd = std::max(m_OneShotsEnd, Time::Now() + clip->Length());
  if (auto voice = Sound(clip, false)) m_OneShots.push_back(std::move(voice));
}

void AudioSource::Stop() {
  m_ClipEnd = 0;
  m_OneShotsEnd = 0;
  m_Voice.reset();
  m_OneShots.clear();
}

bool AudioSource::IsPlaying() const { return Time::Now() < std::max(m_ClipEnd, m_OneShotsEnd); }

void AudioSource::OnEnable() {
  if (m_PlayOnEnable) Play();
}

// Passes the loudness on each time, so changes of volume or mute reach sounds already playing. The
// test in erase_if also does the updating of the one-shots.
void AudioSource::LateUpdate() {
  if (m_Voice && !m_Voice->Update(Loudness())) m_Voice.reset();
  std::erase_if(m_OneShots, [this](const auto& voice) { return !voice->Update(Loudness()); });
}

// Null means that there is no device or no free channel. A voice still waiting for its samples is
// returned like one that sounds.
std::shared_ptr<AudioVoice> AudioSource::Sound(const Asset<AudioClip>& clip, bool loop) {
  auto voice = std::make_shared<AudioVoice>(clip, loop);
  return voice->Update(Loudness()) ? voice : nullptr;
}

}  // namespace engine

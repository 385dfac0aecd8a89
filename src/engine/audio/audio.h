// Sound. Without a sound device everything here works, in silence, and nothing is synthesised.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/scene/component.h"

inline namespace engine {

// Sound is heard while one of these exists. Make it before the world.
class AudioDevice {
 public:
  AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  ~AudioDevice();

  // False when the machine has no device that will open.
  static bool IsOpen();
  // How many sounds the device is playing now.
  static int SoundingCount();
};

// A WAV file, or a ".json" score (score.h). Either is made ready on another thread, so a sound
// played straight after loading begins a moment late.
class AudioClip {
 public:
  static Asset<AudioClip> Load(const std::string& path);

  const std::string& Name() const { return m_Name; }  // the file's, without folder or ending
  float Length() const { return m_Length; }           // seconds

 private:
  friend class AudioVoice;
  struct Samples;

  std::string m_Name;
  float m_Length = 0;
  std::shared_future<std::shared_ptr<Samples>> m_Samples;  // none without a device
};

class AudioVoice;

// Disabling it stops its sounds.
class AudioSource : public Component {
 public:
  // "clip", "loop", "volume", "mute", "playOnEnable"; the messages "Play" and "Stop"
  static void Describe(Fields<AudioSource>& fields);

  const Asset<AudioClip>& Clip() const { return m_Clip; }
  // Another clip stops the one that is playing.
  void SetClip(Asset<AudioClip> clip);
  // Holds from the next Play.
  void SetLoop(bool loop) { m_Loop = loop; }
  float Volume() const { return m_Volume; }
  void SetVolume(float volume) { m_Volume = Clamp01(volume); }
  bool IsMuted() const { return m_Muted; }
  void SetMuted(bool muted) { m_Muted = muted; }

  // From the clip's start.
  void Play();
  // Over whatever this source is already playing.
  void PlayOnce(const Asset<AudioClip>& clip);
  void Stop();
  // By game time, so it is the same with and without a device.
  bool IsPlaying() const;

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void LateUpdate() override;

  std::shared_ptr<AudioVoice> Sound(const Asset<AudioClip>& clip, bool loop);
  float Loudness() const { return m_Muted ? 0 : m_Volume; }

  Asset<AudioClip> m_Clip;
  bool m_Loop = false;
  float m_Volume = 1;
  bool m_Muted = false;
  bool m_PlayOnEnable = false;

  double m_ClipEnd = 0;  // game time
  double m_OneShotsEnd = 0;
  std::shared_ptr<AudioVoice> m_Voice;
  std::vector<std::shared_ptr<AudioVoice>> m_OneShots;
};

}  // namespace engine

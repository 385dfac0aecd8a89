// Sound. Without a sound device everything here works, in silence.
#pragma once

#include <string>

#include "engine/scene/assets.h"
#include "engine/scene/component.h"

inline namespace engine {

class AudioClip {
 public:
  static Asset<AudioClip> Load(const std::string& path);

  const std::string& Name() const;  // the file's, without folder or ending
  float Length() const;             // seconds
};

class AudioSource : public Component {
 public:
  // "clip", "loop", "volume", "mute", "playOnEnable"
  static void Describe(Fields<AudioSource>& fields);

  const Asset<AudioClip>& Clip() const;
  void SetClip(Asset<AudioClip> clip);
  void SetLoop(bool loop);
  float Volume() const;
  void SetVolume(float volume);
  bool IsMuted() const;
  void SetMuted(bool muted);

  void Play();
  // Over whatever this source is already playing.
  void PlayOnce(const Asset<AudioClip>& clip);
  void Stop();
  // By game time, so it is the same with and without a device.
  bool IsPlaying() const;
};

}  // namespace engine

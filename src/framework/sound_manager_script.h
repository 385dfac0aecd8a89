// Plays the music and the two effects, unless the player has muted the game.
#pragma once

#include <array>
#include <vector>

#include "engine/audio/audio.h"
#include "framework/singleton_script.h"

class SoundManagerScript : public SingletonScript<SoundManagerScript> {
 public:
  // BLOCKED: a stroke cut short by something in its way.
  enum class SE { BUTTON, CLEAR, BLOCKED, SE_NUM };

  // "effects" (in the order of SE), "defaultMusic", "musicSource"
  static void Describe(Fields<SoundManagerScript>& fields);

  // Does nothing while muted, or when a clip of that name is set already, even a stopped one.
  void BGMPlay(const Asset<AudioClip>& audio);
  void BGMStop();
  // Only while the music plays.
  void SetBGMVolume(float volume);

  // An effect that is playing is not started again, and one that finds no free source is dropped.
  void SEPlay(SE se);
  // The click. In a scene without a sound manager it does nothing.
  static void PlayButtonSound();
  void SEStop(SE se);
  bool IsPlayingSE(SE se) const;

  // What the player's switch does: stops or restarts the music, and saves the option.
  void ChangeMuteSound();
  bool Mute() const { return m_Mute; }
  // The flag alone.
  void SetMute(bool mute) { m_Mute = mute; }

  Ref<AudioSource> m_BGMSource;
  std::vector<Asset<AudioClip>> m_DefaultBGM;

 private:
  static constexpr int SE_SOURCE_MAX = 2;

  void OnCreate() override;
  Asset<AudioClip> ClipOf(SE se) const;
  Ref<AudioSource> SourcePlaying(SE se) const;

  std::vector<Asset<AudioClip>> m_SE;
  std::array<Ref<AudioSource>, SE_SOURCE_MAX> m_SESource;
  bool m_Mute = false;
};

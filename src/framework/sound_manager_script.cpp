/*
 * Keeps one music source and a small pool of effect sources on a manager that outlives scene
 * loads. An effect goes through ClipOf, which finds its clip, and SourcePlaying, which finds the
 * source busy with it; the sources themselves are the only record of what is playing. The mute
 * flag holds back new music and effects alike. OnCreate has to fill the pool before any effect is
 * asked for, because the loops dereference each source.
 */
#include "framework/sound_manager_script.h"

#include "engine/scene/fields.h"
#include "progress/game_data.h"

void SoundManagerScript::Describe(Fields<SoundManagerScript>& fields) {
  fields("effects", &SoundManagerScript::m_SE);
  fields("defaultMusic", &SoundManagerScript::m_DefaultBGM);
  fields("musicSource", &SoundManagerScript::m_BGMSource);
}

void SoundManagerScript::OnCreate() {
  // A duplicate manager leaves here, before it adds sources to an object that is being destroyed.
  if (!ClaimInstance()) return;
  for (Ref<AudioSource>& source : m_SESource) source = Object().AddComponent<AudioSource>();
}

void SoundManagerScript::BGMPlay(const Asset<AudioClip>& audio) {
  if (!audio || m_Mute || !m_BGMSource) return;
  // Comparing names lets a scene ask for the music that is already on without starting it over.
  if (m_BGMSource->Clip() && m_BGMSource->Clip()->Name() == audio->Name()) return;
  m_BGMSource->SetClip(audio);
  m_BGMSource->Play();
}

void SoundManagerScript::BGMStop() {
  if (m_BGMSource) m_BGMSource->Stop();
}

void SoundManagerScript::SetBGMVolume(float volume) {
  if (!m_Mute && m_BGMSource && m_BGMSource->IsPlaying()) m_BGMSource->SetVolume(volume);
}

Asset<AudioClip> SoundManagerScript::ClipOf(SE se) const {
  const auto index = static_cast<std::size_t>(se);
  // SE_NUM is a count and not an effect, and a scene may list fewer clips than there are effects.
  // Both cases give null, which SEPlay and IsPlayingSE test before they search the sources.
  return se != SE::SE_NUM && index < m_SE.size() ? m_SE[index] : nullptr;
}

Ref<AudioSource> SoundManagerScript::SourcePlaying(SE se) const {
  for (const Ref<AudioSource> source : m_SESource) {
    if (source->IsPlaying() && source->Clip() == ClipOf(se)) return source;
  }
  return {};
}

void SoundManagerScript::SEPlay(SE se) {
  if (m_Mute || !ClipOf(se) || SourcePlaying(se)) return;
  for (const Ref<AudioSource> source : m_SESource) {
    if (source->IsPlaying()) continue;
    source->SetClip(ClipOf(se));
    source->Play();
    return;
  }
}

void SoundManagerScript::PlayButtonSound() {
  if (const auto sound = Instance()) sound->SEPlay(SE::BUTTON);
}

void SoundManagerScript::SEStop(SE se) {
  const Ref<AudioSource> source = SourcePlaying(se);
  if (!source) return;
  source->Stop();
  source->SetClip(nullptr);
}

// The first source that holds the clip answers, whether it plays or has finished.
bool SoundManagerScript::IsPlayingSE(SE se) const {
  if (m_Mute || !ClipOf(se)) return false;
  for (const Ref<AudioSource> source : m_SESource) {
    if (source->Clip() == ClipOf(se)) return source->IsPlaying();
  }
  return false;
}

void SoundManagerScript::ChangeMuteSound() {
  m_Mute = !m_Mute;
  if (m_Mute) {
    BGMStop();
  } else if (m_BGMSource) {
    // The source still has its clip, since BGMStop does not clear it and BGMPlay changes nothing
    // while muted. The music from before the mute is therefore played again.
    m_BGMSource->Play();
  }
  GameData::SaveOptionData();
}

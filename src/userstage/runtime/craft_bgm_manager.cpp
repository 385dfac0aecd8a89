/*
 * Chooses and starts a stage's music. ParseFromJSON settles on a uuid, and the routine Play loads
 * the audio master, finds the entry, loads its clip and hands it to SoundManagerScript.
 * currentBGMUuid is set only once a clip has loaded, and it lets a repeated request for the same
 * piece pass without a restart.
 */
#include "userstage/runtime/craft_bgm_manager.h"

#include "engine/scene/fields.h"
#include "framework/sound_manager_script.h"
#include "userstage/wire.h"

void CraftBGMManager::Describe(Fields<CraftBGMManager>& fields) {
  fields("master", &CraftBGMManager::masterDataInformation);
  fields("defaultBgm", &CraftBGMManager::defaultBgm);
  fields("isMute", &CraftBGMManager::isMute);
}

void CraftBGMManager::ParseFromJSON(const Json& json) {
  const auto self = Instance();
  if (!self) return;
  std::string uuid = self->defaultBgm;
  if (!json.IsNull()) {
    const jp::co::vesko::physics::craft::WireReader wire(json);
    wire("uuid", uuid);
  }

  const auto sound = SoundManagerScript::Instance();
  const bool is_playing = !self->currentBGMUuid.empty();
  if (self->isMute || !sound || (is_playing && uuid == self->currentBGMUuid)) return;
  // Before the first piece, the source may still hold other music, which stops at once. A later
  // change lets the old piece play until the new clip is ready.
  if (!is_playing) sound->BGMStop();
  // Otherwise a slower, earlier load could finish last and replace the newer choice.
  self->m_Loading.Stop();
  self->m_Loading = self->StartRoutine(self->Play(uuid));
}

Routine CraftBGMManager::Play(std::string uuid) {
  const HeldAsset master_asset(*masterDataInformation);
  while (!master_asset.Handle().Finished) co_await NextFrame();
  const auto master = jp::co::vesko::zindocraft::CraftAudioMaster::From(master_asset.Handle());
  const auto* entry = master ? master->Find(uuid) : nullptr;
  if (!entry || !entry->assetInformation) co_return;

  // Held in a member, so that the hold on the clip outlasts this routine.
  m_Piece.emplace(*entry->assetInformation);
  while (!m_Piece->Handle().Finished) co_await NextFrame();
  const Asset<AudioClip> clip = m_Piece->Handle().Get<AudioClip>();
  if (!clip) co_return;

  currentBGMUuid = uuid;
  const auto sound = SoundManagerScript::Instance();
  sound->m_BGMSource->SetClip(nullptr);  // or a stopped clip of the same name would not start
  sound->BGMPlay(clip);
}

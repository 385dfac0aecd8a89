/*
 * Builds a stage from its document and sets it going. The parts catalogue is loaded once at the
 * start; after that each request replaces the build that is running and removes its parts. A build
 * spans many frames: it loads the templates the records need, sets up the goal, floor and music,
 * checks and places the parts, and only then lets them move and switches to play. Templates stay
 * listed for later builds. A failure runs a hook of PhysicsPersonalManager, and once placing may
 * have begun it also clears the field.
 */
#include "userstage/runtime/parts_manager.h"

#include <algorithm>

#include "engine/physics/shape_cost.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "resources/asset_load_manager.h"
#include "userstage/runtime/craft_bgm_manager.h"
#include "userstage/runtime/craft_rigidbody_util.h"
#include "userstage/runtime/elastic_cord_object.h"
#include "userstage/runtime/floor_manager.h"
#include "userstage/runtime/goal_manager.h"
#include "userstage/runtime/physics_parts.h"
#include "userstage/runtime/physics_personal_manager.h"
#include "userstage/service/scene_straide_data.h"

namespace jp::co::vesko::physics::craft {
namespace {

using namespace define::Tag;
using PLAY_MODE = CraftStateManager::PLAY_MODE;

constexpr char MASTER_RECORD[] = "AssetInformation/CraftPartsMaster";
constexpr char CRAFT_VERSION[] = "1.8.0";
constexpr float OLD_TEXT_DROP = 0.2f;
constexpr int MAX_PENDING_LOADS = 9;
constexpr int FRAMES_BEFORE_FIRST_CHECK = 2;
constexpr int MAX_PIECES = 500;
constexpr std::size_t MAX_TEXT_BYTES = 1000;

// Depth first, each part before its members.
void Flatten(const std::vector<DeployParts>& records, std::vector<const DeployParts*>& all) {
  for (const DeployParts& record : records) {
    all.push_back(&record);
    Flatten(record.GroupList, all);
  }
}

void CheckRecord(const DeployParts& record) {
  const std::string& tag = record.PartsTag;
  if (!tag.empty() && tag != SceneObject::UNTAGGED && std::ranges::count(PART_TAGS, tag) == 0) {
    throw DataError("a part has a tag that is not the mode's");
  }
  // The limit is in bytes: kana take 3 each in UTF-8, so a text of 333 passes and one of 334 does
  // not.
  if (record.TextMessage.size() > MAX_TEXT_BYTES) throw DataError("a text is too long");
}

// A few intricate parts in a heap are as bad as many plain ones.
void CheckCost(const SceneObject& root) {
  int pieces = 0;
  for (const auto collider : root.GetComponentsInChildren<Collider>()) {
    // One that is too small to be simulated may yet grow.
    pieces += std::max(CountPieces(collider->GetShape()),
                       CountPieces(collider->GetShape(), collider->Object().ToWorld()));
  }
  if (pieces > MAX_PIECES) throw DataError("the stage is too intricate");
}

bool IsCordEnd(const DeployParts& record) {
  return record.PartsTag == TAG_ELASTIC_CODE && !record.ElasticCord.IsNull();
}

// Whether the members move as one body with the part itself.
bool FusesMembers(const DeployParts& record) {
  // Looks at direct members only: a cord end further down fuses the members of its own parent, not
  // these.
  return record.PartsTag == TAG_GROUP || std::ranges::any_of(record.GroupList, IsCordEnd);
}

}  // namespace

void PartsManager::Describe(Fields<PartsManager>& fields) {
  fields("startAsleep", &PartsManager::m_IsStartRigidBodySleep);
}

void PartsManager::Start() {
  Debug::Log("----------Init----------");
  CraftStateManager::SetPlayMode(PLAY_MODE::LOAD_PHYSICS);
  const CraftInfo& listed = SceneStraideData::Current().SelectCraftDataInfo;
  // Matches this one version exactly. ApplyTag uses it to lower the texts of such a stage.
  m_IsVersion1_8_0 = listed && listed->CraftAppVersion == CRAFT_VERSION;
  StartRoutine(LoadPartsMasterData());
}

Routine PartsManager::LoadPartsMasterData() {
  const HeldAsset master(*AssetInformation::Named(MASTER_RECORD));
  while (!master.Handle().Finished) co_await NextFrame();
  m_PartsMasterData = zindocraft::CraftPartsMaster::From(master.Handle());
  // Says that the load has ended, not that it worked; Build tests the catalogue itself.
  m_IsMasterLoading = false;
}

bool PartsManager::IsMasterLoading() { return Instance() && Instance()->m_IsMasterLoading; }

const zindocraft::CraftPartsMaster* PartsManager::PartsMasterData() {
  const auto self = Instance();
  return self && self->m_PartsMasterData ? &*self->m_PartsMasterData : nullptr;
}

// Has a value from LetGo until the parts are removed: let go at frame 120, a stage gives 5 at
// frame 125.
std::optional<int> PartsManager::FramesInPlay() {
  const auto self = Instance();
  if (!self || !self->m_FirstFrame) return std::nullopt;
  return Time::Frame() - *self->m_FirstFrame;
}

void PartsManager::LoadPhysicsPartsList(Action<> load_end_callback) {
  const auto self = Instance();
  if (!self) return;
  const PhysicsPersonalManager::Document document = PhysicsPersonalManager::EditData();
  if (!document) return CraftStateManager::SetPlayMode(PLAY_MODE::CRAFT);

  // Whoever waits for a build that this one replaces is told when this one ends.
  if (load_end_callback) self->m_LoadEndCallback = std::move(load_end_callback);
  // Stopped before the parts are removed, or the old build could go on to place its own among the
  // new ones.
  self->m_Build.Stop();
  self->RemoveParts();
  // A failure left over from an earlier build would end this one after its first record.
  self->m_IsLoadFail = false;
  self->m_Build = self->StartRoutine(self->Build(document));
}

void PartsManager::RemoveParts() {
  m_FirstFrame.reset();
  for (const Ref<SceneObject> part : Object().Children()) {
    part->SetActive(false);  // or its successors would find it by its name or its tag
    part->Destroy();
  }
}

Routine PartsManager::Build(std::shared_ptr<const PartsStorageManager> document) {
  // These point into the document, which the routine's own shared_ptr keeps alive while it waits.
  std::vector<const DeployParts*> records;
  Flatten(document->PartsList, records);
  if (records.size() > MAX_PARTS) {
    Fail("the stage has too many parts", PhysicsPersonalManager::StartMissingInformationProcess);
    co_return;
  }
  // Needed from here on, as LoadAsset and AddPhysicsParts use the catalogue without a test.
  if (!m_PartsMasterData) {
    Fail("the parts catalogue did not load", PhysicsPersonalManager::StartMissingAssetProcess);
    co_return;
  }
  for (const DeployParts* record : records) {
    co_await LoadAsset(record->CatalogueUuid());
    // One failure is enough: Miss has already run its hook, and going on could run another.
    if (m_IsLoadFail) break;
  }
  try {
    // The goal, the floor and the music are the stage's even when a part of it is missing.
    SetUpConditions(*document);
    if (m_IsLoadFail) co_return;
    // All records are checked before the first is placed, so a bad one is found before any object
    // is made.
    for (const DeployParts* record : records) CheckRecord(*record);
    // Has to follow SetUpConditions, because a clear-range part asks for the goal as it is placed.
    Place(*document);
    // Counts the colliders that really came out of the templates, so it can run only after
    // placing. A total of 500 pieces passes, and 501 fails the build.
    CheckCost(Object());
  } catch (const DataError& error) {
    Fail(error.what(), PhysicsPersonalManager::StartMissingInformationProcess);
    co_return;
  }
  co_await NextFrame();

  // The stage is there to be seen, though nothing of it moves yet.
  std::exchange(m_LoadEndCallback, nullptr)();
  LetGo();
  // Otherwise a stage would be cleared at once, for nothing being in its goal area.
  if (GoalManager::Condition().IsLeaving() && !FindWithTag(TAG_CLEAR_TARGET)) co_return;
  co_await Frames(FRAMES_BEFORE_FIRST_CHECK);
  // A goal of leaving can be met with nothing ever touching the area. No contact would then ask
  // for a check, so the first one is asked for here.
  GoalManager::StartClearCheck();
}

// Takes the uuid by value, as a reference to the caller's temporary might not last through the
// waits. A part without a uuid needs no template, and one that is already listed is not loaded
// again, so twenty equal parts cost one load.
Routine PartsManager::LoadAsset(std::string uuid) {
  if (uuid.empty() || m_DeployedGameAssetList.contains(uuid)) co_return;
  const zindocraft::CraftPartsInformation* entry = m_PartsMasterData->Find(uuid);
  if (!entry || !entry->parts) {
    Miss("Missing CraftPartsInformation UUID = " + uuid,
         PhysicsPersonalManager::StartMissingInformationProcess);
    co_return;
  }
  // Holds back while more than 9 loads are queued, so that a large stage does not queue all its
  // templates at once.
  while (AssetLoadManager::Instance()->PendingQueueCount() > MAX_PENDING_LOADS)
    co_await NextFrame();

  const HeldAsset loading(*entry->parts);
  while (!loading.Handle().Finished) co_await NextFrame();
  // A load that failed is finished too, so only the template itself tells whether it worked.
  if (loading.Handle().Get<Template>()) {
    m_DeployedGameAssetList.try_emplace(uuid, *entry->parts);
  } else {
    Miss("Missing Asset UUID = " + uuid, PhysicsPersonalManager::StartMissingAssetProcess);
  }
}

// Before anything is placed, so the mode stays as it was: the hook's dialog covers the field.
void PartsManager::Miss(const std::string& warning, void (*run_hook)()) {
  Debug::LogWarning(warning);
  m_IsLoadFail = true;
  run_hook();
}

void PartsManager::Fail(const std::string& warning, void (*run_hook)()) {
  RemoveParts();
  // Nothing may be drawn on half a stage, let alone clear it.
  CraftStateManager::SetPlayMode(PLAY_MODE::LOAD_PHYSICS);
  Miss(warning, run_hook);
}

void PartsManager::SetUpConditions(const PartsStorageManager& document) {
  GoalManager::ParseFromJSON(document.GoalConditon);
  // After a clear the state has to go back to CHECK, or GameClear would return without doing
  // anything for the new stage.
  GoalManager::InitState();
  FloorManager::ParseFromJSON(document.FloorConditon);
  CraftBGMManager::ParseFromJSON(document.BgmInfo);
}

void PartsManager::Place(const PartsStorageManager& document) {
  for (const DeployParts& record : document.PartsList) AddPhysicsParts(record, Object(), true);
}

// Makes a holder with its template below it, and then its members in the same way. A group's
// holder has the body and its members have none; members of a part that does not fuse them each
// get their own.
Ref<PhysicsParts> PartsManager::AddPhysicsParts(const DeployParts& record, SceneObject& parent,
                                                bool has_own_body) {
  const Ref<SceneObject> holder = SceneObject::Create(record.ObjectName, parent);
  record.SetTransformParam(*holder);
  // Kinematic from the start, so that parts placed early do not fall while the rest of the stage
  // is being built.
  if (has_own_body) holder->AddComponent<Body>()->SetKinematic(true);

  Ref<SceneObject> prefab;
  Color color;
  if (const std::string uuid = record.CatalogueUuid(); !uuid.empty()) {
    // The build has loaded each uuid in the document before placing starts, so the template and
    // its catalogue entry are both there.
    prefab = m_DeployedGameAssetList.at(uuid).Instantiate({.parent = holder});
    prefab->SetName(uuid);
    color = m_PartsMasterData->Find(uuid)->color;
  }
  const Ref<PhysicsParts> part = holder->AddComponent<PhysicsParts>();
  part->Settings(prefab, color, record);
  if (prefab) ApplyTag(*part, record);

  const bool fuses = FusesMembers(record);
  for (const DeployParts& member_record : record.GroupList) {
    const Ref<PhysicsParts> member = AddPhysicsParts(member_record, *holder, !fuses);
    // Marks ends that are members of a part. One placed directly on the field is never marked, and
    // InstallAll needs to know this later.
    if (const auto cord = member->GetComponent<ElasticCordObject>()) cord->ConnectCord();
    part->AddMember(member->Object());
  }
  // Comes after the members, so that what is set up on the holder can find them.
  part->ApplySettingsObjects(record);
  return part;
}

// Needs a part with a template, as both cases work on that; the caller skips the others.
void PartsManager::ApplyTag(PhysicsParts& part, const DeployParts& record) const {
  const Ref<SceneObject> prefab = part.PrefabParts();
  if (part.HasTag(TAG_CLEAR_RANGE)) {
    // The wall is added even if the goal lies elsewhere, but then it counts nothing.
    const bool is_goal = GoalManager::Condition().goal == define::GOAL_TYPE::RANGE;
    prefab->AddComponent<HitCheckWall>()->SelectClearInRange(is_goal);
  } else if (part.HasTag(TAG_TEXT_OBJECT)) {
    if (const auto text = prefab->GetComponentInChildren<TextRenderer>()) {
      text->SetText(record.TextMessage);
    }
    if (m_IsVersion1_8_0) prefab->SetLocalPosition({0, -OLD_TEXT_DROP});
  }
}

void PartsManager::LetGo() {
  for (const Ref<SceneObject> holder : Object().Children()) {
    // Parts of an earlier build are switched off first and may still be children here; they must
    // not be let go with the new ones.
    const auto part = holder->IsActive() ? holder->GetComponent<PhysicsParts>() : nullptr;
    if (!part) continue;
    if (m_IsStartRigidBodySleep) {
      CraftRigidbodyUtil::SetIsKinematic(holder->GetComponent<Body>(), true);
    } else {
      part->LetGo();
    }
  }
  // Joins the bodies only after the loop above has settled how each of them is held.
  ElasticCordObject::InstallAll(Object());
  m_IsAsleep = m_IsStartRigidBodySleep;
  m_FirstFrame = Time::Frame();
  // Comes last: walls and hit actions ignore contacts until the mode is PHYSICS, so none counts
  // before the whole stage is ready.
  CraftStateManager::SetPlayMode(PLAY_MODE::PHYSICS);
}

void PartsManager::SetRigidBodyParam() {
  const auto self = Instance();
  // Does its work once, and only for a stage that was started asleep; further calls find the flag
  // cleared.
  if (!self || !std::exchange(self->m_IsAsleep, false)) return;
  // Goes through the members as well, where the start of play lets go of the field's direct
  // children only.
  for (const auto part : self->Object().GetComponentsInChildren<PhysicsParts>()) part->LetGo();
}

}  // namespace jp::co::vesko::physics::craft

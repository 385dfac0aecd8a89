/*
 * Holds the mode of play and starts or restarts a stage from its document. A start stores the
 * document, switches to PHYSICS and then has the parts loaded; a restart first clears strokes, hit
 * list and clear mark, and loads them again from the stored document. The hooks live on the play
 * field's instance, so they have to be set while a field exists and before the start whose outcome
 * they are to hear of.
 */
#include "userstage/runtime/physics_personal_manager.h"

#include "userstage/runtime/goal_displays.h"
#include "userstage/runtime/goal_manager.h"
#include "userstage/runtime/parts_manager.h"
#include "userstage/runtime/physics_draw_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

struct PlayState {
  CraftStateManager::PLAY_MODE m_PlayMode = CraftStateManager::PLAY_MODE::TITLE;
};

using Entry = PhysicsPersonalManager;

}  // namespace

CraftStateManager::PLAY_MODE CraftStateManager::PlayMode() {
  return World::State<PlayState>().m_PlayMode;
}

// The mode is stored before PhysicsDrawManager is told, so code that it runs and that asks
// PlayMode() already gets the new one.
void CraftStateManager::SetPlayMode(PLAY_MODE mode) {
  World::State<PlayState>().m_PlayMode = mode;
  PhysicsDrawManager::ChangeState(mode);
}

Entry::Document Entry::EditData() { return Instance() ? Instance()->m_EditData : nullptr; }

void Entry::StartPhysicsMode(Document data, Action<> load_end_callback) {
  // On this return load_end_callback is dropped without being run.
  if (!data || !Instance()) return;
  Instance()->m_EditData = std::move(data);
  CraftStateManager::SetPlayMode(CraftStateManager::PLAY_MODE::PHYSICS);
  PartsManager::LoadPhysicsPartsList(std::move(load_end_callback));
}

void Entry::ResetPhysics(Action<> load_end_callback) {
  PhysicsDrawManager::Reset();
  GoalManager::ResetHitList();
  ClearCount::ViewClearCount(false);
  PartsManager::LoadPhysicsPartsList(std::move(load_end_callback));
}

void Entry::SetMissingInformationProcess(Action<> action) {
  Store(&Entry::m_MissingInformationProcess, std::move(action));
}

void Entry::SetMissingAssetProcess(Action<> action) {
  Store(&Entry::m_MissingAssetProcess, std::move(action));
}

void Entry::SetMissingPartProcess(const Action<>& action) {
  SetMissingInformationProcess(action);
  SetMissingAssetProcess(action);
}

void Entry::SetProcessCleared(Action<> action) {
  Store(&Entry::m_ProcessCleared, std::move(action));
}

void Entry::SetProcessAfterCleared(Action<> action) {
  Store(&Entry::m_ProcessAfterCleared, std::move(action));
}

void Entry::StartMissingInformationProcess() { Run(&Entry::m_MissingInformationProcess); }

void Entry::StartMissingAssetProcess() { Run(&Entry::m_MissingAssetProcess); }

void Entry::RunProcessCleared() { Run(&Entry::m_ProcessCleared); }

void Entry::RunProcessAfterCleared() { Run(&Entry::m_ProcessAfterCleared); }

// Process is a pointer to one of the Action members, which lets one function serve all four hooks.
// Storing again replaces the earlier action.
void Entry::Store(Process process, Action<> action) {
  if (const auto self = Instance()) (*self).*process = std::move(action);
}

// The action stays stored after it has run, so a hook set once also serves the restarts that
// follow.
void Entry::Run(Process process) {
  if (const auto self = Instance()) ((*self).*process)();
}

}  // namespace jp::co::vesko::physics::craft

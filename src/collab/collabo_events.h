// The events that the game knows. They differ in their screen and in what their end unlocks.
#pragma once

#include <optional>

#include "collab/collabo_base.h"
#include "framework/held_asset.h"
#include "framework/layer_manager_script.h"
#include "progress/system_assets.h"

namespace jp::co::vesko::physics::collabo {

// An event whose screen is a template with a CollaboScreen on its root.
class ScreenCollabo : public CollaboBase {
 public:
  bool CreateCollaboLayer(SceneObject& parent) override;
  void DestroyCollaboLayer() override;
  void LeaveCollaboLayerForGame() override;

 protected:
  using UI = SystemAssetsEnum::UI;
  using MainLayer = LayerManagerScript::MainLayer;

  ScreenCollabo(const EventInfo& info, UI slot, MainLayer next = MainLayer::STAGE_SELECT)
      : CollaboBase(info), m_Slot(slot), m_NextLayer(next) {}

 private:
  void CloseScreen();

  UI m_Slot;
  MainLayer m_NextLayer;
  std::optional<HeldAsset> m_Asset;
  Ref<SceneObject> m_Screen;
};

class TollmarkCollabo : public ScreenCollabo {
 public:
  explicit TollmarkCollabo(const EventInfo& info) : ScreenCollabo(info, UI::Tollmark) {}
};

class FenwispCollabo : public ScreenCollabo {
 public:
  explicit FenwispCollabo(const EventInfo& info) : ScreenCollabo(info, UI::Fenwisp) {}
};

class WendrickCollabo : public ScreenCollabo {
 public:
  explicit WendrickCollabo(const EventInfo& info) : ScreenCollabo(info, UI::Wendrick) {}

  void EndCollabo() override {}
};

// Its end also opens its linked pages.
class DunmorrowCollabo : public ScreenCollabo {
 public:
  explicit DunmorrowCollabo(const EventInfo& info) : ScreenCollabo(info, UI::Dunmorrow) {}

  int CollaboPageUnlockNum() const override;
  void EndCollabo() override;
};

// Its end opens only the first half of its page.
class QuizCollabo : public ScreenCollabo {
 public:
  explicit QuizCollabo(const EventInfo& info)
      : ScreenCollabo(info, UI::QuizCollaboCanvas, MainLayer::QUESTION_SELECT) {}

  int CollaboPageUnlockNum() const override;
  void EndCollabo() override { UnlockEventPageUpTo(PAGE_SLOTS / 2); }
};

// Stands for an event that this build does not know, and keeps its page unavailable.
class NullCollabo : public CollaboBase {
 public:
  void EndCollabo() override {}
};

namespace CollaboFactory {

// By the event page's stageUID. All unknown events share one NullCollabo.
std::shared_ptr<CollaboBase> create(const EventInfo& info);
std::shared_ptr<CollaboBase> SharedNullCollabo();

}  // namespace CollaboFactory

}  // namespace jp::co::vesko::physics::collabo

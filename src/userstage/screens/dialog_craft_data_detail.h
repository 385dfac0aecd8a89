#pragma once

#include "engine/ui/slider.h"
#include "userstage/screens/dialog_manager.h"
#include "userstage/screens/widgets.h"

namespace jp::co::vesko::physics::craft {

// One stage on three pages (information, review, relation), with all that a player can do about it.
// It shows what is known at once, and again when the service has sent the details.
class DialogCraftDataDetail : public DialogBase {
 public:
  // "header", "information", "review" (the structs below), "menuToggles" and their
  // "pages"; a message for every OnPress...
  static void Describe(Fields<DialogCraftDataDetail>& fields);

  void SetStartMenuId(int page) { m_MenuToggles.at(page)->SetOn(true); }
  void SetFromPhysicsScene(bool from_physics_scene);
  void SetPlayBeforeProcess(Action<> process) { m_PlayBeforeProcess = std::move(process); }

 private:
  struct Header {
    static void Describe(Fields<Header>& fields);
    void Show(const CraftInfo& stage) const;

    Ref<UiLabel> title, creator, tag;
    Ref<StarGauge> difficulty;
    Ref<ThumbnailView> thumbnail;
    Ref<UiButton> play, mylist, like;
    Ref<SceneObject> follow_on, follow_off;  // shown while the creator is followed, and while not
  };

  struct Information {
    static void Describe(Fields<Information>& fields);
    void Show(const CraftInfo& stage) const;

    Ref<UiLabel> comment, id, date, creator, tag, version;
    Ref<SceneObject> comment_gloss;  // for our own notices, not for a creator's words
    Ref<UiLabel> mylist_count, play_count, clear_rate, like_count;
    Ref<StarGauge> difficulty;
    Ref<ThumbnailView> thumbnail;
    Ref<UiButton> share;
  };

  struct Review {
    static void Describe(Fields<Review>& fields);
    void Show(const CraftInfo& stage) const;

    Ref<UiLabel> like_count, vote_sum;
    std::vector<Ref<UiSlider>> votes;  // from one star up
    std::vector<Ref<UiButton>> buttons;
  };

  void Init() override;
  void ClosedProcess() override;

  void OnToggleChange(bool on);
  void UpdateData();
  void Reload();
  Action<> Reopening() const;

  void OnPressPlay();
  void OnPressMylist();
  void OnPressLike();
  void OnPressFollowRegister();
  void OnPressFollowDelete();
  void OnFollowChanged(bool success);
  void OnPressDifficultyVote() { DialogManager::StartDialogDifficultyVote(Reopening()); }
  void OnPressReport() { DialogManager::StartDialogSendReport(Reopening()); }
  void OnPressMail();
  void OnPressShare();

  Header m_Header;
  Information m_Information;
  Review m_Review;
  std::vector<Ref<UiToggle>> m_MenuToggles;
  std::vector<Ref<SceneObject>> m_Pages;

  CraftInfo m_CraftDataInfo;
  bool m_IsFromPyhsicsScene = false;
  Action<> m_PlayBeforeProcess;
};

}  // namespace jp::co::vesko::physics::craft

// The my list: a hundred numbered slots on five pages, one above the other.
#pragma once

#include "engine/scene/template.h"
#include "engine/ui/scroll_view.h"
#include "framework/phrase.h"
#include "userstage/screens/main_menu_manager.h"
#include "userstage/screens/widgets.h"
#include "userstage/service/craft_connect_manager.h"

namespace jp::co::vesko::physics::craft {

class MylistSlot;

// One of the dots: a button, with the child "Icon".
class PagePoint : public Component {
 public:
  void Init(int index, Action<int> go_to_page);
  // Bright if it is the dot of that page.
  void ChangeColor(int index);

 private:
  void PushPoint() { m_PageSelect(m_Index); }

  int m_Index = -1;
  Ref<UiImage> m_Image;
  Action<int> m_PageSelect;
};

// The column of dots, one for each page.
class PageIndexMarker : public Component {
 public:
  // "point" (a dot's template)
  static void Describe(Fields<PageIndexMarker>& fields);

  void Init(int page_count, Action<int> go_to_page);
  // Nothing for a page that has no dot.
  void SetPagePoint(int index);

 private:
  Asset<Template> m_Point;
  std::vector<Ref<PagePoint>> m_MarkerList;
};

class MenuPageMylist : public MenuPageBase {
 public:
  static constexpr int MAX_PAGE_NUM = 5;
  static constexpr int PAGE_ICON_NUM = 20;

  // What the slots show.
  enum class STATE { DIFFICULTY, DOWNLOAD_COUNT, MYLIST_COUNT, CLEAR_RATE, LARGE_THUMBNAIL, MAX };

  // "scrollView", "marker", the templates "page" and "slot", "stateText" and "stateNames" (in the
  // order of STATE), "editBefore" and "editAfter" (the controls outside and inside the edit mode),
  // "emptyNote"; a message for every OnPress...
  static void Describe(Fields<MenuPageMylist>& fields);

  // Every showing fetches the list anew.
  void SetViewPage(bool shown) override;
  void SetScrollActive(bool active) override;

 private:
  void Update() override;

  void SetPage();
  void UpdateSlot();
  void GotoPage(int index) { m_TargetPage = index; }
  void ScrollTo(float position) { m_ScrollView->SetNormalizedPosition({0, position}); }
  void SetEditing(bool editing);

  void OnMylist(const CraftConnectManager::ServiceMylist* on_service);
  void OnDetails(const std::vector<CraftDetailData>* details);
  void Delete(const std::vector<int>& craft_ids);

  void OnPressState();
  void OnPressReload();
  void OnPressEdit();
  void OnPressEditCancel() { SetEditing(false); }
  void OnPressEditApply();

  Ref<UiScrollView> m_ScrollView;
  Ref<PageIndexMarker> m_Marker;
  Asset<Template> m_Page;
  Asset<Template> m_Slot;
  Ref<UiLabel> m_StateText;
  std::vector<Phrase> m_StateNames;
  Ref<SceneObject> m_EditBeforeObjects;
  Ref<SceneObject> m_EditAfterObjects;
  Ref<SceneObject> m_EmptyNote;

  STATE m_State = STATE::DIFFICULTY;
  std::vector<Ref<MylistSlot>> m_SlotList;
  int m_PageIndex = 0;
  std::optional<int> m_TargetPage;  // while the column glides to one
  float m_PrevScrollValue = 0;
};

class MylistSlot : public Component {
 public:
  // "default" and "large" (the two views, as the struct below), "value", "cleared", "deleteCheck",
  // "colors" (the backgrounds, in turn), "noneColor"; the message "PushButtonGotoMain"
  static void Describe(Fields<MylistSlot>& fields);

  void InitSlot(int index);
  void UpdateSlot(MenuPageMylist::STATE state);
  void SetDeleteCheckEnable(bool enable);

  const CraftInfo& Info() const { return m_Info; }  // null for an empty slot
  bool IsDeleteCheck() const { return m_Info && m_DeleteCheckToggle->IsOn(); }

 private:
  struct View {
    static void Describe(Fields<View>& fields);

    Ref<SceneObject> content;
    Ref<UiLabel> index;
    Ref<StarGauge> star;
    Ref<ThumbnailView> thumbnail;
  };

  std::string ValueText() const;
  void PushButtonGotoMain();

  View m_Default;
  View m_Large;
  Ref<UiLabel> m_ValueText;
  Ref<SceneObject> m_ClearedImage;
  Ref<UiToggle> m_DeleteCheckToggle;
  std::vector<Color> m_BackgroundColors;
  Color m_NoneBackgroundColor;

  int m_SlotID = 0;
  CraftInfo m_Info;
  MenuPageMylist::STATE m_State = MenuPageMylist::STATE::DIFFICULTY;
};

}  // namespace jp::co::vesko::physics::craft

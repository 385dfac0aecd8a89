// The question buttons of the older paged menu (menu_layer_script.h), one class for each layout.
// Their templates are templates/ui/menu_type_*.json.
#pragma once

#include "engine/graphics/renderer.h"
#include "progress/stage_composition.h"

class MenuItemBaseScript : public Component {
 public:
  enum class ItemState { LOCK, NOT_CLEAR, CLEAR };

  // "button", "number"
  static void Describe(Fields<MenuItemBaseScript>& fields);

  // `idx` is from 1 to 20.
  void Initialize(int idx);
  // For its question on the current page.
  void SetButtonState(ItemState state);
  void TouchAction();

 protected:
  int Slot() const { return m_ButtonIdx - 1; }
  const QuestionInformation& Question() const;
  int QuestionIndex() const { return static_cast<int>(Question().questionUID) - 1; }

 private:
  virtual void ShowDetails(ItemState) {}
  virtual void Open();

  Ref<SpriteRenderer> m_Button;
  Ref<TextRenderer> m_Number;
  int m_ButtonIdx = 1;
  ItemState m_ButtonState = ItemState::NOT_CLEAR;
};

// The number alone.
class MenuItemTypeAScript : public MenuItemBaseScript {};

// With the thumbnail and the best stroke count.
class MenuItemTypeBScript : public MenuItemBaseScript {
 public:
  // "thumbnail", "strokes"
  static void Describe(Fields<MenuItemTypeBScript>& fields);

 private:
  void ShowDetails(ItemState state) override;

  Ref<SpriteRenderer> m_Thumbnail;
  Ref<TextRenderer> m_Strokes;
};

// With the number of players who have solved the question.
class MenuItemTypeCScript : public MenuItemBaseScript {
 public:
  // "solvers"
  static void Describe(Fields<MenuItemTypeCScript>& fields);

 private:
  void ShowDetails(ItemState state) override;

  Ref<TextRenderer> m_Solvers;
};

// Leads to the friends screen.
class MenuItemTypeDScript : public MenuItemBaseScript {
  void Open() override;
};

// These two serve the friends screen too.

// Empties the renderer, and fills it once the thumbnail of the current page's slot has loaded.
Routine ShowThumbnail(Ref<SpriteRenderer> renderer, int slot);
// Loads the slot's question under the connecting view, and pushes the game screen.
Routine PlayQuestion(int slot);

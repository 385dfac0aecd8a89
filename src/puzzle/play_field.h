// The part of the game screen that questions are played on (templates/puzzle/field.json), and the
// steps of an attempt that the screen and the headless runner share: begin, retry, clear, leave.
// It sits on the object tagged "game", and is all that question code knows of that screen.
#pragma once

#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/scene/component.h"

class PlayField : public Component {
 public:
  static void Describe(Fields<PlayField>& fields);

  // Empty unless the game screen is on show.
  static Ref<PlayField> Current();

  // On entering the screen: white walls, no clear mark, no strokes.
  void Begin();

  // Not once the question is cleared, nor during the count-down.
  bool CanRetry() const;
  // Starts the question over if that is allowed, and says whether it was.
  bool Retry();

  // Shows the clear mark that fits the number of strokes, and begins the clear wait.
  void ShowClear();
  // From ShowClear until the question is left.
  bool HasClearWaitBegun() const { return m_ClearShown; }

  // Tears the question down, and undoes what it did to gravity, drawing and the scenery.
  void Leave();

  // Some questions move the clear mark out of their way.
  Ref<SceneObject> Result() const { return m_ResultObject; }
  // The draw/finger toggle; inactive unless the question offers the finger.
  Ref<SceneObject> FingerUI() const { return m_FingerUI; }
  const std::vector<Ref<SpriteRenderer>>& FieldBlocks() const { return m_FieldBlocks; }

 private:
  void OnCreate() override;
  void RestoreScenery();
  void WhitenWalls();

  Ref<SceneObject> m_ResultObject;
  Ref<SceneObject> m_FingerUI;
  std::vector<Ref<SpriteRenderer>> m_FieldBlocks;
  std::vector<int> m_WallOrders;  // as the scene has them
  bool m_ClearShown = false;
};

// Where a stroke was cut short by something solid or by a place where nothing can be drawn: a
// cross that shows at once beside the stroke's last dot, and fades.
#pragma once

#include "engine/scene/component.h"

class StrokeEndMark : public Component {
 public:
  static constexpr char TEMPLATE[] = "templates/puzzle/stroke_end.json";

  static constexpr float HOLD_SECONDS = 0.3f;
  static constexpr float FADE_SECONDS = 0.4f;

  static void Describe(Fields<StrokeEndMark>& fields);

 private:
  void Start() override;
  Routine Fade();
};

/*
 * Keeps the mark at full strength for 0.3 s, fades it to nothing over 0.4 s, then destroys its
 * object.
 */
#include "puzzle/stroke_end_mark.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/fields.h"

void StrokeEndMark::Describe(Fields<StrokeEndMark>& /*fields*/) {}

void StrokeEndMark::Start() { StartRoutine(Fade()); }

Routine StrokeEndMark::Fade() {
  co_await Seconds(HOLD_SECONDS);
  const auto picture = GetComponent<Renderer>();
  const Color full = picture->GetColor();
  for (float left = FADE_SECONDS; left > 0; left -= Time::DELTA) {
    // Scales the alpha it began with: from 0.8, half-way gives 0.4.
    picture->SetColor(full.WithAlpha(full.a * left / FADE_SECONDS));
    co_await NextFrame();
  }
  Object().Destroy();
}

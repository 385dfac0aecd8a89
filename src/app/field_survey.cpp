/*
 * Turns the state of the play field into a set of text lines, so that two surveys can be compared
 * line by line. SurveyField writes the global settings first, then SurveyTree walks down from the
 * root objects and adds a line per object, with LookOf supplying the details of active ones. As
 * the lines form a set, the order of objects does not matter, and neither does the number of
 * identical ones.
 */
#include "app/field_survey.h"

#include <fmt/format.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "framework/input_manager_script.h"
#include "framework/touch_event_manager.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/play_field.h"

namespace {

// Three decimals hide tiny drift: 1.23441 and 1.23442 both read 1.234, so they do not show up as a
// difference.
std::string Text(Vec2 vector) { return fmt::format("({:.3f}, {:.3f})", vector.x, vector.y); }

std::string Text(Color color) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", color.r, color.g, color.b, color.a);
}

// What only matters while the object is active: an inactive one gets it anew before it shows.
std::string LookOf(const SceneObject& object) {
  std::string text = fmt::format(", at {}, turned {:.1f}, scaled {}", Text(object.Position().XY()),
                                 object.Angle(), Text(object.WorldScale()));
  for (const Ref<Renderer>& renderer : object.GetComponents<Renderer>()) {
    // The product of both colours, so a change to either one shows, unless the two cancel out.
    text +=
        fmt::format(", colour {}, order {}", Text(renderer->GetColor() * renderer->MaterialColor()),
                    renderer->SortingOrder());
  }
  for (const Ref<Collider>& collider : object.GetComponents<Collider>()) {
    text += fmt::format(", friction {}, bounciness {}", collider->Material().friction,
                        collider->Material().bounciness);
  }
  for (const Ref<Camera>& camera : object.GetComponents<Camera>()) {
    text += fmt::format(", half-height {}, background {}", camera->HalfHeight(),
                        Text(camera->Background().value_or(Color::Clear())));
  }
  return text;
}

void SurveyTree(SceneObject& object, std::set<std::string>& lines) {
  // A question that offers the toggle sets all of it up.
  if (Ref(object) == PlayField::Current()->FingerUI() && !object.IsActive()) return;

  const auto components = object.GetComponents<Component>();
  // These facts are recorded for inactive objects too. The path is part of the line, so objects
  // merge only if they share it along with the rest.
  std::string line = fmt::format(
      "{}: {}, tag {}, layer {}, {} of {} components enabled, {} triggers", object.Path(),
      object.IsActive() ? "active" : "inactive", object.Tag(), object.GetLayer().Name(),
      std::ranges::count_if(components, &Component::IsEnabled), components.size(),
      std::ranges::count_if(object.GetComponents<Collider>(), &Collider::IsTrigger));
  if (object.IsActive()) line += LookOf(object);
  lines.insert(std::move(line));
  for (const Ref<SceneObject>& child : object.Children()) SurveyTree(*child, lines);
}

}  // namespace

// Needs the field to be up: the drawing, input and touch managers and the current PlayField are
// used without a check for null.
std::set<std::string> SurveyField() {
  const auto drawing = PhysicsDrawManagerScript::Instance();
  std::set<std::string> lines = {
      fmt::format("gravity {}", Text(Physics::Gravity())),
      fmt::format("physics step {}", Time::PhysicsStep()),
      fmt::format("solids collide: {}", Physics::LayersCollide(QUESTION_LAYER, QUESTION_LAYER)),
      fmt::format("strokes: scale {}, mass scale {}, colour {}, layer {}", drawing->drawScale,
                  PhysicsDrawManagerScript::MassScale(), Text(drawing->drawColor),
                  drawing->ignoreDrawLayer.Name()),
      fmt::format("buttons locked: {}", InputManagerScript::Instance()->IsInvalidMode()),
      fmt::format("modal touch layer \"{}\"", TouchEventManager::Instance()->modalLayer)};
  for (const Ref<SceneObject>& root : RootObjects()) {
    // Services come into being at their first use, and are nothing one could see or touch.
    if (root->GetComponentInChildren<Renderer>() || root->GetComponentInChildren<Collider>()) {
      SurveyTree(*root, lines);
    }
  }
  return lines;
}

/*
 * Turns keys into clicks by a simulated finger. Each frame Update handles the full screen keys
 * first, then Escape and R. These go through the buttons from the newest to the oldest and take
 * the first whose name fits and whose middle a click would reach. Names alone decide what a button
 * is for, so a new button has to fit the word lists below to be found, and one that fits by chance
 * can be clicked too.
 */
#include "framework/key_shortcuts.h"

#include <algorithm>
#include <string_view>

#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/input/input.h"
#include "engine/io/settings_store.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect.h"
#include "framework/button_script.h"
#include "framework/input_manager_script.h"

namespace {

// Beside every real finger, so that a key's click never meets the mouse's.
constexpr int KEY_FINGER = 9;

// How the screens name their ways out and their retry buttons.
constexpr std::string_view CLOSE_WORDS[] = {"Close", "Cancel"};
constexpr std::string_view CLOSE_ENDINGS[] = {"No"};
// A message's only button, and the common two-button dialog's right one, which is its "no".
constexpr std::string_view CLOSE_NAMES[] = {"DialogOk", "CommonOk", "DialogRight"};
// "BackButton" needs its own entry because it ends in "Button", not in "Back". As these are
// endings, "MenuBack" fits and "Background" does not.
constexpr std::string_view BACK_ENDINGS[] = {"Back", "BackButton"};
constexpr std::string_view BACK_BEGINNINGS[] = {"ExitButton", "CraftExit", "LeaveCraft"};
constexpr std::string_view RETRY_BEGINNINGS[] = {"RetryButton", "CraftRetry"};

using Words = std::span<const std::string_view>;

bool Contains(std::string_view name, Words words) {
  return std::ranges::any_of(words, [name](auto word) { return name.find(word) != name.npos; });
}
bool EndsWith(std::string_view name, Words endings) {
  return std::ranges::any_of(endings, [name](auto ending) { return name.ends_with(ending); });
}
bool BeginsWith(std::string_view name, Words beginnings) {
  return std::ranges::any_of(beginnings, [name](auto start) { return name.starts_with(start); });
}

// The words may stand anywhere, the endings only last, and the names must match whole, all with
// their capitals. "CloseButton" passes, while "GateClosed" contains "Close" but is turned down for
// its ending.
bool IsClose(std::string_view name) {
  return (Contains(name, CLOSE_WORDS) && !name.ends_with("Closed")) ||
         EndsWith(name, CLOSE_ENDINGS) || std::ranges::count(CLOSE_NAMES, name) > 0;
}
bool IsBack(std::string_view name) {
  return EndsWith(name, BACK_ENDINGS) || BeginsWith(name, BACK_BEGINNINGS);
}
bool IsRetry(std::string_view name) { return BeginsWith(name, RETRY_BEGINNINGS); }

// Climbs from the object to its parents, since a click may land on a child of the button, such as
// its caption. A null object is within nothing.
bool IsWithin(Ref<SceneObject> object, const SceneObject& root) {
  for (; object; object = object->Parent()) {
    if (object.Get() == &root) return true;
  }
  return false;
}

// Whether a click at its middle would reach it, as the input manager or the event system decides.
bool IsClickable(SceneObject& button) {
  // An object that no camera sees has no point to click. This check is also what lets Click use
  // the point without testing it.
  const std::optional<Vec2> point = FindScreenPoint(button);
  if (!point) return false;
  // A canvas widget answers to the event system, and other buttons to the input manager, so each
  // kind is tested by its own rules. The second kind repeats the conditions of
  // InputManagerScript::Update and Press: no lock, a main camera, and a hit on the current layer.
  if (const auto control = button.GetComponent<UiControl>()) {
    return control->IsInteractable() && EventSystem::Current() &&
           IsWithin(EventSystem::ObjectAt(*point), button);
  }
  const auto input = InputManagerScript::Instance();
  const auto camera = Camera::Main();
  if (!input || input->IsInvalidMode() || !camera) return false;
  const Ref<Collider> hit =
      Physics::OverlapPoint(camera->ScreenToWorld(*point), Layer(input->m_NowLayer));
  // The hit has to be this very button, because another collider may lie over its middle. The tag
  // leaves toggle buttons out.
  return hit && &hit->Object() == &button && hit->HasTag(InputManagerScript::BUTTON_TAG);
}

// The latest made of the clickable buttons whose names pass.
Ref<SceneObject> ClickableNamed(bool (*passes)(std::string_view)) {
  std::vector<Ref<SceneObject>> buttons;
  for (const auto button : FindComponents<ButtonScript>()) buttons.push_back(button->Object());
  for (const auto button : FindComponents<UiButton>()) buttons.push_back(button->Object());
  std::ranges::sort(buttons, std::ranges::greater(),
                    [](const auto& button) { return button->InstanceId(); });
  // A newer button that fails the click test does not end the search, so an older one can still be
  // chosen.
  for (const Ref<SceneObject> button : buttons) {
    if (passes(button->Name()) && IsClickable(*button)) return button;
  }
  return {};
}

void Click(const Ref<SceneObject>& button) {
  if (!button) return;
  // There is a point here, as the callers pass only buttons that IsClickable has accepted.
  const Vec2 point = *FindScreenPoint(*button);
  Input::Press(KEY_FINGER, point);
  Input::Release(KEY_FINGER);
}

}  // namespace

std::optional<Vec2> FindScreenPoint(SceneObject& object) {
  if (const std::optional<Rect> widget = ScreenRectOf(object)) return widget->Center();

  // The object's own position is the last resort, since its collider or picture may be centred
  // elsewhere.
  Vec2 point = object.Position().XY();
  if (const auto collider = object.GetComponent<Collider>()) {
    point = collider->Bounds().Center();
  } else if (const auto renderer = object.GetComponent<Renderer>()) {
    point = renderer->Bounds().Center();
  }
  std::vector<Ref<Camera>> cameras = FindComponents<Camera>();
  // The main camera goes first and wins if it draws the object's layer. It may be null, and it may
  // come up again later in the list, which changes nothing.
  cameras.insert(cameras.begin(), Camera::Main());
  for (const Ref<Camera> camera : cameras) {
    if (camera && camera->IsRunning() && camera->CullingMask().Contains(object.GetLayer())) {
      return camera->WorldToScreen(point);
    }
  }
  return std::nullopt;
}

Ref<SceneObject> KeyShortcuts::EscapeButton() {
  // Closing comes before going back, so a screen's back button is looked for only when no close
  // button can be clicked.
  const Ref<SceneObject> close = ClickableNamed(IsClose);
  return close ? close : ClickableNamed(IsBack);
}

Ref<SceneObject> KeyShortcuts::RetryButton() { return ClickableNamed(IsRetry); }

void KeyShortcuts::OnCreate() {
  Object().KeepAcrossScenes();
  Platform::SetFullScreen(SettingsStore::GetInt(FULL_SCREEN_KEY) != 0);
}

void KeyShortcuts::Update() {
  // This comes before the check for touches and text entry, so full screen can be switched even
  // while typing.
  for (const Keystroke& stroke : Input::Keystrokes()) {
    if (stroke.key == Key::F11 || (stroke.key == Key::Enter && stroke.alt)) {
      Platform::SetFullScreen(!Platform::IsFullScreen());
      // Saves what the platform reports after the switch rather than what was asked of it.
      SettingsStore::SetInt(FULL_SCREEN_KEY, Platform::IsFullScreen());
    }
  }
  // A held finger is in the middle of something of its own; a text field takes its own keys.
  if (!Input::Touches().empty() || Input::IsTextEntryActive()) return;
  if (Input::KeyPressed(Key::Escape)) Click(EscapeButton());
  if (Input::KeyPressed(Key::R)) Click(RetryButton());
}

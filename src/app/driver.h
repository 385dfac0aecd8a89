// Plays the current world as a person would: through the touch input and the keyboard, with no
// short cuts. `zindo-tool drive` gives it a script, and tests may also call it directly.
//
// A script has one command a line; blank lines and lines that start with "#" are skipped.
//   wait FRAMES
//   await NAME          until an object of that name is active
//   tap NAME            at the object's place on the screen
//   drag X1 Y1 X2 Y2    in the pixels of a `png`: 1136 x 640, from the top left
//   type TEXT
//   key NAME            at once, such as Escape, R, F11 or Alt+Enter
//   focus lost|back     as when the player turns to another window, and back again
//   solve               draws the open question's or user stage's solution, and waits for the clear
//   png FILE
//   quit
// A NAME is the rest of the line. It may be a path, and may leave out a final "(Clone)".
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

// A command that could not be met.
class DriveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Driver {

constexpr int AWAIT_FRAMES = 7200;

// Throws DriveError, with the line's number, at the first command that cannot be met or during
// which the world catches a callback error. Ends early when the game asks to quit.
void RunScript(std::string_view script, std::string_view origin = "script");

// Each of these throws DriveError when it cannot be met.

// As fast as it can, but at a player's pace while a request is out: time-outs count frames.
void Wait(int frames = 1);
// False when the condition still does not hold after that many frames.
bool WaitUntil(const std::function<bool()>& condition, int max_frames = AWAIT_FRAMES);
Ref<SceneObject> Await(std::string_view name);
// Until no active object has that name.
void AwaitGone(std::string_view name);
// Whether the game shows full screen, and keeps it so in the settings.
void ExpectFullScreen(bool full_screen);
// Like a player, it gives a locked screen or a widget that is still moving a few seconds first.
void Tap(std::string_view name);
// In screen pixels, from the bottom left.
void TapAt(Vec2 point);
void Drag(Vec2 from, Vec2 to);
void Type(std::string_view text);
// Throws for a name that no key has.
void PressKey(std::string_view name);
// As the window does when it loses and regains the focus.
void SetFocus(bool focused);
void Solve();
void SavePng(const std::filesystem::path& file);

// Empty unless it is active.
Ref<SceneObject> Find(std::string_view name);
// The middle of its widget, collider or picture, in screen pixels from the bottom left.
Vec2 ScreenPointOf(SceneObject& object);

}  // namespace Driver

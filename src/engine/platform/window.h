// The game's window. It shows the Screen letterboxed, drawn at the display's own resolution, and
// turns the mouse, touches and keys into Input.
#pragma once

#include <memory>
#include <string>

inline namespace engine {

struct WindowOptions {
  std::string title;
  // Zero: the Screen's proportions, at a size that suits the display.
  int width = 0;
  int height = 0;
  std::string icon;  // a sprite's asset path, or empty
};

class Window {
 public:
  // For the current world, which must outlive it. Throws std::runtime_error without a display.
  explicit Window(const WindowOptions& options);
  ~Window();

  // Steps the world 60 times a second, whatever the display's rate, until the window is closed or
  // the world asks to quit; then calls World::Quit. While the window lacks the focus or shows a
  // movie, the world is paused and takes no steps.
  void Run();

 private:
  class Loop;

  std::unique_ptr<Loop> m_Loop;
};

}  // namespace engine

/*
 * Opens the game's window and runs the loop that ties events, the world's steps and the presenter
 * together. Each turn handles the waiting events and then does one of three things: shows the
 * movie, plays the steps that are due, or rests while the window lacks the focus. In play, a frame
 * is asked of the world through FrameRequest, painted within the last due step and then handed to
 * Presenter. m_Focused and m_NeedsRedraw carry what the events said over to the turn's work.
 */
#include "engine/platform/window.h"

#include <fmt/format.h>

#include <chrono>
#include <optional>

#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/frame.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/sprite.h"
#include "engine/input/input.h"
#include "engine/platform/frame_clock.h"
#include "engine/platform/input_router.h"
#include "engine/platform/platform.h"
#include "engine/platform/presenter.h"
#include "engine/video/movie.h"

inline namespace engine {
namespace {

constexpr int ICON_SIDE = 128;
// The least at which the smallest text is still readable; a wider or taller window letterboxes.
constexpr int LEAST_WIDTH = 640;
constexpr int LEAST_HEIGHT = 360;
constexpr float SHARE_OF_DISPLAY = 0.75f;
constexpr int IDLE_MILLISECONDS = 100;
constexpr int MOVIE_MILLISECONDS = 8;

[[noreturn]] void FailToOpen() {
  throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
}

struct VideoSession {
  VideoSession() {
    // SDL can otherwise report one contact twice, as a touch and as a mouse. The hints come before
    // SDL_InitSubSystem, which picks the driver by one of them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The click that brings the window back to the front is meant for what lies under it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to choose, SDL would settle for a driver that shows nothing. The environment overrides.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) FailToOpen();
  }
  VideoSession(const VideoSession&) = delete;
  ~VideoSession() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// Paints the frame at its place in the world's step, when the window asks for one.
struct FrameRequest : System {
  void Draw() override {
    if (size) painted = PaintScene(size->x, size->y);
    size.reset();
  }

  std::optional<Vec2> size;
  DrawList painted;
};

Vec2 InitialSize(const WindowOptions& options) {
  if (options.width > 0 && options.height > 0) return Vec2(options.width, options.height);
  SDL_Rect display;
  if (SDL_GetDisplayUsableBounds(0, &display) != 0) return Screen::Size();
  // On a display of 1920 x 1080 usable, the window fits into 1440 x 810.
  return Letterbox(Screen::Size(), Vec2(display.w, display.h) * SHARE_OF_DISPLAY).Size();
}

Picture RenderIcon(const std::string& path) {
  DrawList list{ICON_SIDE, ICON_SIDE};
  const Rect area{{}, {ICON_SIDE, ICON_SIDE}};
  // Turns y over: 0 goes to 128 and 128 to 0.
  Painter(list, {{1, 0}, {0, -1}, {0, ICON_SIDE}}, area)
      .DrawSprite(*Assets::Load<Sprite>(path), area, Color::White());
  return RasterizeTransparent(list);
}

SdlPtr<SDL_Window> OpenWindow(const WindowOptions& options) {
  const Vec2 size = InitialSize(options);
  // Hidden until Loop has set its icon, least size and full screen state.
  SdlPtr<SDL_Window> window(SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
  if (!window) FailToOpen();
  return window;
}

// A thin bar along the bottom that tells how much of the movie is left.
Picture WithProgressBar(Picture frame, float progress) {
  // A frame 720 high gets 5 rows; one under 256 gets 1. At progress 0.5 and width 1280, 640 pixels
  // of each are white. Progress has to stay within 0 and 1, as more would run past the row.
  const int bar_height = std::max(1, frame.Height() / 128);
  for (int y = frame.Height() - bar_height; y < frame.Height(); ++y) {
    std::fill_n(&frame.At(0, y), static_cast<int>(frame.Width() * progress),
                Pixel::From(Color::White()));
  }
  return frame;
}

}  // namespace

class Window::Loop {
 public:
  explicit Loop(const WindowOptions& options)
      : m_Window(OpenWindow(options)), m_Presenter(*m_Window) {
    if (!options.icon.empty()) {
      SDL_SetWindowIcon(m_Window.get(), ViewAsSurface(RenderIcon(options.icon)).get());
    }
    SDL_SetWindowMinimumSize(m_Window.get(), LEAST_WIDTH, LEAST_HEIGHT);
    FollowFullScreen();
    SDL_ShowWindow(m_Window.get());
  }

  void Run() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!m_World.IsQuitRequested()) {
      for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
      const Clock::time_point now = Clock::now();
      const double seconds = std::chrono::duration<double>(now - last).count();
      last = now;

      if (MoviePlayer::IsPlaying()) {
        ShowMovie(m_Focused ? seconds : 0);
      } else if (m_Focused) {
        Play(seconds);
      } else {
        Rest();
        // Leaves the idle wait out of the next turn's seconds, or it would count towards the steps
        // due.
        last = Clock::now();
      }
    }
    m_World.Quit();
  }

 private:
  void Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
      m_World.RequestQuit();
    } else if (event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_RENDER_TARGETS_RESET) {
      m_Presenter.ForgetTextures();
    } else if (event.type == SDL_WINDOWEVENT) {
      m_NeedsRedraw = true;
      m_Presenter.Refresh();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_Focused = true;
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LoseFocus();
    } else if (MoviePlayer::IsPlaying()) {
      // Any of these ends the movie and goes no further, so the click that skips it does not reach
      // the game.
      const bool escapes = event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE;
      if (escapes || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) {
        MoviePlayer::Stop();
      }
    } else {
      // Without a window manager, a click is the only sign that the player is back.
      if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) m_Focused = true;
      int width = 0;
      int height = 0;
      // In the mouse's units, which on a dense display may differ from the presenter's pixels.
      SDL_GetWindowSize(m_Window.get(), &width, &height);
      if (m_Focused) m_Router.Route(event, Vec2(width, height));
    }
  }

  void LoseFocus() {
    m_Focused = false;
    // The release of a held button or finger may go to another window.
    m_Router.Cancel();
    m_World.SetPaused(true);
  }

  void Play(double seconds) {
    m_World.SetPaused(false);
    const int frames = m_Clock.FramesDue(seconds);
    // Nothing is due yet; a short sleep keeps the loop from spinning.
    if (frames == 0) return SDL_Delay(1);

    FrameRequest& request = World::State<FrameRequest>();
    // Late frames are caught up by several steps, and just the last is painted: with 3 due, the
    // first two only advance the world.
    for (int left = frames; left > 0; --left) {
      if (left == 1) request.size = m_Presenter.FrameSize();
      m_World.Step();
      // From here Handle uses events up for the movie, so releases would not arrive.
      if (MoviePlayer::IsPlaying()) m_Router.Cancel();
      if (MoviePlayer::IsPlaying() || m_World.IsQuitRequested()) return;
    }
    m_Presenter.Draw(std::exchange(request.painted, {}));
    m_Presenter.Present();
    FollowFullScreen();

    // SDL sends typed text while its text input is active, so that follows what the game asks for.
    if (Input::IsTextEntryActive() && !SDL_IsTextInputActive()) SDL_StartTextInput();
    if (!Input::IsTextEntryActive() && SDL_IsTextInputActive()) SDL_StopTextInput();
  }

  void FollowFullScreen() {
    if (std::exchange(m_FullScreen, Platform::IsFullScreen()) == m_FullScreen) return;
    const Uint32 flags = m_FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (SDL_SetWindowFullscreen(m_Window.get(), flags) != 0) {
      WriteLog(LogLevel::Warning,
               fmt::format("cannot change to or from full screen: {}", SDL_GetError()));
    }
    m_NeedsRedraw = true;
    m_Presenter.Refresh();
  }

  void ShowMovie(double seconds) {
    if (const Picture* frame = MoviePlayer::Advance(seconds)) {
      m_Presenter.DrawLetterboxed(WithProgressBar(*frame, MoviePlayer::Progress()));
      m_Presenter.Present();
      // Passing null leaves the event in the queue for Run to handle.
      SDL_WaitEventTimeout(nullptr, m_Focused ? MOVIE_MILLISECONDS : IDLE_MILLISECONDS);
    }
  }

  void Rest() {
    m_World.SetPaused(true);
    // The world takes no steps now, so the scene is painted directly, once for all window events
    // since the last time.
    if (std::exchange(m_NeedsRedraw, false)) {
      const Vec2 size = m_Presenter.FrameSize();
      m_Presenter.Draw(PaintScene(size.x, size.y));
      m_Presenter.Present();
    }
    SDL_WaitEventTimeout(nullptr, IDLE_MILLISECONDS);
  }

  World& m_World = World::Current();
  // The order counts: the video starts before the window and the window before its renderer, and
  // they are destroyed in reverse.
  VideoSession m_Session;
  SdlPtr<SDL_Window> m_Window;
  Presenter m_Presenter;
  InputRouter m_Router;
  FrameClock m_Clock;
  bool m_Focused = true;
  bool m_NeedsRedraw = false;
  bool m_FullScreen = false;
};

Window::Window(const WindowOptions& options) : m_Loop(std::make_unique<Loop>(options)) {}

// Defined here because destroying m_Loop needs the whole of Loop.
Window::~Window() = default;

void Window::Run() { m_Loop->Run(); }

}  // namespace engine

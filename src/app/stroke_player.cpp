/*
 * Turns stroke data into one world point a frame and replays those points as finger touches.
 * ReadStrokes checks each entry, expands a path through Walk, and places a stroke without a frame
 * after the one before it. Feed then has to run once before each frame, as the player's own
 * counter decides which strokes press, move or lift. A finger is down from its stroke's frame up
 * to, but not including, LiftFrame.
 */
#include "app/stroke_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/base/error.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"
#include "puzzle/physics_draw_manager_script.h"

namespace {

// Of a time or a count in the data: more than four hours.
constexpr int MAX_FRAMES = 1'000'000;

struct StrokeData {
  static void Describe(Fields<StrokeData>& fields) {
    fields("frame", &StrokeData::frame);
    fields("wait", &StrokeData::wait);
    fields("points", &StrokeData::points);
    fields("path", &StrokeData::path);
    fields("speed", &StrokeData::speed);
    fields("hold", &StrokeData::hold);
    fields("finger", &StrokeData::finger);
  }

  std::optional<int> frame;
  int wait = 10;
  std::vector<Vec2> points;
  std::vector<Vec2> path;
  // Just beyond the distance within which a move counts as a re-trace, so each frame places a dot.
  float speed = 0.16f;
  int hold = 0;
  int finger = 0;
};

struct InputData {
  static void Describe(Fields<InputData>& fields) { fields("strokes", &InputData::strokes); }

  std::vector<StrokeData> strokes;
};

float LengthOf(const std::vector<Vec2>& path) {
  float length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
  return length;
}

// Uses up the distance leg by leg. A leg of no length is passed over, so nothing is divided by
// zero, and a distance that rounding carries past the end gives the last corner.
Vec2 PointAlong(const std::vector<Vec2>& path, float distance) {
  for (std::size_t i = 1; i < path.size(); ++i) {
    const float leg = Distance(path[i - 1], path[i]);
    if (distance < leg) return Lerp(path[i - 1], path[i], distance / leg);
    distance -= leg;
  }
  return path.back();
}

// In equal steps, so that the last one lands on the path's end.
std::vector<Vec2> Walk(const std::vector<Vec2>& path, float speed) {
  std::vector<Vec2> points = {path.front(), path.front()};
  const float length = LengthOf(path);
  if (length == 0) return points;
  // The path 0,3 to 2,3 to 2,1 at speed 0.3 is 4 long: 13.33 is cut to 13 steps of about 0.308,
  // which makes 15 points with the two at the start. The small addend keeps a quotient just under
  // a whole number from losing a step.
  const int steps = std::max(1, static_cast<int>(length / speed + 0.001f));
  for (int i = 1; i <= steps; ++i) points.push_back(PointAlong(path, length * i / steps));
  return points;
}

// Null when there is none.
const char* ProblemOf(const StrokeData& data) {
  if (data.points.empty() == data.path.empty()) return "needs either points or a path";
  // The second test also keeps the step count in Walk within the range of an int.
  if (data.speed <= 0 || LengthOf(data.path) / data.speed > MAX_FRAMES) return "is too slow";
  for (const int frames : {data.frame.value_or(0), data.wait, data.hold}) {
    if (frames < 0 || frames > MAX_FRAMES) return "has a time that is out of range";
  }
  return nullptr;
}

}  // namespace

Strokes ReadStrokes(const Json& input, const std::string& origin) {
  Strokes strokes;
  std::map<int, int> lift_frames;  // by finger
  for (const StrokeData& data : ReadData<InputData>(input, origin).strokes) {
    const auto fail = [&](std::string_view problem) {
      throw DataError(fmt::format("{}: stroke {} {}", origin, strokes.size(), problem));
    };
    if (const char* problem = ProblemOf(data)) fail(problem);

    // The wait runs from the lift of the previous entry, whichever finger made it. A first stroke
    // with neither frame nor wait starts in frame 10.
    const int last_lift = strokes.empty() ? 0 : strokes.back().LiftFrame();
    Stroke stroke{.frame = data.frame.value_or(last_lift + data.wait),
                  .points = data.path.empty() ? data.points : Walk(data.path, data.speed),
                  .finger = data.finger};
    // The last point is copied because insert must not be given a reference into the vector that
    // it is growing.
    stroke.points.insert(stroke.points.end(), data.hold, Vec2(stroke.points.back()));

    int& lift_frame = lift_frames[stroke.finger];
    // Starting in the very frame of the lift is allowed. A finger's first stroke is compared with
    // 0, the value a new map entry gets.
    if (stroke.frame < lift_frame) {
      fail(fmt::format("starts before its finger lifts, in frame {}", lift_frame));
    }
    lift_frame = stroke.LiftFrame();
    strokes.push_back(std::move(stroke));
  }
  return strokes;
}

Json WriteStrokes(const Strokes& strokes) {
  const auto rounded = [](float value) { return std::round(value * 1000) / 1000; };
  Json::Array list;
  for (const Stroke& stroke : strokes) {
    Json::Array points;
    for (const Vec2 point : stroke.points) {
      points.push_back(Json::Array{rounded(point.x), rounded(point.y)});
    }
    list.push_back(Json::Object{{"frame", stroke.frame}, {"points", std::move(points)}});
    // Left out for finger 0, which is what ReadStrokes assumes without it.
    if (stroke.finger != 0) list.back().Set("finger", stroke.finger);
  }
  return Json::Object{{"strokes", std::move(list)}};
}

Strokes Nudged(Strokes strokes, Vec2 offset) {
  for (Stroke& stroke : strokes) {
    for (Vec2& point : stroke.points) point += offset;
  }
  return strokes;
}

void StrokePlayer::Feed() {
  const int frame = m_Frame++;
  for (const Stroke& stroke : m_Strokes) {
    // A finger may lift and touch down again in one frame. ReadStrokes keeps each finger's strokes
    // in order of time, so the release comes before the new press.
    if (frame == stroke.LiftFrame()) Input::Release(stroke.finger);
    if (frame < stroke.frame || frame >= stroke.LiftFrame()) continue;

    const auto drawing = PhysicsDrawManagerScript::Instance();
    const Ref<Camera> camera = drawing ? drawing->FieldCamera() : Camera::Main();
    // Converted anew in each frame, so the touch stays on its world point even if the camera has
    // moved.
    const Vec2 position = camera->WorldToScreen(stroke.points[frame - stroke.frame]);
    if (frame == stroke.frame) {
      Input::Press(stroke.finger, position);
    } else {
      Input::Move(stroke.finger, position);
    }
  }
}

bool StrokePlayer::IsDone() const {
  const auto has_lifted = [this](const Stroke& stroke) { return m_Frame > stroke.LiftFrame(); };
  return std::ranges::all_of(m_Strokes, has_lifted);
}

void StrokePlayer::Stop() {
  for (const Stroke& stroke : m_Strokes) {
    // The counter is already one past the last frame fed. A stroke from frame 10 with 3 points
    // lifts in 13, so its finger is down while the counter is 11 to 13.
    if (stroke.frame < m_Frame && m_Frame <= stroke.LiftFrame()) Input::Release(stroke.finger);
  }
  m_Strokes.clear();
}

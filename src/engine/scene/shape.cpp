/*
 * Turns a figure written in JSON into a Shape, finds a shape's bounding rectangle, and expands two
 * shorthands into component data. Reading fills a Spelling, where each figure has a member of its
 * own, then builds the one Shape that was named and places it. Ellipses become polygons and arcs
 * become lines on the way, so neither needs a kind. The shorthands only sort JSON members and do
 * not check the figure.
 */
#include "engine/scene/shape.h"

#include "engine/base/error.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"

inline namespace engine {
namespace {

constexpr float CURVE_STEP = 7.5f;  // degrees between the points of an arc or an ellipse

// A figure as data spells it.
struct Spelling {
  static void Describe(Fields<Spelling>& fields) {
    fields("circle", &Spelling::circle);
    fields("box", &Spelling::box);
    fields("ellipse", &Spelling::ellipse);
    fields("polygon", &Spelling::polygon);
    fields("line", &Spelling::line);
    fields("arc", &Spelling::arc);
    fields("parts", &Spelling::parts);
    fields("round", &Spelling::round);
    fields("width", &Spelling::width);
    fields("at", &Spelling::at);
    fields("turn", &Spelling::turn);
  }

  // Optional members tell a figure that was left out from one written as zero.
  std::optional<float> circle;
  std::optional<Vec2> box;
  std::optional<Vec2> ellipse;
  std::optional<std::vector<Vec2>> polygon;
  std::optional<std::vector<Vec2>> line;
  std::optional<Vec3> arc;
  std::optional<std::vector<Shape>> parts;
  float round = 0;
  float width = 0.2f;
  Vec2 at;
  float turn = 0;
};

// Both ends are included, so there is one point more than steps: 180 to 360 makes 180 / 7.5 = 24
// steps and 25 points. The sweep keeps its sign and is cut to one turn. An empty sweep still takes
// one step and gives two equal points.
std::vector<Vec2> Curve(Vec2 radii, float from, float to) {
  const float sweep = std::clamp(to - from, -360.0f, 360.0f);
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / CURVE_STEP)));
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i)
    points.push_back(Vec2::FromAngle(from + sweep * i / steps) * radii);
  return points;
}

Shape Ellipse(Vec2 size) {
  Shape shape = Shape::Polygon(Curve(size / 2, 0, 360));
  // A full turn makes 49 points, the last on top of the first.
  shape.points.pop_back();
  return shape;
}

Shape RoundedBox(Vec2 size, float radius) {
  Shape shape = Shape::Box(size);
  // With size [2, 1], a "round" of 0.8 becomes 0.5. Unclamped, the corner discs in Bounds would
  // reach 1.1 up instead of 0.5.
  shape.radius = std::max(0.0f, std::min({radius, size.x / 2, size.y / 2}));
  return shape;
}

// Sorts the members by component; what neither the renderer nor the collider claims goes to the
// sprite. The collider's figure gets the same rest without "style". When `collider` is null, its
// three keys fall through to the sprite.
Json Picture(const Json& value, Json* collider) {
  Json renderer;
  Json sprite = Json::Object();
  Json figure = Json::Object();
  for (const auto& [key, member] : value.AsObject()) {
    if (key == "color" || key == "order") {
      renderer.Set(key, member);
    } else if (collider && (key == "trigger" || key == "friction" || key == "bounciness")) {
      collider->Set(key, member);
    } else {
      sprite.Set(key, member);
      if (key != "style") figure.Set(key, member);
    }
  }
  if (collider) collider->Set("shape", std::move(figure));
  renderer.Set("sprite", std::move(sprite));
  return renderer;
}

}  // namespace

Rect Shape::Bounds(const Affine& map) const {
  // Parts receive this combined transform, so nested offsets and turns add up.
  const Affine placed = map * Placement();
  // How far a circle of this shape's radius reaches along each axis.
  const Vec2 reach = Vec2(std::hypot(placed.x_axis.x, placed.y_axis.x),
                          std::hypot(placed.x_axis.y, placed.y_axis.y)) *
                     radius;
  // Empty until the first rectangle, so a figure away from the origin does not pull the origin
  // into its bounds.
  std::optional<Rect> bounds;
  const auto add = [&](const Rect& r) {
    bounds = bounds ? bounds->Including(r.min).Including(r.max) : r;
  };
  const auto add_disc = [&](Vec2 center) { add(Rect::Around(placed.Point(center), reach * 2)); };

  if (kind == Kind::Circle) add_disc({});
  if (kind == Kind::Box) {
    // The discs sit inward by the radius: a [2, 1] box rounded by 0.1 has centres at 0.9 and 0.4,
    // and still reaches 1 and 0.5.
    const Vec2 corner = size / 2 - Vec2(radius, radius);
    for (const Vec2 side : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)})
      add_disc(corner * side);
  }
  for (const Vec2 point : points) add_disc(point);
  for (const Shape& part : parts) add(part.Bounds(placed));
  // A shape without points or parts gets an empty rectangle at its own origin.
  return bounds.value_or(Rect{placed.origin, placed.origin});
}

void FieldCodec<Shape>::Read(Shape& field, const Json& value, FieldReader& reader) {
  Spelling s;
  reader.Read("", value, s);
  std::vector<Shape> figures;
  if (s.circle) figures.push_back(Shape::Circle(*s.circle));
  if (s.box) figures.push_back(RoundedBox(*s.box, s.round));
  if (s.ellipse) figures.push_back(Ellipse(*s.ellipse));
  if (s.polygon) figures.push_back(Shape::Polygon(*s.polygon));
  if (s.line) figures.push_back(Shape::Line(*s.line, s.width));
  // One radius for both axes keeps the arc circular.
  if (s.arc)
    figures.push_back(Shape::Line(Curve({s.arc->x, s.arc->x}, s.arc->y, s.arc->z), s.width));
  if (s.parts) figures.push_back({.kind = Shape::Kind::Parts, .parts = *s.parts});
  if (figures.size() != 1) {
    reader.Fail("a shape is one of circle, box, ellipse, polygon, line, arc and parts");
  }
  // Only written lists need counting: Curve gives an ellipse 48 points and an arc at least two.
  if (s.polygon && s.polygon->size() < 3) reader.Fail("a polygon needs three points");
  if (s.line && s.line->size() < 2) reader.Fail("a line needs two points");
  field = std::move(figures.front());
  field.offset = s.at;
  field.angle = s.turn;
}

void RegisterShapeShorthands(Registry& registry) {
  registry.AddShorthand("picture", [](const Json& value) -> Json {
    return Json::Object{{"SpriteRenderer", Picture(value, nullptr)}};
  });
  registry.AddShorthand("shape", [](const Json& value) -> Json {
    // Picture fills the collider, so it must run before the collider is moved into the result.
    Json collider;
    Json renderer = Picture(value, &collider);
    return Json::Object{{"Collider", std::move(collider)}, {"SpriteRenderer", std::move(renderer)}};
  });
}

}  // namespace engine

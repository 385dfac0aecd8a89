/*
 * Splits outlines into triangles, merges these into convex parts small enough for Box2D, and
 * measures how much of a finished piece lies below a level. A Cutter works in the shape's own
 * coordinates until AddCircle and AddConvex apply the map and test the result, so the limits on
 * size hold in the coordinates of the simulation. Nested parts get a Cutter with a longer map and
 * add to the same list.
 */
#include "engine/physics/pieces.h"

#include <algorithm>
#include <numeric>
#include <optional>

inline namespace engine {
namespace {

using Outline = std::vector<Vec2>;
using Corners = std::vector<int>;  // indices into an outline, counter-clockwise

constexpr float MIN_EDGE = 1e-3f;
constexpr float MIN_AREA = 1e-5f;
constexpr float MAX_CIRCLE_DISTORTION = 0.02f;
constexpr int ELLIPSE_CORNERS = 32;

// Positive where the path a, b, c bends to the left, zero where it runs straight. The value is
// twice the area of the triangle.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - b); }

// The area is negative for a clockwise outline.
Region Measure(const Outline& outline) {
  Region region;
  Vec2 moment;
  // Signed triangles fan out from the first corner, so what a hollow outline counts too much
  // cancels. With fewer than three corners the area stays 0 and outline[0] is not read.
  for (std::size_t i = 2; i < outline.size(); ++i) {
    const Vec2 b = outline[i - 1] - outline[0];
    const Vec2 c = outline[i] - outline[0];
    const float area = Cross(b, c) / 2;
    region.area += area;
    moment += (b + c) * (area / 3);
  }
  if (region.area != 0) region.center = outline[0] + moment / region.area;
  return region;
}

bool IsEar(const Outline& outline, Vec2 a, Vec2 b, Vec2 c, const Corners& remaining) {
  if (Turn(a, b, c) <= 0) return false;
  return std::ranges::none_of(remaining, [&](int index) {
    const Vec2 p = outline[index];
    // Corners are compared by place, not by index, so a second corner on the same spot as a, b or
    // c does not block the ear.
    if (p == a || p == b || p == c) return false;
    return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
  });
}

// Clips ears, the one with the shortest cut first, which avoids slivers.
std::vector<Corners> Triangulate(const Outline& outline) {
  Corners remaining(outline.size());
  std::iota(remaining.begin(), remaining.end(), 0);
  // IsEar and IsConvex take a left bend for an outward corner, so the order must be
  // counter-clockwise.
  if (Measure(outline).area < 0) std::ranges::reverse(remaining);

  std::vector<Corners> triangles;
  while (remaining.size() >= 3) {
    const std::size_t count = remaining.size();
    std::size_t tip = 0;  // an outline that crosses itself may have no ear, and loses a corner
    Corners ear;
    float shortest = INFINITY;
    for (std::size_t i = 0; i < count; ++i) {
      const int a = remaining[(i + count - 1) % count];
      const int b = remaining[i];
      const int c = remaining[(i + 1) % count];
      // Of two neighbours on one spot, one goes without a triangle. An ear found earlier in this
      // round is looked for again in the next.
      if (outline[a] == outline[b]) {
        tip = i;
        ear.clear();
        break;
      }
      const float cut = (outline[c] - outline[a]).LengthSquared();
      if (cut < shortest && IsEar(outline, outline[a], outline[b], outline[c], remaining)) {
        shortest = cut;
        tip = i;
        ear = {a, b, c};
      }
    }
    if (!ear.empty()) triangles.push_back(std::move(ear));
    remaining.erase(remaining.begin() + tip);
  }
  return triangles;
}

bool IsConvex(const Outline& outline, const Corners& corners) {
  const std::size_t count = corners.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Vec2 next = outline[corners[(i + 1) % count]];
    if (Turn(outline[corners[i]], next, outline[corners[(i + 2) % count]]) < 0) return false;
  }
  return true;
}

// The two as one, if they share an edge and Box2D can take the result.
std::optional<Corners> Join(const Outline& outline, const Corners& a, const Corners& b) {
  // The two shared corners count once: with a limit of 8, a hexagon and a quadrilateral just fit,
  // 6 + 4 - 2.
  if (a.size() + b.size() - 2 > b2_maxPolygonVertices) return {};
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) {
      // Both run counter-clockwise, so they pass along a shared edge in opposite directions.
      // Joining {0, 1, 2} and {0, 2, 3} finds i = 2 and j = 0, and gives {0, 1, 2, 3}.
      if (a[i] != b[(j + 1) % b.size()] || a[(i + 1) % a.size()] != b[j]) continue;
      Corners joined;
      for (std::size_t k = 1; k < a.size(); ++k) joined.push_back(a[(i + k) % a.size()]);
      for (std::size_t k = 1; k < b.size(); ++k) joined.push_back(b[(j + k) % b.size()]);
      if (IsConvex(outline, joined)) return joined;
    }
  }
  return {};
}

std::vector<Corners> ConvexParts(const Outline& outline) {
  std::vector<Corners> parts;
  for (Corners part : Triangulate(outline)) {
    // The new part swallows earlier ones as it grows. Going backwards keeps the indices still to
    // come valid after an erase.
    for (std::size_t i = parts.size(); i-- > 0;) {
      if (auto joined = Join(outline, parts[i], part)) {
        part = std::move(*joined);
        parts.erase(parts.begin() + i);
      }
    }
    parts.push_back(std::move(part));
  }
  return parts;
}

// Leaves only the true corners of a counter-clockwise convex outline.
void DropFlatCorners(Outline& outline) {
  for (std::size_t i = 0; i < outline.size() && outline.size() >= 3;) {
    const Vec2 before = outline[(i + outline.size() - 1) % outline.size()];
    const Vec2 after = outline[(i + 1) % outline.size()];
    if (Distance(before, outline[i]) < MIN_EDGE ||
        Turn(before, outline[i], after) < MIN_AREA / 10) {
      outline.erase(outline.begin() + i);
      // The neighbours of a removed corner have changed, so earlier corners are judged again. An
      // outline that shrinks to two corners has no area, and AddConvex drops it.
      i = 0;
    } else {
      ++i;
    }
  }
}

class Cutter {
 public:
  Cutter(const Affine& map, std::vector<Piece>& pieces) : m_Map(map), m_Pieces(pieces) {}

  void Add(const Shape& shape) {
    switch (shape.kind) {
      case Shape::Kind::Circle:
        return AddCircle({}, shape.radius);
      case Shape::Kind::Box:
        return AddBox({std::abs(shape.size.x) / 2, std::abs(shape.size.y) / 2}, shape.radius);
      case Shape::Kind::Polygon:
        return AddPolygon(shape.points);
      case Shape::Kind::Line:
        return AddLine(shape.points, shape.radius);
      case Shape::Kind::Parts:
        for (const Shape& part : shape.parts) Cutter(m_Map * part.Placement(), m_Pieces).Add(part);
    }
  }

 private:
  void AddCircle(Vec2 center, float radius) {
    const float width = m_Map.x_axis.Length();
    const float height = m_Map.y_axis.Length();
    const float skew = std::abs(Dot(m_Map.x_axis, m_Map.y_axis)) / height;
    // Axes of length 1 and 1.05 give a polygon, 1 and 1.01 a circle of mean radius. If height is
    // 0, skew is no number, the test is false, and `usable` turns the circle down.
    if (std::abs(width - height) + skew > MAX_CIRCLE_DISTORTION * width) {
      Outline ellipse;
      for (int i = 0; i < ELLIPSE_CORNERS; ++i) {
        ellipse.push_back(center + Vec2::FromAngle(360.0f * i / ELLIPSE_CORNERS) * radius);
      }
      return AddPolygon(ellipse);
    }
    b2CircleShape circle;
    circle.m_p = ToNative(m_Map.Point(center));
    circle.m_radius = std::abs(radius) * (width + height) / 2;
    const bool usable = circle.m_radius >= MIN_EDGE && circle.m_radius <= MAX_EXTENT &&
                        height > 0 && IsWithin(FromNative(circle.m_p), MAX_EXTENT);
    if (usable) m_Pieces.push_back(circle);
  }

  void AddBox(Vec2 half, float rounding) {
    if (!(rounding > 0)) return AddConvex({-half, {half.x, -half.y}, half, {-half.x, half.y}});
    // At most half the shorter side. With half = {2, 1} and rounding 3 the radius is 1 and in =
    // {1, 0}, so the four centers fall together in pairs and two circles remain.
    const float radius = std::min({rounding, half.x, half.y});
    const Vec2 in = half - Vec2(radius, radius);
    const Vec2 out = in + Vec2(1, 1) * LessSkin(radius);
    AddConvex({{-in.x, -out.y},
               {in.x, -out.y},
               {out.x, -in.y},
               {out.x, in.y},
               {in.x, out.y},
               {-in.x, out.y},
               {-out.x, in.y},
               {-out.x, -in.y}});
    Outline centers;
    for (const Vec2 center : {-in, Vec2(in.x, -in.y), in, Vec2(-in.x, in.y)}) {
      if (std::ranges::count(centers, center) == 0) centers.push_back(center);
    }
    for (const Vec2 center : centers) AddCircle(center, radius);
  }

  void AddLine(const Outline& points, float radius) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      AddCircle(points[i], radius);
      if (i == 0) continue;
      const Vec2 from = points[i - 1];
      const Vec2 to = points[i];
      const Vec2 along = (to - from).Normalized();
      const Vec2 side = Vec2(-along.y, along.x) * LessSkin(radius);
      AddConvex({from - side, to - side, to + side, from + side});
    }
  }

  void AddPolygon(const Outline& outline) {
    for (const Corners& corners : ConvexParts(outline)) {
      Outline part;
      for (const int corner : corners) part.push_back(outline[corner]);
      AddConvex(std::move(part));
    }
  }

  // Fills the polygon by hand: b2PolygonShape::Set asserts on thin ones.
  void AddConvex(Outline outline) {
    for (Vec2& point : outline) {
      point = m_Map.Point(point);
      if (!IsWithin(point, MAX_EXTENT)) return;
    }
    // A mirroring map turns the order round. This must come before DropFlatCorners, which would
    // take the corners of a clockwise outline for flat.
    if (Measure(outline).area < 0) std::ranges::reverse(outline);
    DropFlatCorners(outline);
    const Region region = Measure(outline);
    if (region.area < MIN_AREA) return;
    for (const Vec2 point : outline) {
      // In a sliver this long, the area would be lost in rounding.
      if (region.area < MIN_AREA * (point - region.center).LengthSquared()) return;
    }

    b2PolygonShape polygon;
    polygon.m_count = static_cast<int>(outline.size());
    polygon.m_centroid = ToNative(region.center);
    for (std::size_t i = 0; i < outline.size(); ++i) {
      const Vec2 along = (outline[(i + 1) % outline.size()] - outline[i]).Normalized();
      polygon.m_vertices[i] = ToNative(outline[i]);
      // Points outwards, as the outline is counter-clockwise: a bottom edge along {1, 0} gets {0,
      // -1}. DropFlatCorners has removed edges shorter than MIN_EDGE, so the direction is well
      // defined.
      polygon.m_normals[i] = {along.y, -along.x};
    }
    m_Pieces.push_back(polygon);
  }

  // Box2D wraps polygons in a thin skin. Beside a circle, it would be a step to stumble over.
  float LessSkin(float radius) const {
    // The skin has a fixed width in the simulation, while radius is in the shape's units. With a
    // skin of 0.01 and a scale of 2, a radius of 0.5 becomes 0.495. Half the radius is the floor
    // for small ones.
    const float scale = std::sqrt(std::abs(m_Map.Determinant()));
    return std::max(radius - b2_polygonRadius / scale, radius / 2);
  }

  Affine m_Map;
  std::vector<Piece>& m_Pieces;
};

Region CircleBelow(const b2CircleShape& circle, float level) {
  const float r = circle.m_radius;
  // The clamp keeps the root and the arc cosine defined. With the level through the centre, height
  // is 0, the area is half the disc, and its centroid lies about 0.42 r below the centre.
  const float height = std::clamp(level - circle.m_p.y, -r, r);
  const float half_chord = std::sqrt(r * r - height * height);
  const float area = r * r * std::acos(-height / r) + height * half_chord;
  if (area < MIN_AREA) return {};
  const float drop = 2 * half_chord * half_chord * half_chord / (3 * area);
  return {area, FromNative(circle.m_p) - Vec2(0, drop)};
}

Region PolygonBelow(const b2PolygonShape& polygon, float level) {
  Outline below;
  for (int i = 0; i < polygon.m_count; ++i) {
    const Vec2 from = FromNative(polygon.m_vertices[i]);
    const Vec2 to = FromNative(polygon.m_vertices[(i + 1) % polygon.m_count]);
    if (from.y < level) below.push_back(from);
    // Ends on different sides of the level differ in y, so this never divides by zero. An edge
    // from y = 1 to 3, cut at 1.5, gives a share of 0.25.
    if ((from.y < level) != (to.y < level)) {
      below.push_back(Lerp(from, to, (level - from.y) / (to.y - from.y)));
    }
  }
  return Measure(below);
}

}  // namespace

std::vector<Piece> CutIntoPieces(const Shape& shape, const Affine& map) {
  std::vector<Piece> pieces;
  Cutter(map * shape.Placement(), pieces).Add(shape);
  return pieces;
}

Region RegionBelow(const Piece& piece, float level) {
  if (const auto* circle = std::get_if<b2CircleShape>(&piece)) return CircleBelow(*circle, level);
  return PolygonBelow(std::get<b2PolygonShape>(piece), level);
}

}  // namespace engine

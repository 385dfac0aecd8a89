// Shapes are painted from their signed distance: negative inside, in units.
#include <limits>
#include <vector>

#include "engine/graphics/artwork.h"

inline namespace engine {
namespace {

constexpr float DASH_PERIOD = 0.3f;  // units
constexpr float DASH_SHARE = 0.6f;
constexpr float DASHED_FILL = 0.13f;    // alpha
constexpr float STRIPE_PERIOD = 0.24f;  // units
constexpr float STRIPE_SHARE = 0.3f;
constexpr float STRIPE_ALPHA = 0.45f;
constexpr float HATCHED_FILL = 0.08f;
constexpr float EDGE_TEXELS = 1.15f;  // over which an edge fades

struct Probe {
  float distance = std::numeric_limits<float>::max();
  Vec2 normal{1, 0};  // across the nearest edge, either way
  float dashes = 0;   // periods along the outline; a dash is centred on each whole number
};

// All that lies within a radius of a point, a path or a polygon.
class Figure {
 public:
  Figure(std::vector<Vec2> points, bool closed, float radius)
      : m_Points(std::move(points)), m_Closed(closed), m_Radius(radius), m_Dashes{0} {
    if (closed) m_Points.push_back(m_Points.front());
    for (std::size_t i = 1; i < m_Points.size(); ++i) {
      // A long side holds whole periods, which puts a dash on each corner.
      const float periods = Distance(m_Points[i - 1], m_Points[i]) / DASH_PERIOD;
      m_Dashes.push_back(m_Dashes.back() + (periods > 1 ? std::round(periods) : periods));
    }
    const float total = m_Dashes.back();
    if (total < 1) return;
    for (float& dashes : m_Dashes) dashes *= std::round(total) / total;
  }

  Probe At(Vec2 p) const {
    Vec2 away = p - m_Points.front();
    float dashes = 0;
    bool inside = false;
    for (std::size_t i = 1; i < m_Points.size(); ++i) {
      const Vec2 from = m_Points[i - 1];
      const Vec2 to = m_Points[i];
      const Vec2 side = to - from;
      const float t = side == Vec2() ? 0 : Clamp01(Dot(p - from, side) / side.LengthSquared());
      const Vec2 offset = p - from - side * t;
      if (offset.LengthSquared() < away.LengthSquared()) {
        away = offset;
        dashes = Lerp(m_Dashes[i - 1], m_Dashes[i], t);
      }
      if ((from.y > p.y) != (to.y > p.y) && (Cross(side, p - from) > 0) == (side.y > 0)) {
        inside = !inside;
      }
    }
    if (m_Points.size() == 1) {
      dashes = away.Angle() / 360 * std::max(4.0f, std::round(2 * PI * m_Radius / DASH_PERIOD));
    }
    const float length = away.Length();
    return {(m_Closed && inside ? -length : length) - m_Radius,
            length > 0 ? away / length : Vec2(1, 0), dashes};
  }

 private:
  std::vector<Vec2> m_Points;
  bool m_Closed;
  float m_Radius;
  std::vector<float> m_Dashes;  // at each point
};

// Also appends to `content` all that tells the figures from others.
void Flatten(const Shape& shape, const Affine& outer, std::vector<Figure>& figures,
             std::string& content) {
  const Affine map = outer * shape.Placement();
  std::vector<Vec2> points = shape.points;
  float radius = shape.radius;
  if (shape.kind == Shape::Kind::Parts) {
    for (const Shape& part : shape.parts) Flatten(part, map, figures, content);
    return;
  }
  if (shape.kind == Shape::Kind::Circle) {
    points = {Vec2()};
  } else if (shape.kind == Shape::Kind::Box) {
    radius = std::min({radius, shape.size.x / 2, shape.size.y / 2});
    const Vec2 half = shape.size / 2 - Vec2(radius, radius);
    points = {-half, {half.x, -half.y}, half, {-half.x, half.y}};
  }
  if (points.empty()) return;
  for (Vec2& point : points) point = map.Point(point);

  const bool closed = shape.kind == Shape::Kind::Box || shape.kind == Shape::Kind::Polygon;
  const float traits[] = {static_cast<float>(points.size()), closed ? 1.0f : 0.0f, radius};
  content.append(reinterpret_cast<const char*>(traits), sizeof traits);
  content.append(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(Vec2));
  figures.emplace_back(std::move(points), closed, radius);
}

// How much of a texel lies where the distance is negative, when an edge fades over `blur` units.
float Coverage(float distance, float blur) { return Clamp01(0.5f - distance / blur); }

// The same for bands that are centred on whole periods.
float BandCoverage(float periods, float share, float period, float blur) {
  return Coverage((std::abs(periods - std::round(periods)) - share / 2) * period, blur);
}

class ShapeArtwork : public Artwork {
 public:
  ShapeArtwork(std::string_view content, std::vector<Figure> figures, Rect bounds,
               Sprite::Style style)
      : Artwork(content, bounds.Size() * Sprite::PIXELS_PER_UNIT),
        m_Figures(std::move(figures)),
        m_Bounds(bounds),
        m_Style(style) {}

 private:
  struct Cover {
    Probe nearest;
    float body = 0;  // the shape's share of the texel
    float core = 0;  // the share inside the outline
  };

  Vec2 ExtentFor(Vec2 pixels) const override {
    const float oversampling = OversamplingFor(pixels);
    return {TexelsFor(pixels.x, oversampling), TexelsFor(pixels.y, oversampling)};
  }

  Cover CoverAt(Vec2 p, Vec2 texel) const {
    Cover cover;
    for (const Figure& figure : m_Figures) {
      const Probe probe = figure.At(p);
      const float blur = (probe.normal * texel).Length() * EDGE_TEXELS;
      // Added up, so that parts that only touch show no seam.
      cover.body = std::min(1.0f, cover.body + Coverage(probe.distance, blur));
      cover.core = std::max(cover.core, Coverage(probe.distance + OUTLINE_WIDTH, blur));
      if (probe.distance < cover.nearest.distance) cover.nearest = probe;
    }
    return cover;
  }

  float AlphaOf(const Cover& cover, Vec2 p, float blur) const {
    const float line = cover.body - cover.core;
    switch (m_Style) {
      case Sprite::Style::Fill:
        break;
      case Sprite::Style::Outline:
        return line;
      case Sprite::Style::Dashed: {
        const float dash = BandCoverage(cover.nearest.dashes, DASH_SHARE, DASH_PERIOD, blur);
        return Lerp(cover.body * DASHED_FILL, 1, line * dash);
      }
      case Sprite::Style::Hatched: {
        const float periods = (p.x - p.y) * std::sqrt(0.5f) / STRIPE_PERIOD;
        const float stripe = BandCoverage(periods, STRIPE_SHARE, STRIPE_PERIOD, blur);
        return line + cover.core * Lerp(HATCHED_FILL, STRIPE_ALPHA, stripe);
      }
    }
    return cover.body;
  }

  Raster Render(Vec2 extent) const override {
    const Vec2 texel(m_Bounds.Size().x / extent.x, m_Bounds.Size().y / extent.y);
    const float blur = std::max(texel.x, texel.y) * EDGE_TEXELS;
    Picture picture(extent.x + 2 * MARGIN, extent.y + 2 * MARGIN);
    for (int y = 0; y < picture.Height(); ++y) {
      Cover cover;
      float clearance = 0;  // how much further along the row the cover is sure to stay the same
      for (int x = 0; x < picture.Width(); ++x) {
        const Vec2 p(m_Bounds.min.x + (x - MARGIN + 0.5f) * texel.x,
                     m_Bounds.max.y - (y - MARGIN + 0.5f) * texel.y);
        clearance -= texel.x;
        if (clearance <= 0) {
          cover = CoverAt(p, texel);
          clearance = std::abs(cover.nearest.distance) - OUTLINE_WIDTH - blur;
        }
        const float alpha = AlphaOf(cover, p, blur);
        picture.At(x, y) = Pixel::From({alpha, alpha, alpha, alpha});
      }
    }
    return {std::make_shared<const Picture>(std::move(picture)), extent, MARGIN};
  }

  std::vector<Figure> m_Figures;
  Rect m_Bounds;
  Sprite::Style m_Style;
};

// An upright filled box needs no texture, however large it is.
class PlainArtwork : public Artwork {
 public:
  explicit PlainArtwork(Vec2 size) : Artwork("plain", size * Sprite::PIXELS_PER_UNIT) {}

 private:
  Vec2 ExtentFor(Vec2) const override { return {1, 1}; }
  Raster Render(Vec2 extent) const override { return {nullptr, extent}; }
};

}  // namespace

std::shared_ptr<const Artwork> Artwork::FromShape(const Shape& shape, Sprite::Style style) {
  const bool upright_box = shape.kind == Shape::Kind::Box && shape.radius == 0 && shape.angle == 0;
  if (upright_box && style == Sprite::Style::Fill) {
    return std::make_shared<PlainArtwork>(shape.size);
  }
  std::vector<Figure> figures;
  std::string content = "shape " + std::to_string(static_cast<int>(style));
  Flatten(shape, {}, figures, content);
  return std::make_shared<ShapeArtwork>(content, std::move(figures), shape.Bounds(), style);
}

}  // namespace engine

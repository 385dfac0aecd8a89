/*
 * Turns drawing calls into textured triangles in pixels, appended to the last pass of a DrawList.
 * Upright sprites, and with them filled areas and text, become a small grid laid out by Slicing;
 * lines become a mesh for DrawTriangles, which feathers it and cuts it into tiles; traces sweep
 * their own fans. Each path first asks Shows whether anything can appear, then gets a raster for
 * the size in pixels, and only then opens the batch for that texture and the current clip. The
 * transform and the stack of clips are the state that calls share.
 */
#include "engine/graphics/painter.h"

#include <array>
#include <map>

#include "engine/base/error.h"
#include "engine/graphics/artwork.h"
#include "engine/graphics/font.h"

inline namespace engine {
namespace {

constexpr float MAX_MITER = 3;     // half widths
constexpr float MAX_REPEATS = 64;  // of a sprite along one triangle
constexpr float FAN_STEP = 7.5f;   // degrees

using Triangle = std::array<Vertex, 3>;

// The colour is multiplied by its alpha after clamping: red at alpha 0.5 becomes (0.5, 0, 0, 0.5).
Pixel VertexColor(Color color) {
  const Color c = color.Clamped();
  return Pixel::From({c.r * c.a, c.g * c.a, c.b * c.a, c.a});
}

// Alpha is clamped before the share is taken, so an alpha of 2 at half share gives 0.5 and not 1.
Color Faded(Color color, float share) { return color.WithAlpha(Clamp01(color.a) * share); }

Vec2 LeftOf(Vec2 direction) { return Vec2(-direction.y, direction.x).Normalized(); }

// From a corner to where its two sides meet when each is moved by its unit normal.
Vec2 Miter(Vec2 normal_sum) {
  // Two unit normals at a right angle add up to a length of 1.41, and 2 / 1.41 = 1.41 is how far
  // the corner must move for both sides to move by 1. Sharp corners are held to MAX_MITER, and the
  // floor of 0.1 avoids a division by zero.
  return normal_sum.Normalized() * std::min(MAX_MITER, 2 / std::max(normal_sum.Length(), 0.1f));
}

// Also drops points that are not finite.
std::vector<Vec2> WithoutRepeats(std::span<const Vec2> points) {
  std::vector<Vec2> path;
  for (const Vec2 point : points) {
    // Compared with the last point kept and not the last one seen, so a slow creep still yields a
    // point once it adds up.
    const bool repeats = !path.empty() && Distance(path.back(), point) < 1e-4f;
    if (!repeats && std::isfinite(point.LengthSquared())) path.push_back(point);
  }
  return path;
}

// Where the next triangles go.
std::vector<DrawVertex>& OpenBatch(DrawList& list, const Texture& texture, const Rect& clip) {
  std::vector<DrawBatch>& batches = list.passes.back().batches;
  // Only the last batch may be continued, since adding to an earlier one would change what paints
  // over what. The reference returned holds until another batch is added.
  if (batches.empty() || batches.back().texture != texture || batches.back().clip != clip) {
    batches.push_back({texture, clip});
  }
  return batches.back().vertices;
}

// `place` runs from (0, 0) at the artwork's bottom left to (1, 1).
Vec2 TextureCoordinates(const Raster& raster, Vec2 place) {
  if (!raster.texture) return {};
  // The artwork begins `margin` texels into the texture, whose rows run from the top down. A place
  // of -margin / extent therefore gives 0, the texture's very edge.
  return {Clamp01((raster.margin + place.x * raster.extent.x) / raster.texture->Width()),
          Clamp01((raster.margin + (1 - place.y) * raster.extent.y) / raster.texture->Height())};
}

// One line of the grid on which a sprite is drawn.
struct Stop {
  float position;
  float place;  // across the artwork, from 0 to 1
  float alpha = 1;
};
using Stops = std::vector<Stop>;

// How a sprite is laid over an area, along one axis.
struct Slicing {
  // `low` and `high` are the borders' shares of the sprite; `whole` is what all of it would measure
  // if it were drawn at the borders' scale.
  Slicing(float from, float to, float low = 0, float high = 0, float whole = 0)
      : from(from), to(to), low(low), high(high), whole(low + high > 0 ? whole : to - from) {}

  // With a margin the stops reach over it; without, they fade across the pixel on each end.
  Stops StopsFor(float pixel, float texels, int margin) const {
    const bool sliced = low + high > 0 && std::abs(whole - (to - from)) > pixel / 100;
    const float rim_alpha = margin > 0 ? 1 : 0;
    // Without a margin the fade runs from half a pixel outside to half a pixel inside. If the area
    // is only 0.4 pixels wide, the inner stops meet in its middle at alpha 0.4 and the rims lie a
    // pixel to either side, so the coverage still adds up to 0.4 pixels.
    const float inset = margin > 0 ? 0 : std::min(pixel, to - from) / 2;
    const float reach = margin > 0 ? margin * whole / texels : pixel - inset;
    const float alpha = margin > 0 ? 1 : Clamp01((to - from) / pixel);

    Stops stops;
    stops.reserve(6);
    stops.push_back({from - reach, -reach / whole, rim_alpha});
    if (margin == 0) stops.push_back({from + inset, inset / whole, alpha});
    if (sliced) {
      // From 0 to 4 with a whole of 1 and borders of 0.25 each, these stops lie at 0.25 and 3.75,
      // and only the part between them is stretched. The inset keeps a very thin border from
      // falling behind the stop before it.
      stops.push_back({from + std::max(low * whole, inset), low, alpha});
      stops.push_back({to - std::max(high * whole, inset), 1 - high, alpha});
    }
    if (margin == 0) stops.push_back({to - inset, 1 - inset / whole, alpha});
    stops.push_back({to + reach, 1 + reach / whole, rim_alpha});
    return stops;
  }

  float from;
  float to;
  float low;
  float high;
  float whole;
};

void AddGrid(std::vector<DrawVertex>& out, const Affine& to_pixels, const Raster& raster,
             const Stops& columns, const Stops& rows, Color color) {
  const auto vertex = [&](const Stop& x, const Stop& y) {
    // The alphas of both axes multiply, so a corner fades in both directions.
    return DrawVertex{to_pixels.Point({x.position, y.position}),
                      VertexColor(Faded(color, x.alpha * y.alpha)),
                      TextureCoordinates(raster, {x.place, y.place})};
  };
  for (std::size_t y = 1; y < rows.size(); ++y) {
    for (std::size_t x = 1; x < columns.size(); ++x) {
      const DrawVertex low = vertex(columns[x - 1], rows[y - 1]);
      const DrawVertex high = vertex(columns[x], rows[y]);
      out.insert(out.end(), {low, vertex(columns[x], rows[y - 1]), high, low, high,
                             vertex(columns[x - 1], rows[y])});
    }
  }
}

// The mesh's triangles, with its outline moved in by half a pixel and a rim that fades out over
// one. The vertices are in pixels.
std::vector<Triangle> Feathered(std::vector<Vertex> vertices, std::span<const int> indices) {
  std::map<std::pair<int, int>, Vec2> outline;  // the sides of one triangle only, with normals
  for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
    for (int i = 0; i < 3; ++i) {
      const int a = indices[first + i];
      const int b = indices[first + (i + 1) % 3];
      const Vec2 normal = LeftOf(vertices[b].position - vertices[a].position);
      const Vec2 inward = vertices[indices[first + (i + 2) % 3]].position - vertices[a].position;
      const std::pair<int, int> side = std::minmax(a, b);
      // A side met a second time is erased, which leaves the outline. Sides are matched by index
      // and not by position, so triangles that repeat a vertex instead of sharing it get a rim
      // along their common side. The normal is turned away from the third corner, so either
      // winding works.
      if (!outline.erase(side)) outline[side] = Dot(normal, inward) > 0 ? -normal : normal;
    }
  }
  std::vector<Vec2> normals(vertices.size());
  for (const auto& [side, normal] : outline) {
    normals[side.first] += normal;
    normals[side.second] += normal;
  }
  // Copied before the loop moves the vertices, since both inner edge and rim are measured from the
  // true outline.
  std::vector<Vertex> rim = vertices;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec2 half_pixel = Miter(normals[i]) / 2;
    vertices[i].position -= half_pixel;
    rim[i].position += half_pixel;
    rim[i].color.a = 0;
  }

  std::vector<Triangle> triangles;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    triangles.push_back({vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
  }
  for (const auto& [side, normal] : outline) {
    const auto [a, b] = side;
    triangles.push_back({vertices[a], vertices[b], rim[b]});
    triangles.push_back({vertices[a], rim[b], rim[a]});
  }
  return triangles;
}

// The pixels that the whole sprite would cover, going by the mesh's average density.
Vec2 ShownSize(std::span<const Vertex> vertices, std::span<const int> indices) {
  Vec2 pixels;
  float uv_area = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vertex& a = vertices[indices[i]];
    const Vertex& b = vertices[indices[i + 1]];
    const Vertex& c = vertices[indices[i + 2]];
    // The map from uv to pixels has as its axes the sprite's full width and height in pixels. A
    // square 200 pixels wide that shows two repeats side by side thus asks for a width of 100.
    const Affine to_uv{b.uv - a.uv, c.uv - a.uv, {}};
    const Affine map =
        Affine{b.position - a.position, c.position - a.position, {}} * to_uv.Inverse();
    const float weight = std::abs(to_uv.Determinant());
    pixels += Vec2(map.x_axis.Length(), map.y_axis.Length()) * weight;
    uv_area += weight;
  }
  return uv_area > 0 ? pixels / uv_area : Vec2(1, 1);
}

Rect UvBounds(std::span<const Vertex> vertices) {
  // Needs at least one vertex.
  Rect bounds{vertices.front().uv, vertices.front().uv};
  for (const Vertex& vertex : vertices) bounds = bounds.Including(vertex.uv);
  return bounds;
}

// The part of a convex polygon where Dot(uv, direction) is at least `limit`.
std::vector<Vertex> Cut(const std::vector<Vertex>& polygon, Vec2 direction, float limit) {
  std::vector<Vertex> kept;
  // Walks round the sides, keeping corners within the limit and adding a point wherever a side
  // crosses it. An upper bound is given by negation: direction (-1, 0) with limit -1 keeps u up to
  // 1.
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vertex& a = polygon[i];
    const Vertex& b = polygon[(i + 1) % polygon.size()];
    const float at_a = Dot(a.uv, direction) - limit;
    const float at_b = Dot(b.uv, direction) - limit;
    if (at_a >= 0) kept.push_back(a);
    if ((at_a >= 0) != (at_b >= 0)) {
      // The two distances lie on different sides of the limit, so the divisor is never zero.
      // Distances of -0.5 and 0.5 give 0.5, the middle of the side.
      const float t = at_a / (at_a - at_b);
      kept.push_back({Lerp(a.position, b.position, t), Lerp(a.uv, b.uv, t),
                      Lerp(a.color.Clamped(), b.color.Clamped(), t)});
    }
  }
  return kept;
}

// Back ends do not repeat textures, so triangles are cut where the sprite starts anew.
std::vector<Triangle> CutIntoTiles(const std::vector<Triangle>& triangles) {
  std::vector<Triangle> pieces;
  for (const Triangle& triangle : triangles) {
    const Rect uvs = UvBounds(triangle);
    const Vec2 first(std::floor(uvs.min.x), std::floor(uvs.min.y));
    const Vec2 span = uvs.max - first;
    // Written as a negation so that NaN fails it too. Such a triangle is left out altogether,
    // which bounds the work below.
    if (!(span.x < MAX_REPEATS && span.y < MAX_REPEATS)) continue;
    // For v from 0.5 to 2.5 the tiles are 0, 1 and 2. The first is taken even when the span is 0,
    // as for a triangle that lies flat on a tile's edge.
    for (int y = 0; y == 0 || y < span.y; ++y) {
      for (int x = 0; x == 0 || x < span.x; ++x) {
        std::vector<Vertex> polygon(triangle.begin(), triangle.end());
        for (Vertex& vertex : polygon) vertex.uv -= first + Vec2(x, y);
        polygon = Cut(Cut(polygon, {1, 0}, 0), {-1, 0}, -1);
        polygon = Cut(Cut(polygon, {0, 1}, 0), {0, -1}, -1);
        // The cut polygon is still convex, so a fan from its first corner covers it; fewer than
        // three corners yield nothing.
        for (std::size_t i = 2; i < polygon.size(); ++i) {
          pieces.push_back({polygon[0], polygon[i - 1], polygon[i]});
        }
      }
    }
  }
  return pieces;
}

// Keeps samples off the clear margin, which would show as a seam between repeats.
Vec2 WithinTexels(const Raster& raster, Vec2 uv) {
  const auto inset = [](float place, float texels) {
    // With 8 texels, places are held between the centres at 0.5 and 7.5. The 0.01 keeps an extent
    // of 7.999 from losing its last texel, and the outer maximum keeps the clamp's bounds in order
    // below one texel.
    const float last_center = std::max(0.5f, std::floor(texels + 0.01f) - 0.5f);
    return std::clamp(place * texels, 0.5f, last_center) / texels;
  };
  // Measured from the top, where the raster's rows begin, so that a partly covered last row is the
  // one avoided.
  return {inset(uv.x, raster.extent.x), 1 - inset(1 - uv.y, raster.extent.y)};
}

}  // namespace

Rect BoundsOf(std::span<const Vec2> points) {
  if (points.empty()) return {};
  Rect bounds{points.front(), points.front()};
  for (const Vec2 point : points) bounds = bounds.Including(point);
  return bounds;
}

Painter::Painter(DrawList& list, const Affine& view, const Rect& clip)
    : m_List(list), m_View(view), m_ToPixels(view), m_Clips{{{}, Vec2(list.width, list.height)}} {
  PushPixelClip(clip);
}

void Painter::SetTransform(const Affine& transform) {
  // Clips already pushed are in pixels and stay where they are.
  m_Transform = transform;
  m_ToPixels = m_View * transform;
}

void Painter::PushClip(const Rect& area) { PushPixelClip(m_ToPixels.Bounds(area)); }

void Painter::PushPixelClip(const Rect& pixels) {
  const Rect outer = m_Clips.back();
  const auto within = [&](Vec2 p) {
    // A clip beyond the outer one collapses onto its edge: 120 to 150 within 0 to 100 becomes 100
    // to 100, which Shows rejects. std::fmax passes over a NaN, so that ends up at the outer
    // minimum.
    return Vec2(std::fmin(std::fmax(std::round(p.x), outer.min.x), outer.max.x),
                std::fmin(std::fmax(std::round(p.y), outer.min.y), outer.max.y));
  };
  m_Clips.push_back({within(pixels.min), within(pixels.max)});
}

void Painter::PopClip() {
  constexpr std::size_t GIVEN = 2;  // the frame's and the constructor's
  if (m_Clips.size() <= GIVEN) throw UsageError("PopClip without PushClip");
  m_Clips.pop_back();
}

Vec2 Painter::PixelScale() const {
  return {m_ToPixels.x_axis.Length(), m_ToPixels.y_axis.Length()};
}

bool Painter::Shows(const Rect& area) const {
  const Rect& clip = m_Clips.back();
  const float pixels = area.Size().x * area.Size().y * std::abs(m_ToPixels.Determinant());
  // The width is tested by itself because two negative sides would give a positive area. Growing
  // by a pixel lets in shapes of which only the soft rim reaches the clip. A transform that
  // flattens everything fails on its area, so callers may divide by the scale afterwards.
  return area.Size().x > 0 && pixels > 1e-4f && std::isfinite(pixels) && clip.Size().x > 0 &&
         clip.Size().y > 0 && m_ToPixels.Bounds(area).Grown(1).Overlaps(clip);
}

void Painter::FillRect(const Rect& area, Color color) {
  static const Asset<Sprite> plain = Sprite::FromShape(Shape::Box({1, 1}));
  DrawSprite(*plain, area, color);
}

void Painter::DrawSprite(const Sprite& sprite, Color color) {
  DrawSprite(sprite, sprite.Bounds(), color);
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& area, Color color, float border_scale) {
  const Vec2 size = sprite.Bounds().Size();
  if (!(color.a > 0 && size.x > 0 && size.y > 0 && border_scale > 0) || !Shows(area)) return;

  // Borders that do not fit shrink alike on both axes, which keeps round corners round.
  const Sprite::Border& border = sprite.GetBorder();
  const Vec2 borders = border.min + border.max;
  // Borders that add up to 2 units across an area 1 wide bring the scale down to 0.5, and the
  // height can only lower it further.
  if (borders.x > 0) border_scale = std::min(border_scale, area.Size().x / borders.x);
  if (borders.y > 0) border_scale = std::min(border_scale, area.Size().y / borders.y);
  const Slicing across(area.min.x, area.max.x, border.min.x / size.x, border.max.x / size.x,
                       size.x * border_scale);
  const Slicing up(area.min.y, area.max.y, border.min.y / size.y, border.max.y / size.y,
                   size.y * border_scale);

  const Vec2 scale = PixelScale();
  // With borders this is the size of the sprite at their scale and not of the area, so the borders
  // get the resolution at which they appear.
  const Raster raster = sprite.GetArtwork().RasterFor(Vec2(across.whole, up.whole) * scale);
  AddGrid(OpenBatch(m_List, raster.texture, m_Clips.back()), m_ToPixels, raster,
          across.StopsFor(1 / scale.x, raster.extent.x, raster.margin),
          up.StopsFor(1 / scale.y, raster.extent.y, raster.margin), color);
}

void Painter::DrawTrace(const Sprite& sprite, std::span<const Vec2> points, float diameter,
                        Color color) {
  std::vector<Vec2> path = WithoutRepeats(points);
  if (path.empty()) return;
  if (path.size() == 1)
    return DrawSprite(sprite, Rect::Around(path[0], {diameter, diameter}), color);
  if (!(color.a > 0 && diameter > 0) || !Shows(BoundsOf(path).Grown(diameter))) return;

  // A spoke shows the sprite from its centre to the top of its margin.
  const Raster raster = sprite.GetArtwork().RasterFor(PixelScale() * diameter);
  // In diameters: a margin of 2 texels on an extent of 20 gives 0.5 + 0.1 = 0.6.
  const float reach = 0.5f + raster.margin / raster.extent.y;
  const Pixel paint = VertexColor(color);
  const auto spoke = [&](Vec2 center, Vec2 direction) {
    return std::array{
        DrawVertex{m_ToPixels.Point(center), paint, TextureCoordinates(raster, {0.5f, 0.5f})},
        DrawVertex{m_ToPixels.Point(center + direction * (reach * diameter)), paint,
                   TextureCoordinates(raster, {0.5f, 0.5f + reach})}};
  };
  std::vector<DrawVertex>& out = OpenBatch(m_List, raster.texture, m_Clips.back());

  // Sweeps a spoke along the left side, out and back again, fanning round each bend to the right.
  const int last = path.size() - 1;
  // Points A, B, C become A, B, C, B, and the modulo below leads back to A. Each stretch is thus
  // swept once on either side.
  for (int i = last - 1; i > 0; --i) path.push_back(path[i]);
  const int count = path.size();
  for (int i = 0; i < count; ++i) {
    const Vec2 corner = path[(i + 1) % count];
    const Vec2 left = LeftOf(corner - path[i]);
    const Vec2 next_left = LeftOf(path[(i + 2) % count] - corner);
    const auto from = spoke(path[i], left);
    auto to = spoke(corner, left);
    out.insert(out.end(), {from[0], from[1], to[1], from[0], to[1], to[0]});

    // The ends of the path turn by exactly half a circle, where the sign of the angle could go
    // either way. A negative one would leave out the round cap.
    const bool turns_back = next_left == -left;
    const float bend = turns_back ? 180 : DeltaAngle(next_left.Angle(), left.Angle());
    // A bend of 20 degrees takes 3 steps. One to the left is negative and takes none here; the
    // sweep in the other direction meets it as a bend to the right.
    const int steps = std::ceil(bend / FAN_STEP);
    for (int step = 1; step <= steps; ++step) {
      // The last step takes the next direction itself, so that rounding leaves no gap before the
      // next stretch.
      const auto turned =
          spoke(corner, step == steps ? next_left : left.Rotated(-bend * step / steps));
      out.insert(out.end(), {to[0], to[1], turned[1]});
      to = turned;
    }
  }
}

void Painter::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                            const Sprite* sprite) {
  // All indices are checked before anything is drawn, so a bad one leaves the list as it was.
  for (const int index : indices) {
    if (index < 0 || index >= std::ssize(vertices)) throw UsageError("a triangle lacks a vertex");
  }
  if (indices.empty()) return;
  // The area stays in the caller's coordinates because Shows applies the transform itself, while
  // the copies go to pixels, as ShownSize and Feathered expect.
  Rect area{vertices.front().position, vertices.front().position};
  std::vector<Vertex> placed(vertices.begin(), vertices.end());
  for (Vertex& vertex : placed) {
    area = area.Including(vertex.position);
    vertex.position = m_ToPixels.Point(vertex.position);
  }
  if (!Shows(area)) return;

  const Raster raster =
      sprite ? sprite->GetArtwork().RasterFor(ShownSize(placed, indices)) : Raster();
  std::vector<Triangle> triangles = Feathered(std::move(placed), indices);
  const Rect uvs = UvBounds(vertices);
  // The slack spares a mesh that leaves the tile only by rounding from being cut; WithinTexels
  // brings its coordinates back in.
  const Rect one_tile = Rect{{0, 0}, {1, 1}}.Grown(1e-3f);
  if (raster.texture && !(one_tile.Contains(uvs.min) && one_tile.Contains(uvs.max))) {
    // Cut after feathering, so that the seams between tiles do not get a fading rim.
    triangles = CutIntoTiles(triangles);
  }
  std::vector<DrawVertex>& out = OpenBatch(m_List, raster.texture, m_Clips.back());
  for (const Triangle& triangle : triangles) {
    for (const Vertex& vertex : triangle) {
      const Vec2 place = raster.texture ? WithinTexels(raster, vertex.uv) : Vec2();
      out.push_back(
          {vertex.position, VertexColor(vertex.color), TextureCoordinates(raster, place)});
    }
  }
}

void Painter::DrawLine(std::span<const Vec2> points, LineEnd start, LineEnd end,
                       const Sprite* sprite) {
  const std::vector<Vec2> path = WithoutRepeats(points);
  if (path.size() < 2) return;
  // Width, colour and texture follow the distance covered, not the number of points. Two distinct
  // points at least are left here, so the total is above zero.
  std::vector<float> lengths{0};  // from the start to each point
  for (std::size_t i = 1; i < path.size(); ++i) {
    lengths.push_back(lengths.back() + Distance(path[i - 1], path[i]));
  }

  // One pixel in the caller's units, averaged over both axes when they are scaled differently.
  const float pixel = 1 / std::sqrt(std::abs(m_ToPixels.Determinant()));
  const int last = path.size() - 1;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (int i = 0; i <= last; ++i) {
    // At either end both indices name the same stretch, so its normal counts twice and Miter
    // returns it at length 1.
    const int before = std::max(i, 1);
    const int after = std::min(i + 1, last);
    const Vec2 left =
        Miter(LeftOf(path[before] - path[before - 1]) + LeftOf(path[after] - path[after - 1]));
    const float t = lengths[i] / lengths.back();
    // A line thinner than a pixel grows fainter instead.
    const float width = Lerp(start.width, end.width, t);
    // A width of a quarter pixel is drawn one pixel wide at a quarter of the alpha.
    const Color color = Faded(Lerp(start.color, end.color, t), Clamp01(width / pixel));
    const Vec2 side = left * std::max(width, pixel) / 2;
    vertices.push_back({path[i] - side, {t, 0}, color});
    vertices.push_back({path[i] + side, {t, 1}, color});
    const int v = 2 * i;
    if (i > 0) indices.insert(indices.end(), {v - 2, v, v + 1, v - 2, v + 1, v - 1});
  }
  DrawTriangles(vertices, indices, sprite);
}

void Painter::DrawText(const TextLayout& text, Vec2 corner, Color color) {
  for (const TextLayout::Glyph& glyph : text.Glyphs()) {
    const Sprite* sprite = Font::Of(glyph.weight).Glyph(glyph.character);
    if (!sprite) continue;
    const Vec2 pen = corner + glyph.position;
    const Rect ems = sprite->Bounds();
    // The bounds are in ems around the pen: with a minimum of (0.1, -0.2), a size of 20 and the
    // pen at (100, 50), the corner falls on (102, 46).
    DrawSprite(*sprite, {pen + ems.min * glyph.size, pen + ems.max * glyph.size},
               glyph.color ? Faded(*glyph.color, color.a) : color);
  }
}

}  // namespace engine

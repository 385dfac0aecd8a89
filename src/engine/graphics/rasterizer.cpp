/*
 * Paints the triangles of a DrawList into a Picture on the CPU. Each triangle is cut into rows of
 * pixels by exact integer edge functions, and each pixel is coloured, textured and blended over
 * what is there, so the order of passes and batches decides what ends up in front. Colours are
 * premultiplied all the way through; only RasterizeTransparent turns the result back to straight
 * alpha. A masked pass is first painted on a layer of its own, then blended through the mask's
 * alpha.
 */
#include <array>
#include <bit>
#include <cstdint>

#include "engine/graphics/draw_list.h"

inline namespace engine {
namespace {

// Steps per pixel. Half of them is the way from a pixel's corner to its centre, where coverage is
// tested.
constexpr std::int64_t SUBPIXELS = 256;
// Pixels. Within it the edge equations fit in 64 bits.
constexpr float MAX_COORDINATE = 2e6f;

// The arithmetic on pixels works on two channels at a time.
constexpr std::uint32_t LANES = 0x00ff00ff;
// Added to both lanes so that dropping the low 8 bits rounds to the nearest.
constexpr std::uint32_t HALF = 0x00800080;

std::uint32_t Bits(Pixel p) { return std::bit_cast<std::uint32_t>(p); }

// Factors run from 0 to 255.
Pixel Times(Pixel p, std::uint32_t factor) {
  // Divides by 255 with rounding but without a division: 200 * 128 + 128 = 25728, plus its own
  // upper byte 100 is 25828, and >> 8 gives 100. A lane peaks at 65407, so it never spills into
  // the other. Factor 255 leaves a pixel as it is, and 0 clears it.
  const auto scaled = [factor](std::uint32_t lanes) {
    const std::uint32_t product = lanes * factor + HALF;
    return (product + (product >> 8 & LANES)) >> 8 & LANES;
  };
  return std::bit_cast<Pixel>(scaled(Bits(p) & LANES) | scaled(Bits(p) >> 8 & LANES) << 8);
}

// Rounds to the nearest as well, but each channel has its own factor, so lanes cannot be shared.
Pixel Times(Pixel p, Pixel q) {
  const auto times = [](unsigned a, unsigned b) -> std::uint8_t { return (a * b + 127) / 255; };
  return {times(p.r, q.r), times(p.g, q.g), times(p.b, q.b), times(p.a, q.a)};
}

// No channel of a premultiplied colour exceeds its alpha, so none carries into the next.
void Blend(Pixel source, Pixel& target) {
  // With a source of 100 at alpha 128 over 200, the target keeps 200 * 127 / 255 = 100, and the
  // sum is 200.
  target = std::bit_cast<Pixel>(Bits(source) + Bits(Times(target, 255 - source.a)));
}

void BlendRun(Pixel source, std::span<Pixel> run) {
  // Gives what Blend would, as an opaque source leaves nothing of the target.
  if (source.a == 255) return std::fill(run.begin(), run.end(), source);
  for (Pixel& target : run) Blend(source, target);
}

// `weight` is b's share of 256.
Pixel Mix(Pixel a, Pixel b, std::uint32_t weight) {
  const std::uint32_t p = Bits(a);
  const std::uint32_t q = Bits(b);
  // A lane peaks at 255 * 256 + 128 = 65408 and stays within its 16 bits. 100 and 200 at weight 64
  // give 32128 >> 8 = 125.
  const std::uint32_t even = (p & LANES) * (256 - weight) + (q & LANES) * weight + HALF;
  const std::uint32_t odd = (p >> 8 & LANES) * (256 - weight) + (q >> 8 & LANES) * weight + HALF;
  // The odd channels were shifted down before the product, so their results already sit in the
  // upper bytes and need no shift.
  return std::bit_cast<Pixel>((even >> 8 & LANES) | (odd & ~LANES));
}

// Bilinear, with u and v from 0 to 1 across the texture, which must not be empty. Texel centres
// lie at halves, hence the - 0.5: at width 4, u = 0.5 becomes 1.5, or 384 in steps of 1/256, which
// is column 1 mixed half and half with column 2. Beyond the borders the outermost texels repeat.
Pixel Sample(const Picture& texture, float u, float v) {
  const auto fixed = [](float coordinate, int size) {
    return static_cast<int>(std::clamp(coordinate * size - 0.5f, 0.0f, size - 1.0f) * 256 + 0.5f);
  };
  const int x = fixed(u, texture.Width());
  const int y = fixed(v, texture.Height());
  const int left = x >> 8;
  const int top = y >> 8;
  const int right = std::min(left + 1, texture.Width() - 1);
  const int bottom = std::min(top + 1, texture.Height() - 1);
  return Mix(Mix(texture.At(left, top), texture.At(right, top), x & 255),
             Mix(texture.At(left, bottom), texture.At(right, bottom), x & 255), y & 255);
}

struct FixedPoint {
  explicit FixedPoint(Vec2 p)
      : x(std::llround(p.x * SUBPIXELS)), y(std::llround(p.y * SUBPIXELS)) {}

  std::int64_t x;
  std::int64_t y;
};

// A function of the pixel that is positive on the triangle's side of one edge. It is exact, so two
// triangles that share the edge never both cover a pixel, and leave no gap.
struct Edge {
  // The cross product of the edge with the way from `from` to a pixel's centre, split into its
  // value at pixel (0, 0) and its change per column and per row.
  Edge(FixedPoint from, FixedPoint to)
      : per_x((from.y - to.y) * SUBPIXELS),
        per_y((to.x - from.x) * SUBPIXELS),
        at_origin((from.y - to.y) * (SUBPIXELS / 2 - from.x) +
                  (to.x - from.x) * (SUBPIXELS / 2 - from.y)) {}

  std::int64_t At(int x, int y) const { return at_origin + per_x * x + per_y * y; }

  // Shortens the run of pixels [first, last] in row y to those on the inner side.
  void Trim(int y, std::int64_t& first, std::int64_t& last) const {
    // A centre exactly on an edge goes to one side only. Two neighbours run through their shared
    // edge in opposite directions, so the signs flip and just one of them owns it.
    const bool owns_ties = per_x > 0 || (per_x == 0 && per_y > 0);
    // For integers, taking 1 off turns "at least 0" into "above 0", so the cases below need only
    // one test.
    const std::int64_t value = At(0, y) - (owns_ties ? 0 : 1);
    if (value < 0 && per_x <= 0) {
      // Outside at column 0 and never getting better to the right: the run becomes empty, and
      // later trims cannot widen it.
      last = -1;
    } else if (value < 0) {
      // Rounds up to the first column inside: per_x 512 and value -1000 give 1511 / 512 = 2, where
      // the value is 24.
      first = std::max(first, (per_x - 1 - value) / per_x);
    } else if (per_x < 0) {
      // Rounds down to the last column inside: per_x -512 and value 1000 give 1, where the value
      // is 488.
      last = std::min(last, value / -per_x);
    }
  }

  std::int64_t per_x;
  std::int64_t per_y;
  std::int64_t at_origin;
};

void FillTriangle(DrawVertex a, DrawVertex b, DrawVertex c, const DrawBatch& batch,
                  Picture& target) {
  for (const Vec2 p : {a.position, b.position, c.position}) {
    // Written as a negation so that NaN is refused too. One such corner drops the whole triangle.
    if (!(std::abs(p.x) < MAX_COORDINATE && std::abs(p.y) < MAX_COORDINATE)) return;
  }
  const FixedPoint pa(a.position);
  FixedPoint pb(b.position);
  FixedPoint pc(c.position);
  const std::int64_t area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
  // A triangle without area covers nothing, and `per_area` would divide by zero.
  if (area == 0) return;
  // Puts the corners in the order that makes all three edge functions positive inside. Corners and
  // fixed points must be swapped together, or the shares would go to the wrong colours.
  if (area < 0) {
    std::swap(b, c);
    std::swap(pb, pc);
  }
  // Each edge faces the corner of the same index. Its value at a pixel, divided by the area, is
  // that corner's share; a's follows from the other two.
  const std::array<Edge, 3> opposite = {Edge(pb, pc), Edge(pc, pa), Edge(pa, pb)};
  const float per_area = 1.0f / std::abs(area);
  const bool one_color = a.color == b.color && a.color == c.color;

  const auto [top, bottom] = std::minmax({a.position.y, b.position.y, c.position.y});
  // Only a rough range, since Trim empties rows whose centres are missed. The clip's maximum is
  // exclusive, and the clip must lie within the target because At is unchecked.
  const int end_y = std::min(batch.clip.max.y, bottom + 1);
  for (int y = std::max(batch.clip.min.y, top); y < end_y; ++y) {
    std::int64_t first = batch.clip.min.x;
    std::int64_t last = batch.clip.max.x - 1;
    for (const Edge& edge : opposite) edge.Trim(y, first, last);
    if (one_color && !batch.texture) {
      if (first <= last) BlendRun(a.color, std::span(&target.At(first, y), last - first + 1));
      continue;
    }
    for (std::int64_t x = first; x <= last; ++x) {
      const float share_b = opposite[1].At(x, y) * per_area;
      const float share_c = opposite[2].At(x, y) * per_area;
      const auto between = [&](float at_a, float at_b, float at_c) {
        return at_a + (at_b - at_a) * share_b + (at_c - at_a) * share_c;
      };
      const auto channel = [&](std::uint8_t Pixel::*of) {
        return static_cast<std::uint8_t>(between(a.color.*of, b.color.*of, c.color.*of) + 0.5f);
      };
      Pixel color = a.color;
      if (!one_color) {
        color = {channel(&Pixel::r), channel(&Pixel::g), channel(&Pixel::b), channel(&Pixel::a)};
        // Channels round separately, so one could end up above alpha and carry into its neighbour
        // in Blend.
        color.a = std::max({color.r, color.g, color.b, color.a});  // against rounding
      }
      if (batch.texture) {
        color = Times(color, Sample(*batch.texture, between(a.uv.x, b.uv.x, c.uv.x),
                                    between(a.uv.y, b.uv.y, c.uv.y)));
      }
      Blend(color, target.At(x, y));
    }
  }
}

void Fill(const std::vector<DrawBatch>& batches, Picture& target) {
  for (const DrawBatch& batch : batches) {
    const std::vector<DrawVertex>& v = batch.vertices;
    // One or two vertices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
      FillTriangle(v[i], v[i + 1], v[i + 2], batch, target);
    }
  }
}

Picture Painted(const DrawList& list, const std::vector<DrawBatch>& batches) {
  Picture layer(list.width, list.height);
  Fill(batches, layer);
  return layer;
}

Picture RasterizeOver(Color background, const DrawList& list) {
  Picture frame(list.width, list.height, background);
  Picture mask;
  for (const DrawPass& pass : list.passes) {
    if (pass.mask == DrawPass::Mask::None) {
      Fill(pass.batches, frame);
      continue;
    }
    // Painted for the first pass that needs it and kept for the later ones.
    if (mask.Empty()) mask = Painted(list, list.mask);
    // All of the pass is gathered before masking, so its overlapping triangles are cut as one
    // image.
    const Picture layer = Painted(list, pass.batches);
    for (std::size_t i = 0; i < frame.Pixels().size(); ++i) {
      if (layer.Pixels()[i].a == 0) continue;
      const unsigned inside = mask.Pixels()[i].a;
      const unsigned shown = pass.mask == DrawPass::Mask::Inside ? inside : 255 - inside;
      Blend(Times(layer.Pixels()[i], shown), frame.Pixels()[i]);
    }
  }
  return frame;
}

}  // namespace

Pixel Premultiplied(Pixel straight) {
  // Alpha enters as 255 so that the same scaling leaves it at its straight value: {200, 100, 0,
  // 128} becomes {100, 50, 0, 128}.
  return Times(Pixel{straight.r, straight.g, straight.b, 255}, straight.a);
}

Picture Rasterize(const DrawList& list) { return RasterizeOver(Color::Black(), list); }

Picture RasterizeTransparent(const DrawList& list) {
  Picture picture = RasterizeOver(Color::Clear(), list);
  for (Pixel& p : picture.Pixels()) {
    // Nothing to recover here, and the division below would be by zero.
    if (p.a == 0) continue;
    const float alpha = p.a;
    // 100 at alpha 128 gives 0.78, stored as 199. Rounding in the premultiplied bytes means the
    // original colour comes back only nearly.
    p = Pixel::From({p.r / alpha, p.g / alpha, p.b / alpha, alpha / 255});
  }
  return picture;
}

}  // namespace engine

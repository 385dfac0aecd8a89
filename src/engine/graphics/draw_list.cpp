#include "engine/graphics/draw_list.h"

#include <cstring>
#include <span>
#include <tuple>

inline namespace engine {
namespace {

// A pixel shows what the triangles that cover it leave, in their order, and nothing else.
struct Triangle {
  const DrawBatch* batch;
  const DrawVertex* corners;

  bool operator==(const Triangle& other) const {
    return batch->texture == other.batch->texture && batch->clip == other.batch->clip &&
           std::memcmp(corners, other.corners, 3 * sizeof(DrawVertex)) == 0;
  }

  // The pixels that it may touch, with one to spare for rounding.
  Rect Reach() const {
    Rect box{corners[0].position, corners[0].position};
    box = box.Including(corners[1].position).Including(corners[2].position);
    const Rect& clip = batch->clip;
    return {{std::max(std::floor(box.min.x) - 1, clip.min.x),
             std::max(std::floor(box.min.y) - 1, clip.min.y)},
            {std::min(std::ceil(box.max.x) + 1, clip.max.x),
             std::min(std::ceil(box.max.y) + 1, clip.max.y)}};
  }
};

std::vector<Triangle> TrianglesOf(std::span<const DrawBatch> batches) {
  std::vector<Triangle> triangles;
  for (const DrawBatch& batch : batches) {
    for (std::size_t i = 0; i + 3 <= batch.vertices.size(); i += 3) {
      triangles.push_back({&batch, &batch.vertices[i]});
    }
  }
  return triangles;
}

// Changes that lie close together are painted as one rectangle, and the rectangles are few, since
// each is painted with every batch that reaches into it.
class Areas {
 public:
  static constexpr float NEARBY = 16;
  static constexpr std::size_t MOST = 8;

  void Add(const Triangle& triangle) {
    const Rect reach = triangle.Reach();
    if (reach.min.x < reach.max.x && reach.min.y < reach.max.y) Add(reach);
  }

  void Add(Rect reach) {
    // Each rectangle it joins may now reach others.
    for (std::size_t i = 0; i < m_Rects.size();) {
      if (m_Rects[i].Grown(NEARBY).Overlaps(reach)) {
        reach = Union(reach, m_Rects[i]);
        m_Rects[i] = m_Rects.back();
        m_Rects.pop_back();
        i = 0;
      } else {
        ++i;
      }
    }
    m_Rects.push_back(reach);
    if (m_Rects.size() > MOST) MergeCheapestPair();
  }

  // Triangles that stand at the same place in both orders and are alike change nothing; where the
  // counts differ, only the runs that both begin and end with are known to be alike.
  void AddDifferences(std::span<const DrawBatch> before, std::span<const DrawBatch> after) {
    const std::vector<Triangle> old = TrianglesOf(before);
    const std::vector<Triangle> now = TrianglesOf(after);
    std::span<const Triangle> a = old;
    std::span<const Triangle> b = now;
    if (a.size() != b.size()) {
      std::size_t head = 0;
      while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
      std::size_t tail = 0;
      while (tail < a.size() - head && tail < b.size() - head &&
             a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
      }
      for (const Triangle& triangle : a.subspan(head, a.size() - head - tail)) Add(triangle);
      for (const Triangle& triangle : b.subspan(head, b.size() - head - tail)) Add(triangle);
      return;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      Add(a[i]);
      Add(b[i]);
    }
  }

  std::vector<Rect> Take() && { return std::move(m_Rects); }

 private:
  static Rect Union(const Rect& a, const Rect& b) { return a.Including(b.min).Including(b.max); }
  static float AreaOf(const Rect& r) { return r.Size().x * r.Size().y; }

  // The two whose union covers the least more than they do. The union may reach a third.
  void MergeCheapestPair() {
    std::size_t best_a = 0;
    std::size_t best_b = 1;
    float least = INFINITY;
    for (std::size_t a = 0; a < m_Rects.size(); ++a) {
      for (std::size_t b = a + 1; b < m_Rects.size(); ++b) {
        const float growth =
            AreaOf(Union(m_Rects[a], m_Rects[b])) - AreaOf(m_Rects[a]) - AreaOf(m_Rects[b]);
        if (growth < least) std::tie(least, best_a, best_b) = std::tuple(growth, a, b);
      }
    }
    const Rect merged = Union(m_Rects[best_a], m_Rects[best_b]);
    m_Rects.erase(m_Rects.begin() + best_b);
    m_Rects.erase(m_Rects.begin() + best_a);
    Add(merged);
  }

  std::vector<Rect> m_Rects;
};

}  // namespace

std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after) {
  const Rect whole{{}, Vec2(after.width, after.height)};
  const bool same_passes =
      std::ranges::equal(before.passes, after.passes, {}, &DrawPass::mask, &DrawPass::mask);
  if (before.width != after.width || before.height != after.height || !same_passes) return {whole};
  Areas area;
  // The mask counts only where a pass asks for it, but where it stays alike it changes nothing.
  area.AddDifferences(before.mask, after.mask);
  for (std::size_t i = 0; i < after.passes.size(); ++i) {
    area.AddDifferences(before.passes[i].batches, after.passes[i].batches);
  }
  return std::move(area).Take();
}

}  // namespace engine

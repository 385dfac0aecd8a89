/*
 * Arranges child rectangles in two passes that must run in order. PrepareLayout pins the children
 * to the parent's top left and applies stretching; FinishLayout then reads their sizes, computes
 * cells, resizes the parent if asked to, and writes local positions. Cells are measured from a top
 * left origin with y falling below zero, the same frame that the pinned anchors give the children.
 */
#include "engine/ui/layout.h"

#include "engine/scene/fields.h"

inline namespace engine {
namespace {

constexpr Vec2 TOP_LEFT(0, 1);

Vec2 LargestSize(const std::vector<Ref<UiRect>>& items) {
  Rect largest;
  for (const auto& item : items) largest = largest.Including(item->Size());
  return largest.max;
}

}  // namespace

void UiLayout::Describe(Fields<UiLayout>& fields) {
  fields("kind", &UiLayout::m_Kind);
  fields("spacing", &UiLayout::m_Spacing);
  fields("padding", &UiLayout::m_Padding);
  fields("align", &UiLayout::m_Align);
  fields("columns", &UiLayout::m_Columns);
  fields("stretch", &UiLayout::m_Stretch);
  fields("fit", &UiLayout::m_Fit);
}

void UiLayout::PrepareLayout() {
  const Vec2 room = Room().Size();
  for (const auto& item : Items()) {
    item->SetPivot(item->Pivot());  // or it would follow the anchors
    // With both anchors at one point, Size() is the child's full size, which FinishLayout relies
    // on.
    item->SetAnchors({TOP_LEFT, TOP_LEFT});
    if (m_Stretch && m_Kind == Kind::Row) item->SetSize({item->Size().x, room.y});
    if (m_Stretch && m_Kind == Kind::Column) item->SetSize({room.x, item->Size().y});
  }
}

void UiLayout::FinishLayout() {
  const auto items = Items();
  const std::vector<Rect> cells = Cells(items);
  Rect block;
  for (const Rect& cell : cells) block = block.Including(cell.min).Including(cell.max);
  // The resize has to come before Room() below, which measures the rectangle anew.
  if (m_Fit) Fit(block.Size());

  const Vec2 align = m_Align.span.Center();
  const Rect room = Room();
  // Alignment splits the spare space: a 60 by 100 block centred in an unpadded 100 by 200 room
  // shifts by (20, -50), leaving 50 above and below.
  const Vec2 shift = room.min + (room.Size() - block.Size()) * align - block.min;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Vec2 size = items[i]->Size();
    const Vec2 corner = cells[i].min + shift + (cells[i].Size() - size) * align;
    SceneObject& object = items[i]->Object();
    const Vec3 position(corner + size * items[i]->Pivot(), object.LocalPosition().z);
    if (position != object.LocalPosition()) object.SetLocalPosition(position);
  }
}

std::vector<Ref<UiRect>> UiLayout::Items() const {
  std::vector<Ref<UiRect>> items;
  for (const SceneObject* child : Object().ChildView()) {
    const auto rect = child->GetComponent<UiRect>();
    if (rect && child->IsActiveSelf()) items.push_back(rect);
  }
  return items;
}

Rect UiLayout::Room() const {
  const Vec2 size = UiPlace::Of(Object()).rect.Size();
  return {Vec2(0, -size.y) + m_Padding.min, Vec2(size.x, 0) - m_Padding.max};
}

std::vector<Rect> UiLayout::Cells(const std::vector<Ref<UiRect>>& items) const {
  const Vec2 largest = LargestSize(items);
  // An empty row gives 0 columns, but then the loop that divides by it does not run.
  std::size_t columns = m_Kind == Kind::Row ? items.size() : 1;
  if (m_Kind == Kind::Grid) {
    // A line of n cells has n - 1 gaps, hence the added spacing: a room of 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The lower bound of 1 avoids dividing by zero.
    const float fitting = (Room().Size().x + m_Spacing) / std::max(largest.x + m_Spacing, 1.0f);
    columns = m_Columns > 0 ? m_Columns : std::max(static_cast<int>(fitting), 1);
  }

  std::vector<Rect> cells;
  Vec2 cursor;
  for (const auto& item : items) {
    const Vec2 size(m_Kind == Kind::Row ? item->Size().x : largest.x,
                    m_Kind == Kind::Column ? item->Size().y : largest.y);
    cells.push_back({cursor - Vec2(0, size.y), cursor + Vec2(size.x, 0)});
    cursor.x += size.x + m_Spacing;
    if (cells.size() % columns == 0) cursor = {0, cursor.y - size.y - m_Spacing};
  }
  return cells;
}

void UiLayout::Fit(Vec2 content_size) {
  const auto rect = GetComponent<UiRect>();
  if (!rect) return;
  const Vec2 wanted = content_size + m_Padding.min + m_Padding.max;
  const Vec2 size = rect->FullSize();
  rect->SetFullSize(m_Kind == Kind::Row ? Vec2(wanted.x, size.y) : Vec2(size.x, wanted.y));
}

}  // namespace engine

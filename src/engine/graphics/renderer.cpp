/*
 * Implements the components that draw sprites, text, lines and meshes. Renderer works out world
 * bounds and visibility from two methods that the kinds override, LocalBounds and PaintTransform,
 * while each Paint hands the component's state to a Painter in the space of that transform. Bounds
 * are computed on demand, so setters have nothing to refresh, except in TextRenderer, which keeps
 * its layout until something it depends on changes.
 */
#include "engine/graphics/renderer.h"

#include "engine/base/error.h"
#include "engine/graphics/camera.h"
#include "engine/scene/fields.h"

inline namespace engine {

// Binds each name to a member. The kinds below take these in through fields.Base<Renderer>() and
// add their own.
void Renderer::Describe(Fields<Renderer>& fields) {
  fields("color", &Renderer::m_Color);
  fields("materialColor", &Renderer::m_MaterialColor);
  fields("order", &Renderer::m_SortingOrder);
  fields("masking", &Renderer::m_Masking);
}

// Both calls are virtual, so a kind that changes its transform must keep its local bounds in the
// space before it.
Rect Renderer::Bounds() const { return PaintTransform().Bounds(LocalBounds()); }

// One camera is enough. The bounds are worked out only for a running camera whose mask has the
// object's layer, as for text they may need a layout.
bool Renderer::IsVisible() const {
  if (!IsRunning()) return false;
  for (const Ref<Camera>& camera : FindComponents<Camera>()) {
    const bool sees = camera->IsRunning() && camera->CullingMask().Contains(Object().GetLayer());
    if (sees && camera->WorldRect().Overlaps(Bounds())) return true;
  }
  return false;
}

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
  fields.Base<Renderer>();
  fields("sprite", &SpriteRenderer::m_Sprite);
  fields("flipX", &SpriteRenderer::m_FlipX);
  fields("flipY", &SpriteRenderer::m_FlipY);
  fields("size", &SpriteRenderer::m_Size);
  fields("joined", &SpriteRenderer::m_Joined);
}

void SpriteRenderer::SetFlip(bool x, bool y) {
  m_FlipX = x;
  m_FlipY = y;
}

Affine SpriteRenderer::PaintTransform() const {
  // The flip is applied first, in the object's own space, and mirrors about its origin: bounds
  // from -1 to 3 end up from -3 to 1. LocalBounds therefore ignores it.
  return Object().ToWorld() * Affine::FromPose({}, 0, Vec2(m_FlipX ? -1 : 1, m_FlipY ? -1 : 1));
}

Rect SpriteRenderer::LocalBounds() const {
  if (!m_Sprite) return {};
  const Rect own = m_Sprite->Bounds();
  // A sprite without width or height cannot be stretched, and the ratio below would divide by
  // zero.
  if (!m_Size || own.Size().x <= 0 || own.Size().y <= 0) return own;
  // Scaling both corners keeps the origin at the same fraction of the box: -0.5 to 1.5 stretched
  // to a width of 4 becomes -1 to 3.
  const Vec2 stretch(m_Size->x / own.Size().x, m_Size->y / own.Size().y);
  return {own.min * stretch, own.max * stretch};
}

void SpriteRenderer::Paint(Painter& painter) const {
  if (m_Sprite) painter.DrawSprite(*m_Sprite, LocalBounds(), Tint());
}

// In world units. Only the height is measured, which suffices for round dots, and the length of
// the y axis brings in the object's scale.
float SpriteRenderer::Diameter() const {
  return LocalBounds().Size().y * Object().ToWorld().y_axis.Length();
}

// At a diameter of 0.5, the centres may be up to 0.505 apart and the other diameter must lie
// between 0.495 and 0.505. That last test is strict, so dots of size 0 never join. Depth is left
// out of the distance.
bool SpriteRenderer::Continues(const SpriteRenderer& previous) const {
  constexpr float SLACK = 0.01f;
  if (!m_Joined || !previous.m_Joined || !m_Sprite) return false;
  const float diameter = Diameter();
  const float gap = Distance(Object().Position().XY(), previous.Object().Position().XY());
  return Object().Parent() == previous.Object().Parent() && Tint() == previous.Tint() &&
         GetMasking() == previous.GetMasking() && gap <= diameter * (1 + SLACK) &&
         std::abs(previous.Diameter() - diameter) < diameter * SLACK;
}

// The centres and the diameter are already in world units, so the object's transform must not be
// applied again. Needs a sprite, which is not checked here.
void SpriteRenderer::PaintRow(Painter& painter, std::span<const Vec2> centers) const {
  painter.DrawTrace(*m_Sprite, centers, Diameter(), Tint());
}

void SpriteMask::Describe(Fields<SpriteMask>& fields) { fields("sprite", &SpriteMask::m_Sprite); }

// Values set through these fields bypass the setters; OnFieldsChanged drops the layout for them.
void TextRenderer::Describe(Fields<TextRenderer>& fields) {
  fields.Base<Renderer>();
  fields("text", &TextRenderer::m_Text);
  fields("size", &TextRenderer::m_Size);
  fields("weight", &TextRenderer::m_Weight);
  fields("align", &TextRenderer::m_Align);
  fields("anchor", &TextRenderer::m_Anchor);
  fields("wrap", &TextRenderer::m_Wrap);
  fields("lineSpacing", &TextRenderer::m_LineSpacing);
  fields("rich", &TextRenderer::m_Rich);
  fields("sizeTagUnit", &TextRenderer::m_SizeTagUnit);
}

void TextRenderer::SetText(std::string text) {
  // Setting the same text again keeps the layout, so doing it every frame costs only a comparison.
  // It has to come before the move, which changes m_Text.
  if (text != m_Text) m_Layout.reset();
  m_Text = std::move(text);
}

void TextRenderer::SetSize(float units) {
  m_Size = units;
  m_Layout.reset();
}

void TextRenderer::SetLineSpacing(float factor) {
  m_LineSpacing = factor;
  m_Layout.reset();
}

void TextRenderer::SetAlignment(Align align) {
  m_Align = align;
  m_Layout.reset();
}

// Built on first use and kept, even from const methods, as m_Layout is mutable. Whatever changes a
// member read here must reset m_Layout, or the old layout stays in use. The anchor is not among
// them: it only shifts the box. The reference holds until the next reset.
const TextLayout& TextRenderer::Layout() const {
  if (!m_Layout)
    m_Layout.emplace(m_Text, TextStyle{.size = m_Size,
                                       .weight = m_Weight,
                                       .align = m_Align,
                                       .wrap = m_Wrap,
                                       .line_spacing = m_LineSpacing,
                                       .rich = m_Rich,
                                       .size_tag_unit = m_SizeTagUnit});
  return *m_Layout;
}

Rect TextRenderer::LocalBounds() const {
  const Vec2 size = Layout().Size();
  // Puts the anchor's point of the box at the origin: a text of 4 x 1 anchored at [0.5, 0.5] spans
  // -2 to 2 and -0.5 to 0.5, and at [0, 0] it starts at the origin.
  return {-size * m_Anchor, size - size * m_Anchor};
}

void TextRenderer::Paint(Painter& painter) const {
  painter.DrawText(Layout(), LocalBounds().min, Tint());
}

void LineRenderer::Describe(Fields<LineRenderer>& fields) {
  fields.Base<Renderer>();
  fields("points", &LineRenderer::m_Points);
  fields("local", &LineRenderer::m_Local);
  fields("width", &LineRenderer::m_Width);
  fields("endWidth", &LineRenderer::m_EndWidth);
  fields("endColor", &LineRenderer::m_EndColor);
  fields("sprite", &LineRenderer::m_Sprite);
}

void LineRenderer::SetPoint(int index, Vec2 point) {
  if (index < 0) throw UsageError("a line has no point before its first");
  // Setting index 4 on a line of two points makes five, with points 2 and 3 at the origin.
  if (index >= std::ssize(m_Points)) m_Points.resize(index + 1);
  m_Points[index] = point;
}

void LineRenderer::SetWidths(float start, float end) {
  m_Width = start;
  // Equal widths are stored as no end width, so the end goes on following m_Width.
  m_EndWidth = end == start ? std::nullopt : std::optional(end);
}

void LineRenderer::SetColors(Color start, Color end) {
  SetColor(start);
  // Likewise for the colour: with no end colour of its own, a later SetColor reaches both ends; a
  // different one stays as it was set.
  m_EndColor = end == start ? std::nullopt : std::optional(end);
}

// Points of the world need no transform, so moving the object leaves such a line in place.
Affine LineRenderer::PaintTransform() const { return m_Local ? Object().ToWorld() : Affine(); }

Rect LineRenderer::LocalBounds() const {
  // Half the wider end on every side: widths of 0.2 and 0.6 add 0.3. A missing end width counts as
  // 0 and leaves m_Width to decide.
  return BoundsOf(m_Points).Grown(std::max(m_Width, m_EndWidth.value_or(0)) / 2);
}

void LineRenderer::Paint(Painter& painter) const {
  // Tint() already contains the material colour, but EndColor() does not, so it is multiplied in
  // here.
  painter.DrawLine(m_Points, {m_Width, Tint()},
                   {m_EndWidth.value_or(m_Width), EndColor() * MaterialColor()}, m_Sprite.get());
}

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
  fields.Base<Renderer>();
  fields("vertices", &MeshRenderer::m_Positions);
  fields("uvs", &MeshRenderer::m_Uvs);
  fields("colors", &MeshRenderer::m_Colors);
  fields("triangles", &MeshRenderer::m_Triangles);
  fields("sprite", &MeshRenderer::m_Sprite);
  fields("textureOffset", &MeshRenderer::m_TextureOffset);
}

// Replaces the whole mesh. Vertices are split into parallel lists, index by index, the form in
// which the fields hold them.
void MeshRenderer::SetMesh(std::span<const Vertex> vertices, std::vector<int> triangles) {
  m_Positions.clear();
  m_Uvs.clear();
  m_Colors.clear();
  for (const Vertex& vertex : vertices) {
    m_Positions.push_back(vertex.position);
    m_Uvs.push_back(vertex.uv);
    m_Colors.push_back(vertex.color);
  }
  m_Triangles = std::move(triangles);
}

Rect MeshRenderer::LocalBounds() const { return BoundsOf(m_Positions); }

void MeshRenderer::Paint(Painter& painter) const {
  std::vector<Vertex> vertices;
  // The lists may differ in length, as SetPositions and the fields change them separately. A
  // missing uv counts as the origin and a missing colour as white, which leaves the tint alone.
  for (std::size_t i = 0; i < m_Positions.size(); ++i) {
    const Vec2 uv = i < m_Uvs.size() ? m_Uvs[i] : Vec2();
    const Color color = i < m_Colors.size() ? m_Colors[i] : Color::White();
    vertices.push_back({m_Positions[i], uv + m_TextureOffset, color * Tint()});
  }
  std::vector<int> fan;
  if (m_Triangles.empty()) {
    // Five vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4); fewer than three give nothing. This
    // covers the outline only if all of it can be seen from the first vertex.
    for (int i = 2; i < std::ssize(vertices); ++i) fan.insert(fan.end(), {0, i - 1, i});
  }
  painter.DrawTriangles(vertices, m_Triangles.empty() ? fan : m_Triangles, m_Sprite.get());
}

}  // namespace engine

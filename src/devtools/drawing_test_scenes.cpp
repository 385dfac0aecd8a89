/*
 * Draws, stores and lays out figures made of template copies. Both drawing scripts keep a stroke
 * as a tagged parent object with dots as its children, and that tag is how strokes are found again
 * for saving and removal. DrawTest follows the first touch and closes the stroke on release, which
 * is when it gets a body; its slots hold the dots as text in the settings store. EditUtil is
 * separate: it places copies of a template and moves named objects.
 */
#include "devtools/drawing_test_scenes.h"

#include <fmt/format.h>

#include <sstream>

#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/input/input.h"
#include "engine/io/settings_store.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "puzzle/stroke_measures.h"

namespace {

constexpr char DOT_TEMPLATE[] = "templates/puzzle/dot.json";
constexpr float BUTTON_COLUMN_EDGE = -7;  // no stroke starts to the left of this
constexpr float DOT_SPACING = 5;          // pixels
constexpr std::size_t CHUNK_LENGTH = 240;
constexpr float COMPLEMENT_STEP = 0.1f;

// Slot 0 keeps its number of strokes under "PARENT_NUM0".
std::string CountKey(int slot) { return fmt::format("PARENT_NUM{}", slot); }

// "CHILD0_2_1" is the second chunk of the third stroke in slot 0.
std::string ChunkKey(int slot, int stroke, int chunk) {
  return fmt::format("CHILD{}_{}_{}", slot, stroke, chunk);
}

Ref<SceneObject> OpenStroke() {
  const Ref<SceneObject> stroke = SceneObject::Create("DRAW_ROOT");
  stroke->SetTag(DRAW_ROOT_TAG);
  return stroke;
}

// The body comes last because the mass depends on the number of dots, and so that physics does not
// move a stroke still being drawn. A stroke without dots is removed.
void CloseStroke(SceneObject& stroke) {
  if (stroke.ChildCount() == 0) return stroke.Destroy();
  stroke.AddComponent<Body>()->SetMass(StrokeMeasures::Mass(stroke.ChildCount(), 0));
}

void RemoveStrokes() {
  for (const Ref<SceneObject> stroke : FindAllWithTag(DRAW_ROOT_TAG)) stroke->Destroy();
}

// "x,y,x,y", broken after the dot that fills a chunk.
std::vector<std::string> ChunksOf(const SceneObject& stroke) {
  std::vector<std::string> chunks;
  for (const Ref<SceneObject> dot : stroke.Children()) {
    // The length is tested before a dot is added, so a chunk may end somewhat longer than
    // CHUNK_LENGTH, but no dot is split between two.
    if (chunks.empty() || chunks.back().size() >= CHUNK_LENGTH) chunks.emplace_back();
    std::string& chunk = chunks.back();
    // These are world positions, which Load can hand back to AddDot as they are. fmt writes enough
    // digits for a float to read back unchanged.
    chunk += fmt::format("{}{},{}", chunk.empty() ? "" : ",", dot->Position().x, dot->Position().y);
  }
  return chunks;
}

}  // namespace

void DrawTest::Describe(Fields<DrawTest>& fields) {
  fields("questionManager", &DrawTest::m_QMS);
  fields("fieldBlocks", &DrawTest::m_FieldBlocks);
}

void DrawTest::OnCreate() {
  m_SphereTemplate = Assets::Load<Template>(DOT_TEMPLATE);
  AddButton("Reset", {10, 10, 200, 100}, [this] {
    Reset();
    if (m_QMS) m_QMS->Reset();
  });
  // The labels count from 1 and the slots from 0. The save buttons stand at y 120 to 280, the load
  // buttons at 340 to 500.
  for (int k = 1; k <= SAVE_NUM; ++k) {
    AddButton(fmt::format("S{}", k), {10, 80 + 40 * k, 100, 30}, [this, k] { Save(k - 1); });
    AddButton(fmt::format("L{}", k), {10, 300 + 40 * k, 100, 30}, [this, k] { Load(k - 1); });
  }
}

void DrawTest::Update() {
  if (!m_QMS || !m_QMS->ExecQuestion() || Input::Touches().empty()) return;
  const Touch& touch = Input::Touches().front();
  if (touch.phase == Touch::Phase::Began) {
    // With no stroke opened, DrawLine ignores the moves that follow.
    if (Camera::Main()->ScreenToWorld(touch.position).x <= BUTTON_COLUMN_EDGE) return;
    m_CreateParent = OpenStroke();
    // Forgets the end of the previous stroke, so that the first dot is not measured against it.
    m_LastPos = {};
  } else if (touch.phase == Touch::Phase::Moved || touch.phase == Touch::Phase::Stationary) {
    DrawLine(touch.position);
  } else if (const Ref<SceneObject> stroke = std::exchange(m_CreateParent, nullptr)) {
    // m_CreateParent is already null here, so later moves cannot add dots to a closed stroke.
    CloseStroke(*stroke);
  }
}

// The spacing is measured on the screen, not in the world, and a fast move leaves a wider gap, as
// nothing is filled in between.
void DrawTest::DrawLine(Vec2 screen_point) {
  if (!m_CreateParent || Distance(screen_point, m_LastPos) < DOT_SPACING) return;
  AddDot(*m_CreateParent, Camera::Main()->ScreenToWorld(screen_point));
  m_LastPos = screen_point;
}

void DrawTest::AddDot(SceneObject& stroke, Vec2 point) const {
  const Ref<SceneObject> dot = Instantiate(m_SphereTemplate, {.parent = stroke, .position = point});
  dot->SetLocalScale(Vec3(1, 1, 1) * StrokeMeasures::DOT_SIZE);
  dot->SetActive(true);
}

void DrawTest::Reset() {
  RemoveStrokes();
  for (const Ref<Renderer> block : m_FieldBlocks) block->SetMaterialColor(Color::White());
}

void DrawTest::Save(int slot) {
  const std::vector<Ref<SceneObject>> strokes = FindAllWithTag(DRAW_ROOT_TAG);
  SettingsStore::SetInt(CountKey(slot), std::ssize(strokes));
  for (int i = 0; i < std::ssize(strokes); ++i) {
    // Removes the old chunks first, because Load reads on until a key is missing: a stroke cut
    // from three chunks to one would otherwise get its old tail back.
    for (int j = 0; SettingsStore::HasKey(ChunkKey(slot, i, j)); ++j) {
      SettingsStore::DeleteKey(ChunkKey(slot, i, j));
    }
    int j = 0;
    for (const std::string& chunk : ChunksOf(*strokes[i])) {
      SettingsStore::SetString(ChunkKey(slot, i, j++), chunk);
    }
  }
}

void DrawTest::Load(int slot) {
  Reset();
  for (int i = 0; i < SettingsStore::GetInt(CountKey(slot)); ++i) {
    const Ref<SceneObject> stroke = OpenStroke();
    for (int j = 0; SettingsStore::HasKey(ChunkKey(slot, i, j)); ++j) {
      std::istringstream numbers(SettingsStore::GetString(ChunkKey(slot, i, j)));
      char comma = 0;
      // The step eats the comma between two dots, and the loop ends when no number follows:
      // "1,2,3,4" gives (1,2) and (3,4).
      for (Vec2 point; numbers >> point.x >> comma >> point.y; numbers >> comma)
        AddDot(*stroke, point);
    }
    CloseStroke(*stroke);
  }
}

void ComplementTestScript::Describe(Fields<ComplementTestScript>& fields) {
  fields("circle", &ComplementTestScript::m_CircleTemplate);
}

void ComplementTestScript::OnCreate() { AddButton("Reset", {10, 10, 50, 50}, RemoveStrokes); }

void ComplementTestScript::Update() {
  if (!Input::PointerDown()) return;
  const Vec2 point = Camera::Main()->ScreenToWorld(Input::PointerPosition());
  if (m_Parent) {
    PutCircle(point);
    Complement(point);
    m_Parent = nullptr;
  } else {
    m_Parent = OpenStroke();
    PutCircle(point);
    m_PosA = point;
  }
}

// Places a circle every 0.1 from the first press until one lies within 0.1 of the end. A gap of
// 0.35 gets circles at 0, 0.1, 0.2 and 0.3; the caller has already put one at the end itself.
void ComplementTestScript::Complement(Vec2 end) {
  const Vec2 step = (end - m_PosA).Normalized() * COMPLEMENT_STEP;
  for (int k = 0;; ++k) {
    const Vec2 point = m_PosA + step * k;
    PutCircle(point);
    if (Distance(point, end) <= COMPLEMENT_STEP) return;
  }
}

void ComplementTestScript::PutCircle(Vec2 point) const {
  Instantiate(m_CircleTemplate, {.parent = m_Parent, .position = point});
}

void EditUtil::Describe(Fields<EditUtil>& fields) {
  fields("templates", &EditUtil::templates);
  fields("vector3", &EditUtil::vector3);
  fields.Message("SetLinearBalls", &EditUtil::SetLinearBalls);
  fields.Message("SetCircle", &EditUtil::SetCircle);
  fields.Message("SetTriangle", &EditUtil::SetTriangle);
}

Ref<SceneObject> EditUtil::Put(Vec2 point, std::optional<float> angle) const {
  return Instantiate(templates.at(0), {.position = point, .angle = angle});
}

void EditUtil::SetBlock(int across, int up) {
  Vec2 size;
  for (int i = 0; i < across * up; ++i) {
    // The size is still zero for the first block, which therefore lands on the origin and is then
    // measured to space the others. With 11 across, block 12 goes to column 1, row 1.
    const Ref<SceneObject> block = Put(size * Vec2(i % across, i / across));
    if (i > 0) continue;
    size = block->GetComponentInChildren<SpriteRenderer>()->Bounds().Size();
    Debug::Log(fmt::format("({}, {})", size.x, size.y));
  }
}

void EditUtil::SetLinearBalls() {
  constexpr int COUNT = 10;
  // A y of 5 gives heights 0.5, 1 and so on up to 5, with none on the origin itself. An empty
  // vector list throws.
  for (int k = 1; k <= COUNT; ++k) Put({0, vector3.at(0).y * k / COUNT});
}

void EditUtil::SetCircle() {
  constexpr float RADIUS = 1.2f;
  const Vec2 center = FindByName("Center")->Position().XY();
  // 405 is 45 degrees after a full turn, so the steps from 90 make eight places, and the copy at
  // each is turned to its angle.
  for (int angle = 90; angle <= 405; angle += 45)
    Put(center + Vec2::FromAngle(angle) * RADIUS, angle);
}

void EditUtil::SetTriangle(float radius) {
  // The corners run left, upper right, lower right. v1, v2 and v4 belong to two triangles each, so
  // they are moved twice and stay where the later triangle puts them.
  constexpr int CORNERS[3][3] = {{0, 1, 2}, {1, 5, 4}, {2, 4, 3}};
  constexpr float ANGLES[3] = {-90, 30, 150};  // clockwise from straight up
  for (int i = 0; i < 3; ++i) {
    const Vec2 center = FindByName(fmt::format("center{}", i))->Position().XY();
    for (int corner = 0; corner < 3; ++corner) {
      const Vec2 arm = Vec2::FromAngle(ANGLES[corner]) * radius;
      const int index = CORNERS[i][corner];
      // Swapping x and y turns an angle counted anticlockwise from the right into one counted
      // clockwise from the top, so -90 points left.
      FindByName(fmt::format("v{}", index))->SetPosition({center + Vec2(arm.y, arm.x), 1});
      Debug::Log(fmt::format("index = {} count = {}pos = ({}, {}) _c = ({}, {})", index, corner,
                             arm.x, arm.y, center.x, center.y));
    }
  }
}

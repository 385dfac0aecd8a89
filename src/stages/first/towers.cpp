// Questions in which numbered blocks must stand stacked, the higher number below, through the
// count-down.
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "stages/first/families.h"
#include "stages/first/stand_still.h"

namespace {

// On the first child of a block's body. Contacts make and break its links to its neighbours.
class TowerBlock : public Question161_Collision {
 public:
  enum class AtFirst { Falls, AsPlaced };

  static void Describe(Fields<TowerBlock>& fields) {
    fields.Base<Question161_Collision>();
    fields("id", &TowerBlock::id);
    fields("width", &TowerBlock::width);
  }

  TowerBlock(AtFirst at_first, AtGoal at_goal)
      : Question161_Collision(at_goal), m_AtFirst(at_first) {}

  // Whether so many sound links lead upwards from here.
  bool IsConnect(int count, bool must_be_released) const {
    // The count drops by one per link, as the id does: a base with id 3 asked for 3 links needs 2,
    // 1 and 0 above it, four blocks in all. The topmost is called with 0 and needs nothing on it.
    if (count <= 0) return true;
    // IsVaildStatus must come first, since it proves that m_ConnectTop is set before it is
    // followed. The release test looks at the block above, so the block the first call starts from
    // is not tested.
    return IsVaildStatus() && !(must_be_released && m_ConnectTop->isKinematic) &&
           m_ConnectTop->IsConnect(count - 1, must_be_released);
  }

  int id = 0;
  float width = 2.6f;  // the block above may be off centre by half of this

 private:
  // A block sits on the first child of the other body's object. Null for a body without one, which
  // the callers then ignore.
  static Ref<TowerBlock> BlockOf(const Collision& collision) {
    const Ref<SceneObject> first = collision.OtherBodyObject().Child(0);
    return first ? first->GetComponent<TowerBlock>() : nullptr;
  }

  void OnEnable() override {
    Question161_Collision::OnEnable();
    if (m_AtFirst == AtFirst::Falls && !isStandStill) SetHeld(Object().Parent(), false);
  }

  void OnCollisionEnter(const Collision& collision) override {
    Question161_Collision::OnCollisionEnter(collision);
    const Ref<TowerBlock> other = BlockOf(collision);
    if (!other) return;
    // Each block writes only its own side of a link. When 3 touches 2 from below, 3 sees a
    // positive rise and sets its top, while 2 sees a negative one and sets its bottom. Neighbours
    // at equal height stay unlinked.
    const float rise = other->Object().Position().y - Object().Position().y;
    if (other->id == id - 1 && rise > 0) m_ConnectTop = other;
    if (other->id == id + 1 && rise < 0) m_ConnectBottom = other;
  }

  void OnCollisionExit(const Collision& collision) override {
    Question161_Collision::OnCollisionExit(collision);
    const Ref<TowerBlock> other = BlockOf(collision);
    if (!other) return;
    // Unlink clears both halves at once, so a later exit on the other block finds nothing left to
    // undo.
    if (m_ConnectTop && m_ConnectTop->id == other->id) Unlink(*this, *m_ConnectTop);
    if (m_ConnectBottom && m_ConnectBottom->id == other->id) Unlink(*m_ConnectBottom, *this);
  }

  static void Unlink(TowerBlock& lower, TowerBlock& upper) {
    lower.m_ConnectTop = nullptr;
    upper.m_ConnectBottom = nullptr;
  }

  bool IsVaildStatus() const {
    // Both halves must agree: a link known to one block alone does not count.
    if (!m_ConnectTop || m_ConnectTop->m_ConnectBottom.Get() != this) return false;
    const SceneObject& above = m_ConnectTop->Object();
    // With a width of 2.6 the centres may lie up to 1.3 apart to either side.
    return std::abs(above.Position().x - Object().Position().x) <= width / 2 &&
           StandsStraight(*Object().Parent()) && StandsStraight(*above.Parent());
  }

  AtFirst m_AtFirst;
  Ref<TowerBlock> m_ConnectTop;
  Ref<TowerBlock> m_ConnectBottom;
};

// The scene places and numbers the blocks; the tower stands on the one tagged "quest_item".
class TowerOnRoot : public Question161 {
 public:
  enum class Parts { Loose, StandStill };

  TowerOnRoot(int number, Parts parts) : Question161(number), m_Parts(parts) {}

  void OnContact(const Contact& contact) override {
    if (m_Parts != Parts::StandStill || contact.moment != Moment::TriggerEnter) return;
    const Ref<TowerBlock> block = contact.own.GetComponent<TowerBlock>();
    if (block && block->id == KEYSTONE && TargetMeetsGoal()(contact)) GameClear();
  }

  void ResetQuestion() override {
    // Set before the base class resets anything, so that Update skips the tower until LateUpdate
    // lowers the flag.
    IsResetFlag = true;
    Question161::ResetQuestion();
  }

 private:
  static constexpr int KEYSTONE = 5;  // clears by itself if it reaches a goal

  void Update() override {
    if (IsResetFlag) return;
    const Ref<TowerBlock> root = FindWithTag(QUEST_ITEM_TAG)->GetComponent<TowerBlock>();
    // The root's id doubles as the number of links, so the tower must run down to block 0. Among
    // stand-still parts, none above the root may still be held from a retry.
    CountWhile(root->IsConnect(root->id, m_Parts == Parts::StandStill));
  }

  void LateUpdate() override { IsResetFlag = false; }

  Parts m_Parts;
  bool IsResetFlag = false;  // the links still describe the scene before the retry
};

// Every target is a block, named after its number; 100 more makes it a stand-still part.
class TowerOfTargets : public Question161 {
 public:
  enum class Base { Anywhere, OnFloor };

  TowerOfTargets(int number, int base_id, Base base)
      : Question161(number, {.sensors = Targets()}), m_BaseId(base_id), m_Base(base) {}

  void OnContact(const Contact& contact) override {
    // m_BaseBlock is null until Start has found it, and another block's contact must not pass for
    // the base landing.
    if (m_BaseBlock && &contact.own == &m_BaseBlock->Object()) m_Landed.Feed(contact);
  }

 private:
  static constexpr int STAND_STILL_OFFSET = 100;

  void Start() override {
    Question161::Start();
    for (const Ref<SceneObject> object : Sensed()) {
      const Ref<TowerBlock> block = object->GetComponent<TowerBlock>();
      const int number = ExtendUtil::GetIntFormString(object->Name());
      block->isStandStill = number >= STAND_STILL_OFFSET;
      // A target named 103 becomes a stand-still part with id 3, one named 2 a plain block with id
      // 2.
      block->id = block->isStandStill ? number - STAND_STILL_OFFSET : number;
      if (block->isStandStill) {
        block->m_MoveColor = Color::White();
      } else {
        // Blocks registered as AsPlaced are not let go in OnEnable, so the plain ones are let go
        // here.
        SetHeld(object->Parent(), false);
      }
      if (block->id == m_BaseId) m_BaseBlock = block;
    }
  }

  void Update() override {
    CountWhile((m_Base == Base::Anywhere || m_Landed.on) &&
               m_BaseBlock->IsConnect(m_BaseId, false));
  }

  int m_BaseId;
  Base m_Base;
  Ref<TowerBlock> m_BaseBlock;
  ContactFlag m_Landed{Moment::CollisionEnter, MeetsFloor()};
};

}  // namespace

void AddTowerQuestions(Registry& registry) {
  // The scene of 202 carries a judge.
  AddScripts<Question161>(registry, {202});
  AddScripts<TowerOnRoot>(registry, {207, 212}, TowerOnRoot::Parts::Loose);
  AddScripts<TowerOnRoot>(registry, {205}, TowerOnRoot::Parts::StandStill);
  AddScripts<TowerOfTargets>(registry, {250}, 3, TowerOfTargets::Base::OnFloor);
  // Base 4 calls for five blocks, 4 down to 0, and the tower need not stand on the floor.
  AddScripts<TowerOfTargets>(registry, {255}, 4, TowerOfTargets::Base::Anywhere);
  for (const int number : {202, 205, 207, 212, 250}) {
    registry.Add<TowerBlock>(SensorName(number), TowerBlock::AtFirst::Falls, AtGoal::Report);
  }
  registry.Add<TowerBlock>(SensorName(255), TowerBlock::AtFirst::AsPlaced, AtGoal::Clear);
}

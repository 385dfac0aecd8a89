// Who may touch whom, who does, and the messages that follow from it (collider.h has the rules).
// For this folder's sources only.
//
// Box2D reports solid contacts fixture by fixture, and ends them whenever it rebuilds something.
// The table keeps pairs of colliders instead, and believes an ending only when the two have really
// parted. Triggers make no Box2D contacts at all: each is looked up in the broad phase.
#pragma once

#include <array>
#include <compare>
#include <map>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/native.h"

inline namespace engine {

class ContactTable : public b2ContactFilter, public b2ContactListener {
 public:
  bool LayersMeet(Layer a, Layer b) const { return !m_Apart[a.Index()].Contains(b); }
  void SetLayersMeet(Layer a, Layer b, bool meet);
  void Isolate(Layer layer);
  // It meets no layer, itself included.
  bool IsIsolated(Layer layer) const { return m_Apart[layer.Index()] == LayerMask::All(); }
  void SetTrigger(Collider& collider, bool trigger);
  // Something was moved, reshaped or moved between bodies since the last report.
  void Unsettle() {
    m_Unsettled = true;
    ++m_Restagings;
  }

  // After a step: compares with the one before and delivers the messages.
  void Report(const b2World& world);

  // As of the last report, in order of instance id.
  std::vector<Ref<Collider>> Touching(const Collider& collider) const;

 private:
  // The collider with the lower instance id is the first.
  struct Key {
    auto operator<=>(const Key&) const = default;

    std::array<int, 2> ids;
    std::array<int, 2> lives;
    bool trigger;
  };

  struct Pair {
    std::array<Ref<Collider>, 2> colliders;
    std::vector<b2Contact*> contacts;  // dangling once either collider's life has ended
    ContactPoint last_point;           // as the first sees it; stands in when there are no contacts
    bool seen = false;                 // touched at some time in this step
    bool entered = false;
    // Whether anyone hears its stays, as of an audience version and a count of restagings.
    std::array<std::uint64_t, 2> heard_as_of{};
    bool heard = false;
  };

  using Pairs = std::map<Key, Pair>;
  using Entry = Pairs::value_type;

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  static Key KeyOf(const Collider& a, const Collider& b, bool trigger);
  static bool IsCurrent(const Entry& entry);
  static std::vector<ContactPoint> PointsOf(const Pair& pair);
  // Returns whether anyone heard it.
  static bool Deliver(const Entry& entry, Hook collision_hook, Hook trigger_hook);

  bool MayMeet(const Collider& a, const Collider& b) const;
  bool MayCollide(const Collider& a, const Collider& b) const;
  Pair& See(Collider& a, Collider& b, bool trigger);
  void FindOverlaps(const b2World& world, Collider& trigger);
  bool Lingers(Pair& pair) const;
  bool Rests(const Pair& pair) const;
  std::array<std::uint64_t, 2> AudienceStamp() const {
    return {Component::AudienceVersion(), m_Restagings};
  }
  // Nobody heard it, and nobody has come who might.
  bool Unheard(const Pair& pair) const {
    return !pair.heard && pair.heard_as_of[0] == Component::AudienceVersion() &&
           pair.heard_as_of[1] == m_Restagings;
  }
  void DeliverStay(Entry& entry);

  std::array<LayerMask, Layer::MAX_COUNT> m_Apart;
  std::map<int, Collider*> m_Triggers;  // by instance id
  Pairs m_Pairs;
  bool m_Unsettled = true;
  std::uint64_t m_Restagings = 0;
};

}  // namespace engine

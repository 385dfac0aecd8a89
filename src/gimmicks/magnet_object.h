// A magnet is a circle with a larger trigger circle around it, its range. Each frame it pulls or
// pushes the magnets in that range, and feels 0.8 of the force itself. Unlike a real one it grows
// stronger with distance, which keeps what it has caught from rattling.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"

class MagnetObject : public Component {
 public:
  enum class Pole { SouthPole, NorthPole, Iron };
  friend EnumNames NamesOf(Pole) { return {{"SouthPole", 0}, {"NorthPole", 1}, {"Iron", 2}}; }

  // What a magnet imposes on those in its range.
  struct ManagedProperty {
    static void Describe(Fields<ManagedProperty>& fields);
    static ManagedProperty Of(const MagnetObject& magnet);
    void Reflect(MagnetObject& magnet) const;

    float gravityScale = 1;
    bool fixedAngle = false;
    bool hasMagneticFource = false;
  };

  static void Describe(Fields<MagnetObject>& fields);

  // It is in the range of another.
  bool IsConnect() const { return connectCount != 0; }
  void Connect() { ++connectCount; }
  void Disconnect() { --connectCount; }
  void ResetAction();

  bool hasMagneticFource = false;  // it takes magnets into its range, and lets them go

 private:
  struct Held {
    Ref<MagnetObject> magnet;
    ManagedProperty log;  // as it came in
  };

  void Start() override;
  Ref<MagnetObject> CandidateOf(const Collider& collider) const;
  void AddToQueue(Collider& entering);
  void RemoveFromQueue(Collider& leaving);
  void ActMagnet(MagnetObject& other);
  void RestoreOwnProperty();

  Pole pole = Pole::SouthPole;
  float strength = 9.81f;
  ManagedProperty targetProperty;
  Ref<Collider> shapeCollider;
  Ref<Collider> rangeCollider;
  std::vector<std::string> ignoreTags;
  int connectMax = 999;

  int connectCount = 0;
  std::vector<Held> withinMagnet;  // in order of entry
  bool hasMagneticFourceLog = false;
  // From before any magnet took it in this attempt. Where ranges overlap, a holder's log has only
  // what another holder imposed.
  std::optional<ManagedProperty> m_OwnProperty;
};

/*
 * Keeps the traffic counts in the world's state, so the static methods work without a component
 * and each world counts for itself.
 */
#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

// Counts the user-stage mode's traffic, in bytes. Its overlay hides itself.
class DebugTraffic : public Component {
 public:
  struct Counters {
    std::int64_t CurrentUpload = 0;
    std::int64_t CurrentDownload = 0;
    std::int64_t TotalUpload = 0;
    std::int64_t TotalDownload = 0;

    std::int64_t Total() const { return TotalUpload + TotalDownload; }
  };

  static void Describe(Fields<DebugTraffic>& fields) {
    fields.Message("OnPressReset", &DebugTraffic::OnPressReset);
  }

  static Counters& Count() { return World::State<Counters>(); }
  // The current count is replaced while the total grows: uploads of 100 and then 50 bytes leave 50
  // and 150.
  static void AddUpload(int bytes) {
    Count().CurrentUpload = bytes;
    Count().TotalUpload += bytes;
  }
  static void AddDownload(int bytes) {
    Count().CurrentDownload = bytes;
    Count().TotalDownload += bytes;
  }
  static void Reset() { Count() = {}; }

 private:
  // Counting goes on while the object is inactive.
  void Start() override { Object().SetActive(false); }
  void OnPressReset() { Reset(); }
};

#pragma once

#include <span>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

// A lottery over a table of percentages.
class ProbabilityLot : public Component {
 public:
  static void Describe(Fields<ProbabilityLot>& fields) {
    fields("percentageTable", &ProbabilityLot::percentageTable);
  }

  // Draws once. -1 when the draw falls beyond the table's sum.
  static int GetIndex(std::span<const float> table);
  int Get() const { return GetIndex(percentageTable); }

  std::vector<float> percentageTable{100};
};

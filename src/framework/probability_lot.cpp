/*
 * Draws an index by finding which stretch of the running sum of percentages holds the draw.
 */
#include "framework/probability_lot.h"

int ProbabilityLot::GetIndex(std::span<const float> table) {
  const float draw = Random::Range(0.0f, 100.0f);
  float sum = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (sum <= draw && draw < sum + table[i]) return static_cast<int>(i);
    sum += table[i];
  }
  // Reached when the table falls short of the draw: with {30, 50}, a draw of 45 gives 1, and one
  // of 90 gives -1.
  return -1;
}

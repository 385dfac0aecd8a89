/*
 * Reduces a question's opening picture to a small grid of average colours, and ranks pairs of
 * questions by how little their grids differ. Each thumbnail is taken after one step of a fresh
 * runner, with the same crop, so equal indices mean the same place in the field. Distance measures
 * against the empty field's thumbnail, which must therefore come from the same capture.
 */
#include "app/look_alikes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/question_runner.h"
#include "engine/base/error.h"
#include "engine/graphics/capture.h"

namespace {

// The picture is taken at this many pixels a unit, a cell's side in whole pixels.
constexpr int PIXELS_A_UNIT = 20;
constexpr float CELL = 0.4f;  // units
constexpr int CELL_PIXELS = 8;
// Cells must cover whole pixels: 0.4 units at 20 pixels a unit is exactly 8. Change one of the
// three and the others must follow.
static_assert(CELL * PIXELS_A_UNIT == CELL_PIXELS);

// The field is 10 units high about the origin, on a screen of the wide proportions.
constexpr int SCREEN_WIDTH = 1136 * PIXELS_A_UNIT / 64;
// The picture is 355 by 200 pixels.
constexpr int SCREEN_HEIGHT = 10 * PIXELS_A_UNIT;
// The top left of the cells: just beyond the left wall's inner face, and the title's lower edge.
constexpr float LEFT = -6.6f;
constexpr float TOP = 3.6f;

// 33 * 21 * 3 = 2079 bytes.
constexpr std::size_t SIZE = Thumbnail::COLUMNS * Thumbnail::ROWS * 3;

Thumbnail CaptureThumbnail() {
  const Picture picture = CaptureScreen(SCREEN_WIDTH, SCREEN_HEIGHT);

  // 177.5 - 132 = 45.5, rounded to 46; the top is 100 - 72 = 28. The cells then span 264 by 168
  // pixels and end at 310 and 196, inside the picture.
  const int left = static_cast<int>(std::lround(SCREEN_WIDTH / 2.0f + LEFT * PIXELS_A_UNIT));
  const int top = static_cast<int>(std::lround(SCREEN_HEIGHT / 2.0f - TOP * PIXELS_A_UNIT));
  Thumbnail thumbnail{std::vector<std::uint8_t>(SIZE)};
  for (int row = 0; row < Thumbnail::ROWS; ++row) {
    for (int column = 0; column < Thumbnail::COLUMNS; ++column) {
      int sums[3] = {};
      for (int y = 0; y < CELL_PIXELS; ++y) {
        for (int x = 0; x < CELL_PIXELS; ++x) {
          const Pixel pixel =
              picture.At(left + column * CELL_PIXELS + x, top + row * CELL_PIXELS + y);
          sums[0] += pixel.r;
          sums[1] += pixel.g;
          sums[2] += pixel.b;
        }
      }
      for (int channel = 0; channel < 3; ++channel) {
        // Row by row, three bytes a cell: row 1, column 2 starts at (33 + 2) * 3 = 105. The
        // average is rounded down.
        thumbnail.cells[(row * Thumbnail::COLUMNS + column) * 3 + channel] =
            static_cast<std::uint8_t>(sums[channel] / (CELL_PIXELS * CELL_PIXELS));
      }
    }
  }
  return thumbnail;
}

}  // namespace

std::string Thumbnail::Encode() const { return {cells.begin(), cells.end()}; }

Thumbnail Thumbnail::Decode(std::string bytes) {
  // Distance reads SIZE bytes without checking, so a wrong length has to be stopped here.
  if (bytes.size() != SIZE) {
    throw DataError(fmt::format("a thumbnail has {} bytes, not {}", bytes.size(), SIZE));
  }
  return {{bytes.begin(), bytes.end()}};
}

Thumbnail OpeningThumbnail(const QuestionFile& question) {
  QuestionRunner runner;
  runner.Open(question);
  runner.Step();
  return CaptureThumbnail();
}

Thumbnail EmptyFieldThumbnail() {
  QuestionRunner runner;
  runner.Step();
  return CaptureThumbnail();
}

// With the empty field at 100, values of 160 and 130 are 30 apart and add 60 + 30, which gives
// 0.33. Two values can't be further apart than their distances to a third add up to, so the result
// never exceeds 1.
float Distance(const Thumbnail& a, const Thumbnail& b, const Thumbnail& empty) {
  int apart = 0;
  int added = 0;
  for (std::size_t i = 0; i < SIZE; ++i) {
    apart += std::abs(a.cells[i] - b.cells[i]);
    added += std::abs(a.cells[i] - empty.cells[i]) + std::abs(b.cells[i] - empty.cells[i]);
  }
  // Nothing added means that both pictures equal the empty field, and so each other.
  return added == 0 ? 0 : static_cast<float>(apart) / static_cast<float>(added);
}

std::vector<LookAlike> ClosestPairs(const std::map<int, Thumbnail>& thumbnails,
                                    const Thumbnail& empty, int count,
                                    const std::function<bool(int, int)>& wanted) {
  std::vector<LookAlike> pairs;
  for (auto first = thumbnails.begin(); first != thumbnails.end(); ++first) {
    // Starting after `first` gives each pair once, and the map's order puts the lower number
    // first.
    for (auto second = std::next(first); second != thumbnails.end(); ++second) {
      if (wanted && !wanted(first->first, second->first)) continue;
      pairs.push_back(
          {first->first, second->first, Distance(first->second, second->second, empty)});
    }
  }
  const auto end = pairs.begin() + std::min<std::ptrdiff_t>(count, std::ssize(pairs));
  // Only the part that is kept gets sorted; the rest is cut off below.
  std::partial_sort(pairs.begin(), end, pairs.end(), [](const LookAlike& a, const LookAlike& b) {
    return a.distance != b.distance ? a.distance < b.distance
                                    : std::pair(a.first, a.second) < std::pair(b.first, b.second);
  });
  pairs.erase(end, pairs.end());
  return pairs;
}

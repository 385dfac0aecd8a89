// Finds questions that look alike when they open, so that an author can tell whether a new one
// repeats an old one without reading every contact sheet.
//
//   std::map<int, Thumbnail> thumbnails;
//   for (int number : numbers) thumbnails[number] = OpeningThumbnail(QuestionFile::Load(number));
//   for (const LookAlike& pair : ClosestPairs(thumbnails, EmptyFieldThumbnail(), 15)) ...
//
// Two questions are compared by what their scenes add to the empty field, so two sparse scenes are
// as far apart as two full ones with their things in different places.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/question_file.h"

// The field as the player first sees it, below the title, in colour cells of 0.4 units a side.
struct Thumbnail {
  static constexpr int COLUMNS = 33;  // across the field, wall to wall
  static constexpr int ROWS = 21;     // from the floor's foot to the title's lower edge

  // A string of COLUMNS * ROWS * 3 bytes, so that it can pass between processes; throws
  // DataError for one of another size.
  std::string Encode() const;
  static Thumbnail Decode(std::string bytes);

  std::vector<std::uint8_t> cells;  // red, green, blue; rows from the top
};

// Opens the question in a world of its own and takes its first frame. Throws DataError when it
// cannot be built.
Thumbnail OpeningThumbnail(const QuestionFile& question);
// Of a question with nothing in its scene.
Thumbnail EmptyFieldThumbnail();

// How much of what the two add to the empty field differs: from 0, for the same picture, to 1,
// for things that lie where the other picture has nothing.
float Distance(const Thumbnail& a, const Thumbnail& b, const Thumbnail& empty);

struct LookAlike {
  int first = 0;  // the lower number
  int second = 0;
  float distance = 0;
};

// The `count` closest pairs, closest first; ties keep the order of the numbers. With `wanted`, only
// the pairs for which it holds.
std::vector<LookAlike> ClosestPairs(const std::map<int, Thumbnail>& thumbnails,
                                    const Thumbnail& empty, int count,
                                    const std::function<bool(int, int)>& wanted = nullptr);

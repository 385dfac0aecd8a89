#include "app/look_alikes.h"

#include <gmock/gmock.h>

namespace {

// Questions 73, 133 and 156 share a slope on the left and a striped right half.
TEST(LookAlikes, ACopyWithAnotherTitleAndAThingMovedIsTheClosestPair) {
  constexpr int COPY = 1;  // a key of the list, not a question's number
  std::map<int, Thumbnail> thumbnails;
  for (const int number : {73, 133, 156, 204}) {
    thumbnails[number] = OpeningThumbnail(QuestionFile::Load(number));
  }
  Json copy = Json::Parse(QuestionFile::Load(204).text);
  copy.Set("title", Json::Object{{"en", "A title that reads nothing like the first one's"},
                                 {"ja", "まったくちがう題"}});
  for (Json& child : copy.Find("scene")->Find("children")->AsArray()) {
    if (child["name"].IsString() && child["name"].AsString() == "Sun") {
      child.Set("position", Json::Array{-4.2f, 1.1f});
    }
  }
  thumbnails[COPY] = OpeningThumbnail(QuestionFile::Parse(204, copy.Dump()));

  const std::vector<LookAlike> pairs = ClosestPairs(thumbnails, EmptyFieldThumbnail(), 2);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(std::pair(pairs[0].first, pairs[0].second), std::pair(COPY, 204));
  EXPECT_GT(pairs[0].distance, 0);
  EXPECT_LT(pairs[0].distance, pairs[1].distance / 2);
}

}  // namespace

// How a burst is read back: which keys showed, and when.
#include "burst.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace bench {
namespace {

// Two segments of two letters: a b Backspace a b, sent 10 ms apart.
std::vector<BurstKey> TwoSegments() {
  return {{0, 0, 1}, {10, 0, 2}, {20, 0, 0}, {30, 1, 1}, {40, 1, 2}};
}

struct Case {
  const char* what;
  std::vector<BurstFrame> frames;
  // Per key: -1 not shown, else its lag in ms.
  std::vector<double> lags;
};

class BurstTest : public ::testing::TestWithParam<Case> {};

TEST_P(BurstTest, ShowsEachKeyWithItsFirstPicture) {
  const Case& c = GetParam();
  std::vector<BurstKeyResult> r = analyse_burst(TwoSegments(), c.frames);
  ASSERT_EQ(r.size(), c.lags.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i].shown, c.lags[i] >= 0);
    if (r[i].shown) {
      EXPECT_DOUBLE_EQ(r[i].lag_ms, c.lags[i]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BurstTest,
    ::testing::Values(
        Case{"every key its own picture",
             {{0, 0}, {2, 1}, {12, 2}, {22, 0}, {32, 1}, {42, 2}},
             {2, 2, 2, 2, 2}},
        // Two keys handled before one flush: both show with it.
        Case{"letters drawn together",
             {{0, 0}, {13, 2}, {22, 0}, {45, 2}},
             {13, 3, 2, 15, 5}},
        // The Backspace and the next letter in one picture: fewer letters
        // than before still starts the next segment.
        Case{"Backspace drawn with the next letter",
             {{0, 0}, {2, 1}, {12, 2}, {33, 1}, {42, 2}},
             {2, 2, 13, 3, 2}},
        // Half-drawn bands match no reference; one that looks like the empty
        // box before the Backspace went out is no new segment either.
        Case{"half-drawn pictures between",
             {{0, 0},
              {1, -1},
              {2, 1},
              {11, 0},
              {12, 2},
              {22, 0},
              {32, 1},
              {42, 2}},
             {2, 2, 2, 2, 2}},
        // A text that was never typed (a letter lost): the rest of its
        // segment never shows; the next segment starts afresh.
        Case{"a lost letter",
             {{0, 0}, {2, 1}, {12, -1}, {22, 0}, {32, 1}, {42, 2}},
             {2, -1, 2, 2, 2}}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

}  // namespace
}  // namespace bench

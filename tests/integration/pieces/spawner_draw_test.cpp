// The weighted draw: the cumulative pass for every r, the uniform fallback, the wrap of the
// weight sum, and the log line of GetRandomTetrimos.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "board/template_listing.h"
#include "pieces/tetrimo_templates.h"
#include "spawner_test_scene.h"

namespace tamrix {
namespace {

std::vector<int> weightsWith(std::vector<int> first, std::size_t count = TetrimoSpawner::kOfferedTemplates) {
  first.resize(count, 0);
  return first;
}

// How often each outcome of the cumulative pass comes out over r = 0 .. 99 (-1: fallback).
std::map<int, int> outcomes(const std::vector<int>& w) {
  std::map<int, int> n;
  for (int r = 0; r < 100; ++r) ++n[TetrimoSpawner::CumulativeWeightIndex(r, w)];
  return n;
}

TEST(SpawnerDraw, CumulativePassOverEveryR) {
  struct Case {
    const char* what;
    std::vector<int> weights;
    std::map<int, int> expected;
  };
  const Case cases[] = {
      // The first template also wins r = 0: one chance in a hundred more than its weight.
      {"10, 20, 70", weightsWith({10, 20, 70}), {{0, 11}, {1, 20}, {2, 69}}},
      {"sum 50: 49 values fall back", weightsWith({25, 25}), {{0, 26}, {1, 25}, {-1, 49}}},
      {"sum 98: only r = 99 falls back", weightsWith({98}), {{0, 99}, {-1, 1}}},
      {"sum 99 covers every r", weightsWith({50, 49}), {{0, 51}, {1, 49}}},
      // Weight 0 wins through the pass only as the first template with r = 0.
      {"all zero", weightsWith({}), {{0, 1}, {-1, 99}}},
      {"zero first", weightsWith({0, 100}), {{0, 1}, {1, 99}}},
  };
  for (const auto& c : cases) EXPECT_EQ(outcomes(c.weights), c.expected) << c.what;
}

TEST(SpawnerDraw, WeightSumWrapsLikeA32BitInt) {
  // Signed overflow would be undefined (and UBSan fails the test); the sum wraps instead.
  const std::vector<int> w{INT_MAX, 1, 5};
  EXPECT_EQ(TetrimoSpawner::WeightSum(w), INT_MIN + 5);
  EXPECT_EQ(TetrimoSpawner::CumulativeWeightIndex(99, w), 0);
  // The running sum wraps too: -5 + INT_MIN comes out as INT_MAX - 4, which reaches any r.
  EXPECT_EQ(TetrimoSpawner::CumulativeWeightIndex(0, std::vector<int>{-5, INT_MIN, 10}), 1);
}

TEST(SpawnerDraw, DrawsFollowTheWeightsAndNeverOtherTemplates) {
  test::SpawnerScene s;
  auto& pool = s.spawner->spawnableTetrimos;
  const int first[] = {10, 20, 70};
  for (std::size_t i = 0; i < pool.size(); ++i) pool[i]->getComponent<Tetrimo>()->weight = i < 3 ? first[i] : 0;
  std::map<std::string, int> n;
  const int draws = 6000;
  for (const auto& t : s.spawner->GetRandomTetrimos(draws)) ++n[t->name()];
  ASSERT_EQ(n.size(), 3u);
  EXPECT_NEAR(n[pool[0]->name()] / double(draws), 0.11, 0.02);
  EXPECT_NEAR(n[pool[1]->name()] / double(draws), 0.20, 0.02);
  EXPECT_NEAR(n[pool[2]->name()] / double(draws), 0.69, 0.02);
}

TEST(SpawnerDraw, LogsTheWeightSumBeforeDrawing) {
  test::SpawnerScene s;
  // The authored templates sum to 100, so every draw goes through the weights.
  EXPECT_EQ(s.spawner->GetRandomTetrimos(2).size(), 2u);
  EXPECT_TRUE(test::HeadlessEngine::logged("100//-----------------------"));
  s.spawner->spawnableTetrimos[0]->getComponent<Tetrimo>()->weight += 150;
  EXPECT_TRUE(s.spawner->GetRandomTetrimos(0).empty());
  EXPECT_TRUE(test::HeadlessEngine::logged("250//-----------------------"));
}

TEST(SpawnerDraw, OffersTheFirst29TemplatesInFileNameOrder) {
  test::SpawnerScene s;
  const auto listing = TemplateListing::list();
  ASSERT_GE(listing.size(), 29u);
  ASSERT_EQ(s.spawner->spawnableTetrimos.size(), 29u);
  for (std::size_t k = 0; k < 29; ++k) EXPECT_EQ(s.spawner->spawnableTetrimos[k]->name(), listing[k]);
}

}  // namespace
}  // namespace tamrix

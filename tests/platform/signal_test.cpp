// Signals: connections run in order, end with their owner, and change only from the next emit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_graph/signal.h"
#include "support/headless_engine.h"

namespace tamrix {
namespace {

// Exercises signals through plain lambdas that append to a list or bump counters captured by
// reference, so the order and number of calls can be read after each emit. Owned connections are
// tied to scene objects from a headless engine, and destroying the owner is what ends them.
// Unowned ones last until the signal is cleared.
TEST(Signal, EmptyDoesNothingAndConnectionsRunInOrderWithTheArguments) {
  Signal<int, const std::string&> s;
  EXPECT_FALSE(s.connected());
  s.emit(1, "nobody");
  std::vector<std::string> heard;
  s.connect([&](int n, const std::string& w) { heard.push_back("a" + std::to_string(n) + w); });
  s.connect([&](int n, const std::string& w) { heard.push_back("b" + std::to_string(n) + w); });
  s.emit(2, "x");
  EXPECT_EQ(heard, (std::vector<std::string>{"a2x", "b2x"}));
  s.disconnectAll();
  s.emit(3, "y");
  EXPECT_EQ(heard.size(), 2u);
}

TEST(Signal, AConnectionEndsWithItsOwnerEvenWhenTheOwnerGoesDuringAnEmit) {
  test::HeadlessEngine h;
  SceneObject& early = h.scene().createObject("Early");
  SceneObject& late = h.scene().createObject("Late");
  Signal<> s;
  std::vector<std::string> heard;
  s.connect(early, [&] {
    heard.push_back("early");
    destroy(late);  // the next connection's owner goes while the signal emits
  });
  s.connect(late, [&] { heard.push_back("late"); });
  s.connect([&] { heard.push_back("unowned"); });
  s.emit();
  // "late" is missing although its connection was still in place when this emit began: ownership
  // is checked as the emit proceeds, not once at its start.
  EXPECT_EQ(heard, (std::vector<std::string>{"early", "unowned"}));
  destroy(early);
  heard.clear();
  s.emit();
  EXPECT_EQ(heard, (std::vector<std::string>{"unowned"}));
  // Clears the unowned connection too, so the one made for "Gone" alone decides what connected()
  // returns.
  s.disconnectAll();
  SceneObject& gone = h.scene().createObject("Gone");
  s.connect(gone, [] {});
  EXPECT_TRUE(s.connected());
  destroy(gone);
  EXPECT_FALSE(s.connected()) << "only an owner that is gone is left";
}

TEST(Signal, AConnectionMadeWhileEmittingHearsTheNextEmitAndACopyKeepsItsConnections) {
  Signal<> s;
  int outer = 0, inner = 0;
  s.connect([&] {
    // Only the first call connects; without the guard each emit would add another inner connection
    // and the counts would grow.
    if (++outer == 1) s.connect([&] { ++inner; });
  });
  s.emit();
  EXPECT_EQ(inner, 0);
  s.emit();
  EXPECT_EQ(inner, 1);
  const Signal<> copy = s;
  copy.emit();
  EXPECT_EQ(outer, 3);
  EXPECT_EQ(inner, 2);
}

}  // namespace
}  // namespace tamrix

// The command-line reader on its own: what each accepted line sets, and that every refused
// line stops with a failure code and a message instead of running.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace tamrix {
namespace {

// Splits the line at whitespace, so a word can be neither empty nor hold a space. "tamrix" takes
// the program name's place at argv[0]. The pointers in argv borrow from words and are collected
// only after it has stopped growing, because push_back may move the strings.
CommandLineResult parse(const std::string& line) {
  std::vector<std::string> words{"tamrix"};
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  std::vector<const char*> argv;
  for (const auto& w : words) argv.push_back(w.c_str());
  return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, DefaultsWithoutOptions) {
  const CommandLineResult r = parse("");
  ASSERT_TRUE(r.run);
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.frames, -1);
  EXPECT_EQ(r.options.width, 720);
  EXPECT_EQ(r.options.height, 1280);
  // Width and height hold values even when no size was typed; this flag is what tells the two
  // cases apart.
  EXPECT_FALSE(r.options.sizeGiven);
  EXPECT_FALSE(r.options.fullscreen);
  EXPECT_EQ(r.options.sceneName, "Splash");
  EXPECT_EQ(r.options.games, 1);
}

TEST(CommandLine, AcceptedOptionsSetTheirFields) {
  // 16384 is the largest side that passes, as 16385 is among the refused sizes. --demo has to be
  // on the line because --games is refused without it.
  const CommandLineResult r = parse(
      "--headless --frames 7 --seed 42 --screenshot out.png --size 16384x1 --demo --games 3 --scene Game "
      "--quit-in-scene Game --store-screenshots shots --landscape-screenshots --fullscreen");
  ASSERT_TRUE(r.run) << r.errors;
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 7);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_EQ(r.options.width, 16384);
  EXPECT_EQ(r.options.height, 1);
  EXPECT_TRUE(r.options.sizeGiven);
  EXPECT_TRUE(r.options.demo);
  EXPECT_EQ(r.options.games, 3);
  EXPECT_EQ(r.options.sceneName, "Game");
  EXPECT_EQ(r.options.quitInScene, "Game");
  EXPECT_TRUE(r.options.sceneGiven);
  EXPECT_EQ(r.options.storeScreenshots, "shots");
  EXPECT_TRUE(r.options.landscapeScreenshots);
  EXPECT_TRUE(r.options.fullscreen);
}

TEST(CommandLine, SoakAndKillTestOptions) {
  // --no-draw and --check are each refused alone, so the line also carries --headless and --demo.
  // --check-store below needs no companion.
  const CommandLineResult soak = parse("--headless --no-draw --demo --check");
  ASSERT_TRUE(soak.run) << soak.errors;
  EXPECT_TRUE(soak.options.noDraw);
  EXPECT_TRUE(soak.options.check);
  // One option name begins with the other, so each must match as a whole word.
  EXPECT_FALSE(soak.options.checkStore);
  const CommandLineResult store = parse("--check-store");
  ASSERT_TRUE(store.run) << store.errors;
  EXPECT_TRUE(store.options.checkStore);
}

TEST(CommandLine, RefusedLinesStopWithAMessage) {
  // The sizes cover a hex number, a missing side, a wrong separator, a sign, trailing text and
  // values out of range. "game" fails where "Game" passes, so scene names are case-sensitive.
  // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold.
  const char* const refused[] = {
      "--frames 0",
      "--frames -3",
      "--frames x",
      "--games 0",
      "--size 0x10",
      "--size 72x",
      "--size x72",
      "--size 72*10",
      "--size +72x10",
      "--size 72x10x",
      "--size 16385x10",
      "--size 99999999999x10",
      "--size",
      "--no-such-option",
      "stray",
      "--store-screenshots",
      "--no-draw",
      "--headless --no-draw --screenshot f.png",
      "--check",
      "--headless --check",
      "--quit-in-scene Nope",
      "--quit-in-scene game",
      "--seed 18446744073709551616",
      "--seed 99999999999999999999999",
      "--seed -1",
      "--seed 1.5",
      "--seed x",
  };
  for (const char* line : refused) {
    // Names the line in a failure; the EXPECT checks then let the remaining lines run too.
    SCOPED_TRACE(line);
    const CommandLineResult r = parse(line);
    EXPECT_FALSE(r.run);
    EXPECT_GT(r.exitCode, 0);
    EXPECT_FALSE(r.errors.empty());
  }
}

TEST(CommandLine, ABadCountIsOneShortLineThatSaysWhatIsExpected) {
  for (const char* line :
       {"--frames 0", "--frames -1", "--frames many", "--games 0 --demo", "--frames 99999999999999999999"}) {
    SCOPED_TRACE(line);
    const CommandLineResult r = parse(line);
    EXPECT_FALSE(r.run);
    // If the text has no line break, find gives npos and substr keeps all of it.
    const std::string first = r.errors.substr(0, r.errors.find('\n'));
    EXPECT_LT(first.size(), 80u) << first;
    // Either wording passes for any of the lines; the 20-digit count exceeds even a 64-bit
    // integer, hence "too large".
    EXPECT_TRUE(first.find("1 or more") != std::string::npos || first.find("too large") != std::string::npos) << first;
  }
}

TEST(CommandLine, GamesWithoutDemoIsRefusedWithAMessage) {
  const CommandLineResult r = parse("--headless --games 3");
  EXPECT_FALSE(r.run);
  EXPECT_GT(r.exitCode, 0);
  EXPECT_NE(r.errors.find("--demo"), std::string::npos) << r.errors;
  // --games comes before --demo here, so the pair can only be judged once the whole line is read.
  EXPECT_TRUE(parse("--games 3 --demo").run);
}

TEST(CommandLine, SeedAndVerbose) {
  EXPECT_FALSE(parse("").options.seedGiven);
  EXPECT_FALSE(parse("").options.verbose);
  // 0 is a valid seed, so only seedGiven can tell it from no seed at all.
  const CommandLineResult r = parse("--seed 0 --verbose");
  ASSERT_TRUE(r.run) << r.errors;
  EXPECT_TRUE(r.options.seedGiven);
  EXPECT_EQ(r.options.seed, 0u);
  EXPECT_TRUE(r.options.verbose);
  // 2^64 - 1, the last value that fits; one more is in the refused list.
  const CommandLineResult largest = parse("--seed 18446744073709551615");
  ASSERT_TRUE(largest.run) << largest.errors;
  EXPECT_EQ(largest.options.seed, UINT64_MAX);
  const CommandLineResult scene = parse("--quit-in-scene Game");
  ASSERT_TRUE(scene.run) << scene.errors;
  EXPECT_EQ(scene.options.quitInScene, "Game");
}

TEST(CommandLine, AnEmptyScreenshotFileNameIsRefused) {
  // Built by hand, since parse drops empty words and the option would then lack its value rather
  // than have an empty one.
  const char* const argv[] = {"tamrix", "--headless", "--screenshot", ""};
  const CommandLineResult r = parseCommandLine(4, argv);
  EXPECT_FALSE(r.run);
  EXPECT_GT(r.exitCode, 0);
  EXPECT_NE(r.errors.find("expected a file name"), std::string::npos) << r.errors;
}

// Help does not run the game either, but unlike a refused line it exits with 0 and puts its text
// in output.
TEST(CommandLine, HelpPrintsTheOptionsAndStopsCleanly) {
  const CommandLineResult r = parse("--help");
  EXPECT_FALSE(r.run);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("--size"), std::string::npos);
}

}  // namespace
}  // namespace tamrix

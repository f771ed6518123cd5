/*
 * Stores finished replays as numbered files and uses the folder itself as the index: there is no
 * cached list, so every operation reads and decodes the files again. Keeping a replay lists the
 * folder, writes the next number, then prunes with the new entry added to that list. Looking up a
 * score also starts from the list, then reads the chosen file once more for its text.
 */
#include "services/replay_shelf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/core/bounded_file.h"
#include "platform/core/replace_file.h"
#include "platform/log/log.h"
#include "rules/replay.h"

namespace tamrix {

namespace {
constexpr std::size_t kMostFiles = 256;  // a folder filled by something else is read no further

// "00000042.replay" -> 42; -1 for any other name.
int numberOf(const std::string& name) {
  // Eight digits plus the seven characters of ".replay" make 15; the length test comes first so
  // the fixed positions below exist.
  if (name.size() != 15 || name.compare(8, 7, ".replay") != 0) return -1;
  int n = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}
}  // namespace

std::vector<ReplayShelf::Kept> ReplayShelf::list() const {
  namespace fs = std::filesystem;
  std::vector<Kept> out;
  std::error_code ec;
  // The error_code overloads report a missing or unreadable folder through ec instead of throwing,
  // so the loop just ends.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end && out.size() < kMostFiles; it.increment(ec)) {
    const int number = numberOf(it->path().filename().string());
    if (number < 0) continue;
    std::string text, reason;
    const ReplayDecode d = readBoundedFile(it->path().string(), Replay::kMaxBytes, text, reason) == BoundedRead::ok
                               ? decodeReplay(text)
                               : ReplayDecode{false, reason, {}};
    if (!d.ok) {
      logLine("replays: " + it->path().string() + " skipped: " + d.error);
      continue;
    }
    out.push_back({it->path().string(), number, d.replay.score});
  }
  std::sort(out.begin(), out.end(), [](const Kept& a, const Kept& b) { return a.number < b.number; });
  return out;
}

bool ReplayShelf::keep(const std::string& replayText) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  std::vector<Kept> kept = list();
  // The list is sorted by number, so the last entry has the highest: after 7 and 9 comes 10, and
  // gaps left by pruning are not refilled.
  const int number = kept.empty() ? 1 : kept.back().number + 1;
  char name[32];
  std::snprintf(name, sizeof name, "/%08d.replay", number);
  std::string reason;
  if (!replaceFile(folder_ + name, replayText.data(), replayText.size(), &reason)) {
    logLine("replays: the finished game's replay was not kept: " + reason);
    return false;
  }
  const ReplayDecode d = decodeReplay(replayText);
  // Appending the highest number keeps the list in ascending order, which prune relies on to find
  // the last games.
  kept.push_back({folder_ + name, number, d.ok ? d.replay.score : 0});
  prune(std::move(kept));
  return true;
}

void ReplayShelf::prune(std::vector<Kept> kept) const {
  std::set<int> keepNumbers;
  // With 25 kept the loop starts at index 5 and takes the last 20; the size test stops the
  // unsigned subtraction from wrapping when there are fewer.
  for (std::size_t i = kept.size() > kLast ? kept.size() - kLast : 0; i < kept.size(); ++i)
    keepNumbers.insert(kept[i].number);
  std::vector<Kept> byScore = kept;
  // The best first; of equal scores the earlier game, which reached it first.
  std::stable_sort(byScore.begin(), byScore.end(), [](const Kept& a, const Kept& b) { return a.score > b.score; });
  for (std::size_t i = 0; i < byScore.size() && i < kBest; ++i) keepNumbers.insert(byScore[i].number);
  for (const Kept& k : kept) {
    if (keepNumbers.count(k.number)) continue;
    std::error_code ec;
    // A failed removal is ignored; the file stays in the folder and is considered again at the
    // next prune.
    std::filesystem::remove(k.path, ec);
  }
}

std::string ReplayShelf::findByScore(int score) const {
  const std::vector<Kept> kept = list();
  // Walks from the newest back, so a file that can no longer be read gives way to an older one
  // with the same score.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    if (it->score != score) continue;
    std::string text, reason;
    if (readBoundedFile(it->path, Replay::kMaxBytes, text, reason) == BoundedRead::ok) return text;
  }
  return {};
}

}  // namespace tamrix

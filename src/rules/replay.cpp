// Replay: encoding, decoding and verification. Sections: dates and seeds · encode ·
// decode · verify.
#include "rules/replay.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tamrix {

// --- dates and seeds ----------------------------------------------------------------------

bool isCalendarDate(std::string_view t) {
  // The length is tested first, so the fixed positions read here and below are in bounds.
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (t[i] < '0' || t[i] > '9') return false;
  auto num = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) v = v * 10 + (t[at + i] - '0');
    return v;
  };
  const int y = num(0, 4), m = num(5, 2), d = num(8, 2);
  // Four digits already limit the year to 9999. The month must be checked before it indexes kDays.
  if (y < 2000 || m < 1 || m > 12 || d < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // 2024-02-29 passes because 2024 divides by 4 and not by 100; 2100-02-29 fails because 2100
  // divides by 100 but not by 400, leaving a limit of 28.
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// verify computes this again from the date, so changing the prefix or the constants would make
// existing daily replays without a start fail their seed check.
std::uint64_t dailySeed(std::string_view date) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const char c : std::string("tamrix-daily-") + std::string(date))
    h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return h;
}

// --- encode -------------------------------------------------------------------------------

Replay Replay::of(const RulesGame& game, const GameMode& mode) {
  Replay r;
  r.templates = game.pieces().hashText();
  r.mode = mode;
  r.seed = game.seed();
  // This is the position as it was picked up, before RulesGame closed the gaps in the offer and
  // dealt into them. Replaying from it with the same seed repeats those steps; writing the later
  // offer instead would shift the deal.
  if (const auto& s = game.start()) {
    ReplayStart start;
    start.score = s->score;
    for (std::size_t i = 0; i < s->board.cellCount(); ++i) start.board += s->board.filled(i) ? '#' : '.';
    for (std::size_t k = 0; k < start.offer.size(); ++k) {
      const int t = s->offer[k];
      // Pieces are written by name, since an index means something only within one set.
      start.offer[k] = t == RulesGame::kNoPiece ? "null" : game.pieces()[static_cast<std::size_t>(t)].name;
    }
    r.start = std::move(start);
  }
  r.moves = game.moves();
  r.score = game.score();
  r.lines = game.lines();
  r.claimedMoves = static_cast<int>(game.moves().size());
  return r;
}

std::string Replay::encode() const {
  std::string out;
  // Only an estimate: a fixed part for the header and claim, three characters a move and the line
  // breaks. The string still grows if a start position needs more.
  out.reserve(160 + moves.size() * 3 + moves.size() / kMovesPerLine);
  out += "tamrix-replay " + std::to_string(formatVersion) + "\n";
  out += "rules " + std::to_string(rulesVersion) + "\n";
  out += "templates " + templates + "\n";
  out += mode.isDaily() ? "mode daily " + mode.date + "\n" : std::string("mode classic\n");
  out += "seed " + std::to_string(seed) + "\n";
  if (start)
    out += "start " + std::to_string(start->score) + " " + start->board + " " + start->offer[0] + " " +
           start->offer[1] + " " + start->offer[2] + "\n";
  out += "moves " + std::to_string(moves.size()) + "\n";
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const Move m = moves[i];
    // Each number takes exactly one digit, which works because slots stay below 3 and rows and
    // columns below 10. Slot 1, row 0, column 9 becomes "109".
    out += static_cast<char>('0' + m.slot);
    out += static_cast<char>('0' + m.row);
    out += static_cast<char>('0' + m.column);
    // Breaks after every twentieth move and after the last, so 45 moves give lines of 60, 60 and
    // 15 characters. Exactly 40 moves still end in one break, not two, and no moves write no line
    // at all.
    if ((i + 1) % kMovesPerLine == 0 || i + 1 == moves.size()) out += '\n';
  }
  out += "claim score " + std::to_string(score) + " lines " + std::to_string(lines) + " moves " +
         std::to_string(claimedMoves) + "\n";
  return out;
}

// --- decode -------------------------------------------------------------------------------

namespace {

// Walks the text line by line and counts as it goes, so that an error can name its line. The lines
// it hands out are views into the caller's text, which must outlive them.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // The next line without its "\n"; false at the end or on a line that does not end.
  bool next(std::string_view& line) {
    ++number_;  // a missing line is counted too: the fault is on it
    if (at_ >= text_.size()) return false;
    const std::size_t end = text_.find('\n', at_);
    if (end == std::string_view::npos) return false;
    line = text_.substr(at_, end - at_);
    at_ = end + 1;
    return true;
  }
  bool atEnd() const { return at_ >= text_.size(); }
  int number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int number_ = 0;
};

template <class T>
bool number(std::string_view text, T& out) {
  // One spelling per number: no sign but a minus, no leading zero, no "-0".
  const std::string_view digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
  // Comparing the two sizes tells whether a minus was stripped: "0" passes, while "-0" and "07"
  // are refused.
  if (digits.empty() || (digits[0] == '0' && (digits.size() > 1 || digits.size() != text.size())) || digits[0] == '+')
    return false;
  // from_chars reports a value that does not fit T, and it takes no minus for an unsigned T, so a
  // seed of "-1" fails. Requiring the end pointer refuses trailing characters, as in "12x".
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// Splits at single spaces; false on empty words (two spaces, a leading or trailing one).
bool words(std::string_view line, std::vector<std::string_view>& out) {
  // On success there is at least one word, because an empty line fails as an empty word. Callers
  // rely on this when they read w[0] without a size test.
  out.clear();
  std::size_t at = 0;
  while (true) {
    const std::size_t sp = line.find(' ', at);
    const std::string_view w = line.substr(at, sp == std::string_view::npos ? std::string_view::npos : sp - at);
    if (w.empty()) return false;
    out.push_back(w);
    if (sp == std::string_view::npos) return true;
    at = sp + 1;
  }
}

// Only bytes 0x21 to 0x7e pass, so a name can hold neither a space nor a line break that would
// split it. The word "null" passes too and stands for an empty slot.
bool isTemplateName(std::string_view n) {
  if (n.empty() || n.size() > 64) return false;
  for (const char c : n)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) return false;
  return true;
}

}  // namespace

// Reads the sections in their one fixed order and stops at the first fault. The words in w are
// views that the next split replaces, so anything kept is copied into r. On failure the replay may
// be partly filled, so callers must look at ok first.
ReplayDecode decodeReplay(std::string_view text) {
  ReplayDecode out;
  Replay& r = out.replay;
  Lines lines(text);
  std::string_view line;
  std::vector<std::string_view> w;
  auto fail = [&](const std::string& why) {
    out.ok = false;
    out.error = "line " + std::to_string(std::max(lines.number(), 1)) + ": " + why;
    return out;
  };
  // Tested before any line is read, so this error carries no line number.
  if (text.size() > Replay::kMaxBytes)
    return out.error = "larger than " + std::to_string(Replay::kMaxBytes) + " bytes", out;
  // Each header line: its key, then its words.
  auto header = [&](std::string_view key, std::size_t count) {
    if (!lines.next(line)) return false;
    return words(line, w) && w.size() == count && w[0] == key;
  };

  if (!header("tamrix-replay", 2)) return fail("not a replay: expected \"tamrix-replay <version>\"");
  if (!number(w[1], r.formatVersion)) return fail("bad format version");
  // Checked before the remaining sections, so a replay in another format is reported as such and
  // not as a malformed line.
  if (r.formatVersion != Replay::kFormatVersion)
    return fail("format version " + std::string(w[1]) + " is not supported (this build reads " +
                std::to_string(Replay::kFormatVersion) + ")");
  // The version is only read here. Whether it matches the current rules is decided in verify, so a
  // replay for other rules still decodes.
  if (!header("rules", 2) || !number(w[1], r.rulesVersion)) return fail("expected \"rules <version>\"");
  if (!header("templates", 2) || w[1].size() != 16 ||
      w[1].find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return fail("expected \"templates <16 hex digits>\"");
  r.templates = std::string(w[1]);
  if (!lines.next(line) || !words(line, w) || w[0] != "mode")
    return fail("expected \"mode classic\" or \"mode daily <date>\"");
  if (w.size() == 2 && w[1] == "classic") {
    r.mode = {};
  } else if (w.size() == 3 && w[1] == "daily" && isCalendarDate(w[2])) {
    r.mode = {GameMode::Kind::daily, std::string(w[2])};
  } else {
    return fail("expected \"mode classic\" or \"mode daily YYYY-MM-DD\"");
  }
  if (!header("seed", 2) || !number(w[1], r.seed)) return fail("expected \"seed <0 to 2^64-1>\"");

  // This line may be the optional start or already the moves, so it is split first and then judged
  // by its first word. After a start another line is read, and w holds the moves line in both
  // cases.
  if (!lines.next(line) || !words(line, w)) return fail("expected \"moves <count>\"");
  if (w[0] == "start") {
    ReplayStart s;
    const std::size_t cells = static_cast<std::size_t>(RulesGame::kRows * RulesGame::kColumns);
    // Six words are the key, the score, the board and three pieces. The board needs a character
    // for each of the 10 * 10 cells.
    if (w.size() != 6 || !number(w[1], s.score) || w[2].size() != cells ||
        w[2].find_first_not_of(".#") != std::string_view::npos)
      return fail("expected \"start <score> <board> <piece> <piece> <piece>\"");
    s.board = std::string(w[2]);
    for (std::size_t k = 0; k < 3; ++k) {
      if (!isTemplateName(w[3 + k])) return fail("bad piece name in \"start\"");
      s.offer[k] = std::string(w[3 + k]);
    }
    r.start = std::move(s);
    if (!lines.next(line) || !words(line, w)) return fail("expected \"moves <count>\"");
  }
  std::size_t count = 0;
  if (w.size() != 2 || w[0] != "moves" || !number(w[1], count)) return fail("expected \"moves <count>\"");
  // Bounds the count before the reserve below, so a short text cannot announce a huge number and
  // force a huge allocation. The limit is 65536 / 3 = 21845 moves.
  if (count > Replay::kMaxBytes / 3) return fail("more moves than a replay can hold");
  r.moves.reserve(count);
  while (r.moves.size() < count) {
    if (!lines.next(line))
      return fail("truncated: " + std::to_string(count) + " moves announced, " + std::to_string(r.moves.size()) +
                  " found");
    // Every line but the last must be full, so a list of moves has a single valid layout. With 45
    // moves announced the lines must hold 20, 20 and 5.
    const std::size_t want = std::min(Replay::kMovesPerLine, count - r.moves.size());
    if (line.size() != want * 3 || line.find_first_not_of("0123456789") != std::string_view::npos)
      return fail("expected " + std::to_string(want) + " moves of three digits (slot, row, column)");
    // Any digit is accepted here. A slot of 7 decodes and is refused only when the move is played.
    for (std::size_t i = 0; i < line.size(); i += 3)
      r.moves.push_back({line[i] - '0', line[i + 1] - '0', line[i + 2] - '0'});
  }
  // The order of the tests matters: the words are indexed only once their count is known to be 7.
  if (!lines.next(line) || !words(line, w) || w.size() != 7 || w[0] != "claim" || w[1] != "score" ||
      !number(w[2], r.score) || w[3] != "lines" || !number(w[4], r.lines) || w[5] != "moves" ||
      !number(w[6], r.claimedMoves))
    return fail("expected \"claim score <S> lines <L> moves <M>\"");
  if (!lines.atEnd()) {
    // Read only to advance the line count, so the error names the extra line and not the claim.
    lines.next(line);
    return fail("text after the claim");
  }
  out.ok = true;
  return out;
}

// --- verify -------------------------------------------------------------------------------

VerifyResult verify(const Replay& r, const std::shared_ptr<const PieceSet>& set) {
  VerifyResult v;
  // Moves v into the return value, so each call must be returned at once and v not used
  // afterwards.
  auto fail = [&](std::string why) {
    v.ok = false;
    v.error = std::move(why);
    return std::move(v);
  };
  if (r.formatVersion != Replay::kFormatVersion)
    return fail("format version " + std::to_string(r.formatVersion) + " is not supported");
  if (r.rulesVersion != RulesGame::kRulesVersion)
    return fail("rules version " + std::to_string(r.rulesVersion) + " is not these rules (version " +
                std::to_string(RulesGame::kRulesVersion) + ")");
  // Must come before the hash comparison, which dereferences set.
  if (!set || set->empty()) return fail("no piece templates to play with");
  if (r.templates != set->hashText())
    return fail("the template set differs (replay " + r.templates + ", here " + set->hashText() + ")");
  // A daily has to use the seed of its date. A picked-up game is exempt here, and it never becomes
  // ranked.
  if (r.mode.isDaily() && r.seed != dailySeed(r.mode.date) && !r.start)
    return fail("the seed is not the daily seed of " + r.mode.date);

  if (r.start) {
    StartPosition s;
    s.score = r.start->score;
    s.board = BoardModel(RulesGame::kRows, RulesGame::kColumns);
    // Both limits are needed, since a Replay built in code need not have passed the length check
    // in decodeReplay.
    for (std::size_t i = 0; i < s.board.cellCount() && i < r.start->board.size(); ++i)
      s.board.setFilled(i, r.start->board[i] == '#');
    for (std::size_t k = 0; k < 3; ++k) {
      const std::string& n = r.start->offer[k];
      // indexOf gives -1 for an unknown name, the same value as kNoPiece. "null" is therefore told
      // apart by its text; otherwise an unknown piece would pass as an empty slot.
      s.offer[k] = n == "null" ? RulesGame::kNoPiece : set->indexOf(n);
      if (n != "null" && s.offer[k] < 0) return fail("start: no piece template named " + n);
    }
    v.game = RulesGame(set, r.seed, std::move(s));
  } else {
    v.game = RulesGame(set, r.seed);
  }
  // Each move goes through the same place as in live play. At the first refusal the game stays as
  // it was before that move; failedMove counts from 0 and the message from 1, so index 4 reads
  // "move 5".
  for (std::size_t i = 0; i < r.moves.size(); ++i) {
    const Move m = r.moves[i];
    const PlaceOutcome o = v.game.place(m);
    if (!o) {
      v.failedMove = static_cast<int>(i);
      return fail("move " + std::to_string(i + 1) + " (slot " + std::to_string(m.slot) + ", row " +
                  std::to_string(m.row) + ", column " + std::to_string(m.column) + "): " + toString(o.error));
    }
  }
  v.score = v.game.score();
  v.lines = v.game.lines();
  v.moves = static_cast<int>(v.game.moves().size());
  v.over = v.game.over();
  // The claim is compared only after every move was accepted. The result already holds the
  // replayed numbers, so on a mismatch the caller sees those and not the claimed ones.
  if (r.score != v.score || r.lines != v.lines || r.claimedMoves != v.moves)
    return fail("the claim (score " + std::to_string(r.score) + " lines " + std::to_string(r.lines) + " moves " +
                std::to_string(r.claimedMoves) + ") differs from the replay (score " + std::to_string(v.score) +
                " lines " + std::to_string(v.lines) + " moves " + std::to_string(v.moves) + ")");
  v.ok = true;
  v.ranked = !r.start;
  return v;
}

}  // namespace tamrix

// Request decoding. Sections: names · JSON bodies · ids and tokens · board queries.
#include "server/requests.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "server/calendar.h"

namespace tamrix::server {
namespace {

using nlohmann::json;

// Returning nullopt_t lets decoders of different result types refuse in a single return statement.
std::nullopt_t refuse(Refusal& why, int status, std::string error) {
  why = {status, std::move(error)};
  return std::nullopt;
}

// --- names --------------------------------------------------------------------------------

// The next code point of valid, shortest-form UTF-8, or -1.
long nextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  // The caller must pass i below s.size(). `i` moves on only when a whole character was read.
  const unsigned c = b(i);
  if (c < 0x80) return static_cast<long>(b(i++));
  std::size_t n = 0;
  // The lead byte's high bits tell how many continuation bytes follow; a stray continuation byte
  // fits none of the patterns.
  if ((c >> 5) == 0x6)
    n = 1;
  else if ((c >> 4) == 0xe)
    n = 2;
  else if ((c >> 3) == 0x1e)
    n = 3;
  else
    return -1;
  // i + n is the index of the last byte needed, so a character cut off by the end of the text is
  // refused before it is read.
  if (i + n >= s.size()) return -1;
  // The mask keeps the lead byte's payload: 5, 4 or 3 bits for n of 1, 2 or 3. For C3 A9, 0xC3
  // gives 3, and 3 << 6 joined with 0x29 is 0xE9, an e with an acute accent.
  long cp = static_cast<long>(c & (0x3f >> n));
  for (std::size_t k = 1; k <= n; ++k) {
    if ((b(i + k) & 0xc0) != 0x80) return -1;
    cp = (cp << 6) | (b(i + k) & 0x3f);
  }
  static constexpr long kLeast[] = {0, 0x80, 0x800, 0x10000};
  // Each length has a least value, so one character can't be spelled in several ways: C0 AF would
  // give 0x2F, below 0x80, and is refused. Surrogates and values past U+10FFFF are no characters.
  if (cp < kLeast[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return -1;
  i += n + 1;
  return cp;
}

// ASCII is allowed by list, while the rest is allowed unless excluded below. A tab is trimmed at
// the ends of a name but refused inside it.
bool allowedInName(long cp) {
  if (cp < 0x80) {
    const char c = static_cast<char>(cp);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
           c == '_' || c == '.' || c == '!' || c == '?' || c == '(' || c == ')';
  }
  // Other scripts, less what draws nothing or turns text around: controls, blanks, the
  // general punctuation block (zero-width and direction marks), variation selectors, the
  // byte-order mark, private use and specials.
  if (cp < 0xc0 || cp == 0xd7 || cp == 0xf7) return false;
  if ((cp >= 0x2000 && cp <= 0x206f) || cp == 0x1680 || cp == 0x180e || cp == 0x3000) return false;
  if ((cp >= 0xe000 && cp <= 0xf8ff) || (cp >= 0xfe00 && cp <= 0xfe0f) || cp == 0xfeff || cp >= 0xfff0) return false;
  if (cp >= 0xe0000) return false;  // tags, selectors, private planes
  return true;
}

}  // namespace

std::optional<std::string> decodeName(std::string_view raw, Refusal& why) {
  while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) raw.remove_prefix(1);
  while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t')) raw.remove_suffix(1);
  if (raw.empty()) return refuse(why, 400, "the name is empty");
  // The limit counts code points, not bytes: 20 accented letters may take 40 bytes, while a letter
  // and a separate combining accent count as two. The loop stops at the first character too many.
  std::size_t count = 0;
  for (std::size_t i = 0; i < raw.size();) {
    const long cp = nextCodePoint(raw, i);
    if (cp < 0) return refuse(why, 400, "the name is not UTF-8");
    if (!allowedInName(cp)) return refuse(why, 400, "the name may hold letters, digits, blanks and - _ . ! ? ( ) only");
    if (++count > kMaxNameCharacters) return refuse(why, 400, "the name is longer than 20 characters");
  }
  return std::string(raw);
}

// --- JSON bodies --------------------------------------------------------------------------

namespace {

// An object of known fields, each of the expected kind. Nested values are never built.
std::optional<json> decodeObject(std::string_view body,
                                 std::initializer_list<std::pair<const char*, json::value_t>> fields, Refusal& why) {
  // The size is checked before the parser does any work on the body.
  if (body.size() > kMaxBodyBytes) return refuse(why, 413, "the body is larger than 80 KiB");
  bool tooDeep = false;
  json j = json::parse(
      body.begin(), body.end(),
      [&](int depth, json::parse_event_t, json&) {
        // The outer object is at depth 0, its keys and plain values at 1, and what lies inside a
        // nested value at 2. So {"name":{"a":1}} sets the flag, needed because dropped values
        // leave no trace in the result. An empty {"name":{}} stays at depth 1 and fails the type
        // check below.
        if (depth > 1) tooDeep = true;
        return depth <= 1;
      },
      false);
  // The parser's last argument turns a syntax error into a discarded value in place of an
  // exception.
  if (j.is_discarded() || !j.is_object()) return refuse(why, 400, "the body is not a JSON object");
  if (tooDeep) return refuse(why, 400, "the body holds nested values");
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    // This loop refuses unknown and mistyped fields but not absent ones, so each decoder tests
    // contains() before it calls at().
    for (const auto& [name, kind] : fields) {
      if (key != name) continue;
      known = true;
      if (value.type() != kind) return refuse(why, 400, "the field \"" + key + "\" has the wrong type");
    }
    // Cutting at 40 bytes keeps the error short. It may split a character, which the reply's
    // dump() then replaces.
    if (!known) return refuse(why, 400, "unknown field \"" + key.substr(0, 40) + "\"");
  }
  return j;
}

}  // namespace

std::optional<SignIn> decodeSignIn(std::string_view body, Refusal& why) {
  const auto j = decodeObject(body, {{"name", json::value_t::string}}, why);
  if (!j) return std::nullopt;
  if (!j->contains("name")) return refuse(why, 400, "the field \"name\" is missing");
  // get_ref would throw on another type; decodeObject() has already made sure that this is a
  // string.
  auto name = decodeName(j->at("name").get_ref<const std::string&>(), why);
  if (!name) return std::nullopt;
  return SignIn{std::move(*name)};
}

std::optional<StartRun> decodeStartRun(std::string_view body, Refusal& why) {
  const auto j = decodeObject(body, {{"mode", json::value_t::string}}, why);
  if (!j) return std::nullopt;
  if (!j->contains("mode")) return refuse(why, 400, "the field \"mode\" is missing");
  const auto& mode = j->at("mode").get_ref<const std::string&>();
  if (mode == "classic") return StartRun{GameMode::Kind::classic};
  if (mode == "daily") return StartRun{GameMode::Kind::daily};
  return refuse(why, 400, "the mode is \"classic\" or \"daily\"");
}

std::optional<Finish> decodeFinish(std::string_view body, Refusal& why) {
  auto j = decodeObject(body, {{"replay", json::value_t::string}}, why);
  if (!j) return std::nullopt;
  if (!j->contains("replay")) return refuse(why, 400, "the field \"replay\" is missing");
  Finish f;
  // `j` is not const here, so the text can be moved out and not copied.
  f.replayText = std::move(j->at("replay").get_ref<std::string&>());
  // This measures the unescaped text. In the JSON body a line break takes two bytes, so the body's
  // own limit has to be the larger one.
  if (f.replayText.size() > Replay::kMaxBytes) return refuse(why, 413, "the replay is larger than 64 KiB");
  // The text is kept beside the decoded replay because finishRun() hashes and stores the text but
  // verifies the decoded form.
  ReplayDecode d = decodeReplay(f.replayText);
  if (!d.ok) return refuse(why, 400, "the replay is not readable: " + d.error);
  f.replay = std::move(d.replay);
  return f;
}

// --- ids and tokens -----------------------------------------------------------------------

std::optional<std::int64_t> decodeId(std::string_view text) {
  // Sixteen digits fit in 64 bits, and refusing a leading zero gives each id one spelling and
  // rules out 0.
  if (text.empty() || text.size() > 16 || text[0] == '0') return std::nullopt;
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character that is no digit, so "12a" is caught by `end`. It does
  // accept a minus sign, which the test for v < 1 catches.
  if (ec != std::errc() || end != text.data() + text.size() || v < 1 || v > kMaxId) return std::nullopt;
  return v;
}

std::optional<std::string> bearerToken(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  // The exact length, 7 + 64 characters, is tested first, so the substr calls stay in range and a
  // bad header costs no hash or database query.
  if (header.size() != kScheme.size() + 64 || header.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  const std::string_view token = header.substr(kScheme.size());
  // Capitals are refused, not converted: the token is looked up by the hash of its exact text.
  for (const char c : token)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  return std::string(token);
}

// --- board queries ------------------------------------------------------------------------

std::optional<BoardQuery> decodeBoardQuery(std::string_view kind, std::string_view key, std::string_view limit,
                                           std::string_view around, std::string_view today, Refusal& why) {
  BoardQuery q;
  if (kind == "classic") {
    if (!key.empty()) return refuse(why, 404, "the classic board has no date");
    q.board = "classic";
  } else if (kind == "daily") {
    // An empty key means today. The names built here have to match those finishRun() writes, such
    // as "daily/2024-05-01", or the board would come up empty.
    const std::string_view date = key.empty() ? today : key;
    if (!isCalendarDate(date)) return refuse(why, 404, "a daily board is named by its date, YYYY-MM-DD");
    q.board = "daily/" + std::string(date);
  } else if (kind == "weekly") {
    const std::string week = key.empty() ? isoWeekOf(today) : std::string(key);
    if (!isIsoWeek(week)) return refuse(why, 404, "a weekly board is named by its ISO week, YYYY-Www");
    q.board = "weekly/" + week;
  } else {
    return refuse(why, 404, "the boards are classic, daily and weekly");
  }
  if (!limit.empty()) {
    // decodeId() serves as a strict number reader here, so "0", "007" and "-5" are refused. The
    // upper bound also makes the cast to int lossless.
    const auto n = decodeId(limit);
    if (!n || *n > kMaxBoardLimit) return refuse(why, 400, "limit is 1 to 100");
    q.limit = static_cast<int>(*n);
  }
  if (!around.empty()) {
    q.around = decodeId(around);
    if (!q.around) return refuse(why, 400, "around is a player id");
  }
  return q;
}

}  // namespace tamrix::server

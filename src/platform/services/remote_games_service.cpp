// Sections: the queue file | the service's state | sending (sign-in, runs, finishes) |
// boards, replays and the name | configuration.
#include "platform/services/remote_games_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/http/http_client.h"
#include "platform/log/log.h"
#include "platform/services/service_loop.h"
#include "platform/settings/durable_file.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_store.h"
#include "platform/settings/settings_writer.h"
#include "platform/time/time.h"

namespace tamrix {
namespace {

using nlohmann::json;

// The stored keys (the game's table of stored keys names them too).
constexpr const char* kServerKey = "LEADERBOARD_SERVER";
// This token is used only together with the server stored under LEADERBOARD_SERVER; readAccount
// removes it when that address differs from the one in use.
constexpr const char* kTokenKey = "LEADERBOARD_TOKEN";
constexpr const char* kPlayerKey = "LEADERBOARD_PLAYER";
constexpr const char* kNameKey = "LEADERBOARD_NAME";
// Signs in a player who has no stored name, and is the fallback when the server answers 400 to a
// chosen one.
constexpr const char* kDefaultName = "Player";
constexpr std::size_t kMaxQueueFileBytes = 16u << 20;  // 200 replays of 64 KiB with room
constexpr std::size_t kMaxStartedKept = 20;            // issued runs of games still going
// The limit is kept on the way in (runFinished) as well as on reading: parseQueue gives up the
// whole file over one longer replay, so none may be queued.
constexpr std::size_t kMaxReplayBytes = 64u << 10;
constexpr int kBoardLimit = 10;
constexpr const char* kUnreachable = "The leaderboard server cannot be reached";

// --- the queue file ------------------------------------------------------------------------

struct QueuedSend {
  std::uint64_t run = 0;  // 0: a daily whose run is asked for when it is sent
  bool daily = false;
  std::string date;
  std::string replay;
};

// The game knows a run by its seed and the server by its number; runFinished finds the number
// again through the seed.
struct IssuedRun {
  std::uint64_t run = 0;
  std::uint64_t seed = 0;
};

// Everything the queue file holds. The run numbers in it mean something only to `server`, so
// sync() empties the queue when that is not the server in use.
struct QueueData {
  std::string server;
  std::vector<QueuedSend> sends;
  std::vector<IssuedRun> spare;    // issued, not yet played
  std::vector<IssuedRun> started;  // taken by a game that is not over yet
  std::string dailyDate;           // the day's daily run held for a game of that date
  std::uint64_t dailyRun = 0;
  std::map<std::string, int> ranks;  // the player's rank on a date's daily board
};

// Takes digits only and the whole text: "12" gives 12, while "", "-1", "12a" and a number past 64
// bits give nothing.
std::optional<std::uint64_t> decimal(const std::string& text) {
  std::uint64_t v = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
  return v;
}

// An id the server gave: a positive integer below 2^53.
std::optional<std::uint64_t> idOf(const json& j) {
  if (!j.is_number_integer()) return std::nullopt;
  const auto v = j.get<std::int64_t>();
  // An unsigned value too large for int64 comes out of get() negative, so the first test refuses
  // it. Below 2^53 a number also survives readers that hold JSON numbers as doubles.
  if (v <= 0 || v >= (std::int64_t{1} << 53)) return std::nullopt;
  return static_cast<std::uint64_t>(v);
}

// Checks the shape only, four digits, two and two with dashes between; month and day ranges are
// not looked at. What passes holds only digits and dashes, so it can go into a request path as it
// is.
bool isDate(const std::string& d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (std::size_t i = 0; i < d.size(); ++i)
    if (i != 4 && i != 7 && (d[i] < '0' || d[i] > '9')) return false;
  return true;
}

// The seed is written as text because it may use all 64 bits, more than a double holds exactly;
// parseQueue reads it back with decimal(). Run numbers stay below 2^53 and are written as numbers.
json issuedJson(const std::vector<IssuedRun>& runs) {
  json a = json::array();
  for (const IssuedRun& r : runs) a.push_back({{"run", r.run}, {"seed", std::to_string(r.seed)}});
  return a;
}

std::string queueText(const QueueData& q) {
  json sends = json::array();
  for (const QueuedSend& s : q.sends)
    sends.push_back({{"run", s.run}, {"daily", s.daily}, {"date", s.date}, {"replay", s.replay}});
  json ranks = json::object();
  for (const auto& [date, rank] : q.ranks) ranks[date] = rank;
  const json j = {{"server", q.server},
                  {"sends", sends},
                  {"spare", issuedJson(q.spare)},
                  {"started", issuedJson(q.started)},
                  {"dailyDate", q.dailyDate},
                  {"dailyRun", q.dailyRun},
                  {"ranks", ranks}};
  return j.dump();
}

// All or nothing: any damaged part except a rank gives nullopt with a reason, and nothing read so
// far is kept. The parse is told not to throw; bad text yields a value that is not an object and
// fails the first test.
std::optional<QueueData> parseQueue(const std::string& text, std::string& reason) {
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) {
    reason = "not a JSON object";
    return std::nullopt;
  }
  QueueData q;
  // The contains() test has to come first, since operator[] on a const json object requires the
  // key to be there.
  auto str = [&](const json& o, const char* k) -> std::optional<std::string> {
    if (!o.contains(k) || !o[k].is_string()) return std::nullopt;
    return o[k].get<std::string>();
  };
  // May leave some runs in `out` when it returns false; that does no harm because the caller then
  // drops the whole of `q`.
  auto issued = [&](const char* k, std::vector<IssuedRun>& out) {
    if (!j.contains(k) || !j[k].is_array()) return false;
    for (const json& r : j[k]) {
      const auto run = r.is_object() && r.contains("run") ? idOf(r["run"]) : std::nullopt;
      const auto seedText = r.is_object() ? str(r, "seed") : std::nullopt;
      const auto seed = seedText ? decimal(*seedText) : std::nullopt;
      if (!run || !seed) return false;
      out.push_back({*run, *seed});
    }
    return true;
  };
  const auto server = str(j, "server");
  const auto dailyDate = str(j, "dailyDate");
  // is_number_unsigned refuses a negative dailyRun. Zero is valid and means that no daily run is
  // held.
  if (!server || !dailyDate || !issued("spare", q.spare) || !issued("started", q.started) || !j.contains("sends") ||
      !j["sends"].is_array() || !j.contains("dailyRun") || !j["dailyRun"].is_number_unsigned() ||
      !j.contains("ranks") || !j["ranks"].is_object()) {
    reason = "a field is missing or of another type";
    return std::nullopt;
  }
  q.server = *server;
  q.dailyDate = *dailyDate;
  q.dailyRun = j["dailyRun"].get<std::uint64_t>();
  for (const json& s : j["sends"]) {
    QueuedSend out;
    const auto date = s.is_object() ? str(s, "date") : std::nullopt;
    const auto replay = s.is_object() ? str(s, "replay") : std::nullopt;
    // A date or replay is found only when `s` is an object, so the later lookups in this condition
    // are reached only for objects.
    if (!date || !replay || !s.contains("daily") || !s["daily"].is_boolean() || !s.contains("run") ||
        !s["run"].is_number_unsigned() || replay->size() > kMaxReplayBytes) {
      reason = "a queued result is damaged";
      return std::nullopt;
    }
    out.run = s["run"].get<std::uint64_t>();
    out.daily = s["daily"].get<bool>();
    out.date = *date;
    out.replay = *replay;
    q.sends.push_back(std::move(out));
  }
  // A rank that is not an integer is skipped instead of failing the file: it is only a remembered
  // display value, and losing it must not cost the queued results.
  for (const auto& [date, rank] : j["ranks"].items())
    if (rank.is_number_integer()) q.ranks[date] = rank.get<int>();
  return q;
}

// The UTC date of a wall-clock time, as "YYYY-MM-DD" (days to civil date, proleptic Gregorian).
std::string utcDate(double unixSeconds) {
  // 719468 is the number of days from 1 March of year 0 to 1 January 1970. Time 0 gives z0 =
  // 719468, era = 4, doe = 135080, yoe = 369, doy = 306, mp = 10, and so d = 1, m = 1, y = 1970.
  // The floor puts times before 1970 on the right day.
  const std::int64_t z0 = static_cast<std::int64_t>(std::floor(unixSeconds / 86400.0)) + 719468;
  // Division truncates towards zero, so a negative day count is shifted first to land in the era
  // below.
  const std::int64_t era = (z0 >= 0 ? z0 : z0 - 146096) / 146097;
  const std::int64_t doe = z0 - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months are counted from March (0) to February (11), which puts the leap day at the very end of
  // the year. That is why January and February add one to the year below.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
  return buf;
}

// Unscaled, so a paused or slowed game does not stretch the waits. Without an engine the time is
// 0.
double engineNow() {
  Engine* e = Engine::currentOrNull();
  return e ? e->time().unscaledTime() : 0;
}

// The server's reason in a refusal, or what the status says.
std::string reasonOf(const HttpAnswer& a) {
  const json j = json::parse(a.body, nullptr, false);
  if (j.is_object() && j.contains("error") && j["error"].is_string()) return j["error"].get<std::string>();
  return "refused (" + std::to_string(a.status) + ")";
}

// Kept and tried again later: no answer, a busy or failing server.
bool worthRetrying(const HttpAnswer& a) {
  // Decides in sendFirst whether a queued result stays or goes: these statuses speak of the
  // server's present condition, not of the result.
  return !a.answered() || a.status == 429 || a.status >= 500 || a.status == 408;
}

}  // namespace

// --- the service's state -------------------------------------------------------------------

struct RemoteGamesService::State {
  // Request paths, which begin with a slash, are appended directly; serverBaseUrl removes trailing
  // slashes for this reason.
  std::string base;
  std::string token, name;
  std::uint64_t player = 0;
  // The server's latest refusal of a result, held until takeRefusal() collects it; a newer one
  // replaces it.
  std::optional<std::string> refusal;
  // The queue, for the settings folder it was read from.
  bool loaded = false;
  std::string dir;
  QueueData q;
  std::unique_ptr<SettingsWriter> writer;
  // The sender: one exchange at a time, and a backoff after a failure.
  bool busy = false;
  // Failures in a row; succeeded() sets it back to 0, and with it the length of the next wait.
  int failures = 0;
  double retryAt = 0;
  bool tickPosted = false;
  double tickDue = 0;
  std::string dailyAskedOn;  // the date a daily run was last asked for
  double timeout = 10;
  // Callbacks hold a weak reference to this and test it before they touch the state, because their
  // raw `this` may be gone by the time they run.
  std::shared_ptr<int> life = std::make_shared<int>();

  // Loads the running engine's queue file when it is not the one held.
  void sync() {
    Engine* e = Engine::currentOrNull();
    const std::string d = e ? e->settings().directory() : std::string();
    if (loaded && d == dir) return;
    // Writes still pending for the previous folder must finish before its writer is dropped.
    if (writer) writer->waitIdle();
    writer.reset();
    loaded = true;
    dir = d;
    q = {};
    // Without a settings folder the queue lives in memory only: there is no writer, and save()
    // does nothing.
    if (dir.empty()) return;
    // Saved as the platform saves the settings: on a thread where there are threads.
    writer = std::make_unique<SettingsWriter>(dir, e->backend().threadsAvailable(), kQueueFileName, "leaderboard queue",
                                              e->backend().dataCommit());
    loadDurableFile(dir, kQueueFileName, kMaxQueueFileBytes, {"leaderboard queue", "starting empty"},
                    [this](const std::string& text, std::string& reason) {
                      auto data = parseQueue(text, reason);
                      if (data) q = std::move(*data);
                      return data.has_value();
                    });
    // Run numbers issued by another server cannot be finished here. Emptying the queue also clears
    // its server, so the next step stamps the new one and saves.
    if (!q.server.empty() && q.server != base) {
      logLine("leaderboard: the queue was for another server; starting it again");
      q = {};
    }
    if (q.server.empty()) {
      q.server = base;
      save();
    }
  }

  void save() {
    // The writer gets its own copy, so the queue may change again while the text is being made.
    // Each change to `q` that must survive a restart needs a save() after it.
    if (writer) writer->submit([data = q] { return queueText(data); });
  }

  void readAccount() {
    // A token belongs to the server it came from.
    if (Settings::get(kServerKey, "") != base) {
      Settings::remove(kTokenKey);
      Settings::remove(kPlayerKey);
    }
    // The name is not tied to a server: it outlives the removal above and is offered again at the
    // next sign-in.
    token = Settings::get(kTokenKey, "");
    player = decimal(Settings::get(kPlayerKey, "")).value_or(0);
    name = Settings::get(kNameKey, "");
    // A token without a readable player number counts as not signed in, and pump() then signs in
    // afresh.
    if (player == 0) token.clear();
  }

  // Used after a 401. The name and the queued results stay, so the next pump signs in again and
  // goes on sending.
  void forgetToken() {
    token.clear();
    player = 0;
    Settings::remove(kTokenKey);
    Settings::remove(kPlayerKey);
  }

  // A pump in `delay` seconds, unless one is due sooner.
  void schedule(double delay) {
    const double due = engineNow() + delay;
    // With a tick due at 30, schedule(0) at time 10 posts an earlier one. The tick at 30 still
    // fires and pumps, which is harmless because pump() checks `busy` and `retryAt` itself.
    if (tickPosted && tickDue <= due + 1e-6) return;
    tickPosted = true;
    tickDue = due;
    std::weak_ptr<int> alive = life;
    ServiceLoop::post(
        [this, alive, due] {
          if (alive.expired()) return;
          // Only the tick that is currently recorded clears the flag; one overtaken by an earlier
          // tick must not clear it for a newer one.
          if (tickPosted && std::abs(tickDue - due) < 1e-9) tickPosted = false;
          pump();
        },
        delay);
  }

  void succeeded() { failures = 0; }

  void failed(const HttpAnswer& a) {
    ++failures;
    // Waits double from one second: 1, 2, 4, 8 and so on up to kMaxBackoffSeconds. The exponent
    // stops at 16 however long the server is away. A Retry-After in seconds can lengthen the wait
    // up to the same cap; one given as a date is not a plain number and is ignored.
    double wait = std::min(kMaxBackoffSeconds, std::ldexp(1.0, std::min(failures - 1, 16)));
    if (const auto after = decimal(a.header("retry-after")))
      wait = std::max(wait, std::min(static_cast<double>(*after), kMaxBackoffSeconds));
    // The exchange schedules a pump right after this; that pump sees retryAt in the future and
    // posts itself again for the time left.
    retryAt = engineNow() + wait;
    // Logged for the first failure in a row only, so that a long outage does not fill the log.
    if (failures == 1)
      logLine("leaderboard: the server did not take the request (" +
              (a.answered() ? std::to_string(a.status) : a.error) + "); trying again later");
  }

  // Sends one request outside the sender's turn: it leaves `busy` and the backoff alone, so boards
  // can be read while a result is on its way. `then` is not run once the service is gone.
  void call(const std::string& method, const std::string& path, const std::string& body, bool auth,
            std::function<void(const HttpAnswer&)> then, std::size_t maxBytes = 256u << 10) {
    HttpRequest r;
    r.method = method;
    r.url = base + path;
    r.body = body;
    r.timeoutSeconds = timeout;
    r.maxAnswerBytes = maxBytes;
    if (!body.empty()) r.headers.push_back({"Content-Type", "application/json"});
    if (auth) r.headers.push_back({"Authorization", "Bearer " + token});
    std::weak_ptr<int> alive = life;
    Http::send(std::move(r), [alive, then = std::move(then)](const HttpAnswer& a) {
      if (!alive.expired()) then(a);
    });
  }

  // One exchange of the sender, then the next.
  void exchange(const std::string& method, const std::string& path, const std::string& body, bool auth,
                std::function<void(const HttpAnswer&)> then) {
    // Set before the request leaves, so a tick that fires meanwhile does nothing.
    busy = true;
    call(method, path, body, auth, [this, then = std::move(then)](const HttpAnswer& a) {
      busy = false;
      then(a);
      // Comes after `then`, so the next pump acts on what the answer changed: a new token, a
      // shorter queue or a retry time.
      schedule(0);
    });
  }

  // --- sending (sign-in, runs, finishes) ---------------------------------------------------

  void pump() {
    // Each pump starts at most one exchange, and the answer to it schedules the next pump. The
    // order matters: runs and results need a token, and waiting results go before new runs. When
    // nothing is left to do no tick is posted, and the next call to schedule() starts it again.
    if (busy) return;
    sync();
    const double now = engineNow();
    if (now < retryAt) return schedule(retryAt - now);
    if (token.empty()) return signIn(name.empty() ? kDefaultName : name);
    if (!q.sends.empty()) return sendFirst();
    // Keeps one classic run in reserve, so that a game can start on a server seed without waiting
    // for an answer.
    if (q.spare.empty()) return askRun(false);
    const std::string today = utcDate(Time::wallClock());
    if (q.dailyDate != today && dailyAskedOn != today) {
      // Noted before the answer arrives. If the server's date differs from the local one,
      // dailyDate would never equal `today`, and without this note each answer would lead straight
      // to another request.
      dailyAskedOn = today;
      return askRun(true);
    }
  }

  void signIn(const std::string& asName) {
    exchange("POST", "/v1/players", json{{"name", asName}}.dump(), false, [this, asName](const HttpAnswer& a) {
      const json j = json::parse(a.body, nullptr, false);
      if (a.status == 201 && j.is_object() && j.contains("token") && j["token"].is_string() && j.contains("player") &&
          idOf(j["player"]) && j.contains("name") && j["name"].is_string()) {
        succeeded();
        token = j["token"].get<std::string>();
        player = *idOf(j["player"]);
        // The name as the server returned it, which need not be the one that was sent.
        name = j["name"].get<std::string>();
        // Stored along with the token: readAccount compares it with the server in use before it
        // trusts the token.
        Settings::set(kServerKey, base);
        Settings::set(kTokenKey, token);
        Settings::set(kPlayerKey, std::to_string(player));
        Settings::set(kNameKey, name);
        logLine("leaderboard: signed in as player " + std::to_string(player));
        return;
      }
      // Not counted as a failure, so the next pump tries the default name at once. A refusal of
      // the default name itself goes to failed() and its backoff, which keeps this from looping.
      if (a.status == 400 && asName != kDefaultName) {
        logLine("leaderboard: the server refused the name; signing in as " + std::string(kDefaultName));
        name.clear();
        return;
      }
      failed(a);
    });
  }

  void askRun(bool daily) {
    exchange("POST", "/v1/runs", daily ? R"({"mode":"daily"})" : R"({"mode":"classic"})", true,
             [this, daily](const HttpAnswer& a) {
               const json j = json::parse(a.body, nullptr, false);
               const auto run = j.is_object() && j.contains("run") ? idOf(j["run"]) : std::nullopt;
               const auto seed = j.is_object() && j.contains("seed") && j["seed"].is_string()
                                     ? decimal(j["seed"].get<std::string>())
                                     : std::nullopt;
               const bool dated = j.is_object() && j.contains("date") && j["date"].is_string() &&
                                  isDate(j["date"].get<std::string>());
               // Not a failure either: with the token gone, the next pump signs in without a wait.
               if (a.status == 401) return forgetToken();
               if (a.status != 201 || !run || !seed || (daily && !dated)) return failed(a);
               succeeded();
               if (daily) {
                 // The server's date is kept, not the local one, since that is the day the run
                 // counts for; runFinished compares the game's date with it.
                 q.dailyDate = j["date"].get<std::string>();
                 q.dailyRun = *run;
               } else {
                 q.spare.push_back({*run, *seed});
               }
               save();
             });
  }

  // The queue must not be empty here; callers check that first.
  void dropFirst() {
    q.sends.erase(q.sends.begin());
    save();
  }

  // Called with at least one result waiting. A result with a run number is sent; a daily without
  // one first gets its number here and is sent by a following pump.
  void sendFirst() {
    QueuedSend& s = q.sends.front();
    if (s.run == 0) {
      // A daily played without its run at hand: the run of the day, if that is still its day.
      exchange("POST", "/v1/runs", R"({"mode":"daily"})", true, [this](const HttpAnswer& a) {
        const json j = json::parse(a.body, nullptr, false);
        const auto run = j.is_object() && j.contains("run") ? idOf(j["run"]) : std::nullopt;
        if (a.status == 401) return forgetToken();
        if (a.status != 201 || !run || !j.contains("date") || !j["date"].is_string()) return failed(a);
        succeeded();
        // runFinished may have dropped the oldest result while the request was away, so the front
        // is looked at again.
        if (q.sends.empty() || q.sends.front().run != 0) return;
        if (j["date"].get<std::string>() != q.sends.front().date) {
          logLine("leaderboard: the daily of " + q.sends.front().date + " is past; its result stays local");
          return dropFirst();
        }
        // Saved at once, so that a restart sends the result under this run instead of asking for
        // another.
        q.sends.front().run = *run;
        save();
      });
      return;
    }
    // Copied out because the reference `s` may no longer be valid when the answer comes.
    const std::uint64_t run = s.run;
    const bool daily = s.daily;
    const std::string date = s.date;
    exchange("POST", "/v1/runs/" + std::to_string(run) + "/finish", json{{"replay", s.replay}}.dump(), true,
             [this, run, daily, date](const HttpAnswer& a) {
               // The answered result may have been pushed out of a full queue meanwhile; dropping
               // the front now would lose a different one.
               if (q.sends.empty() || q.sends.front().run != run) return;
               if (a.status == 401) return forgetToken();
               if (worthRetrying(a)) return failed(a);
               const json j = json::parse(a.body, nullptr, false);
               // A success without a score may come from something between the game and the
               // server, such as a login page, so the result stays queued.
               if (a.ok() && !(j.is_object() && j.contains("score"))) return failed(a);  // not the server's answer
               succeeded();
               if (a.ok()) {
                 logLine("leaderboard: sent a result (run " + std::to_string(run) + ")");
                 if (daily) askDailyRank(date);
               } else {
                 // Any other refusal is final: the result is dropped below, since sending it again
                 // would hold up everything behind it.
                 refusal = reasonOf(a);
                 logLine("leaderboard: the server refused a result: " + *refusal);
               }
               dropFirst();
             });
  }

  // Asks for the entries around the player and remembers the player's own rank. A failed answer
  // leaves the rank known so far, and nothing is retried.
  void askDailyRank(const std::string& date) {
    call("GET", "/v1/boards/daily/" + date + "?around=" + std::to_string(player), "", false,
         [this, date](const HttpAnswer& a) {
           if (!a.ok()) return;
           SharedBoard b;
           readEntries(a.body, b.around, b.players);
           for (const SharedEntry& e : b.around)
             if (e.isPlayer) {
               q.ranks[date] = e.rank;
               save();
             }
         });
  }

  // --- boards, replays and the name --------------------------------------------------------

  // The entries of a board answer; false when it is not one.
  bool readEntries(const std::string& body, std::vector<SharedEntry>& out, int& players) const {
    // Stops at the first malformed entry, so on false `out` may already hold the entries before
    // it. `players` keeps its value when the answer gives no count.
    const json j = json::parse(body, nullptr, false);
    if (!j.is_object() || !j.contains("entries") || !j["entries"].is_array()) return false;
    if (j.contains("players") && j["players"].is_number_integer())
      players = static_cast<int>(std::clamp<std::int64_t>(j["players"].get<std::int64_t>(), 0, 1 << 30));
    for (const json& e : j["entries"]) {
      if (out.size() >= 100) break;
      if (!e.is_object() || !e.contains("rank") || !e["rank"].is_number_integer() || !e.contains("name") ||
          !e["name"].is_string() || !e.contains("score") || !e["score"].is_number_integer() || !e.contains("player"))
        return false;
      SharedEntry s;
      // Clamped while still 64 bits wide, so the narrowing to int cannot overflow.
      s.rank = static_cast<int>(std::clamp<std::int64_t>(e["rank"].get<std::int64_t>(), 0, 1 << 30));
      s.name = e["name"].get<std::string>();
      s.score = e["score"].get<std::int64_t>();
      s.player = idOf(e["player"]).value_or(0);
      s.run = e.contains("run") ? idOf(e["run"]).value_or(0) : 0;
      s.verified = true;  // the server ranks only games it played again
      // An unreadable player number becomes 0, as does the local one when signed out; without the
      // first test those two would match.
      s.isPlayer = player != 0 && s.player == player;
      out.push_back(std::move(s));
    }
    return true;
  }
};

// --- the service ----------------------------------------------------------------------------

RemoteGamesService::RemoteGamesService(std::string server) : s_(std::make_unique<State>()) {
  // The address must be set before readAccount compares it with the stored one. The first pump is
  // posted, not run from the constructor.
  s_->base = std::move(server);
  s_->readAccount();
  s_->schedule(0);
}

RemoteGamesService::~RemoteGamesService() {
  // Waits for the queue to be written; after that the state goes, and answers still on their way
  // are ignored.
  if (s_->writer) s_->writer->waitIdle();
}

void RemoteGamesService::setRequestTimeout(double seconds) { s_->timeout = seconds; }

const std::string& RemoteGamesService::server() const { return s_->base; }

void RemoteGamesService::flush() {
  if (s_->writer) s_->writer->waitIdle();
}

int RemoteGamesService::pendingResults() const {
  // Reads the queue file if no pump has done so yet, so the count includes results left from an
  // earlier run.
  s_->sync();
  return static_cast<int>(s_->q.sends.size());
}

std::optional<int> RemoteGamesService::dailyRank(const std::string& date) const {
  s_->sync();
  const auto it = s_->q.ranks.find(date);
  if (it == s_->q.ranks.end()) return std::nullopt;
  return it->second;
}

std::uint64_t RemoteGamesService::playerId() const { return s_->player; }
std::string RemoteGamesService::playerName() const { return s_->name; }

std::optional<std::string> RemoteGamesService::takeRefusal() {
  std::optional<std::string> r = std::move(s_->refusal);
  // Moving out of an optional leaves it holding an emptied string, so it has to be reset or the
  // next call would report a blank refusal.
  s_->refusal.reset();
  return r;
}

std::optional<std::uint64_t> RemoteGamesService::takeClassicSeed() {
  State& s = *s_;
  s.sync();
  s.schedule(0);  // a spare for the game after
  // Without a spare the caller gets no seed; a game played on a seed of its own is not in
  // `started`, and its result stays local.
  if (s.q.spare.empty()) return std::nullopt;
  const IssuedRun r = s.q.spare.front();
  s.q.spare.erase(s.q.spare.begin());
  // Kept and saved until the game is over, so the result finds its run even after a restart. Past
  // kMaxStartedKept the oldest is forgotten, and its result could then not be sent.
  s.q.started.push_back(r);
  if (s.q.started.size() > kMaxStartedKept) s.q.started.erase(s.q.started.begin());
  s.save();
  return r.seed;
}

void RemoteGamesService::runFinished(const FinishedRun& run) {
  State& s = *s_;
  s.sync();
  QueuedSend send;
  send.replay = run.replay;
  if (run.replay.size() > kMaxReplayBytes) return;
  if (run.daily) {
    if (!isDate(run.date)) return;
    send.daily = true;
    send.date = run.date;
    // Without a held run for that date the number stays 0, and sendFirst asks for it later.
    // dailyDate is left as it is when the run is used, so pump() does not ask for another the same
    // day.
    if (s.q.dailyDate == run.date && s.q.dailyRun != 0) {
      send.run = s.q.dailyRun;
      s.q.dailyRun = 0;  // a run finishes once
    }
  } else {
    const auto it = std::find_if(s.q.started.begin(), s.q.started.end(),
                                 [&](const IssuedRun& r) { return r.seed == run.seed; });
    if (it == s.q.started.end()) {
      logLine("leaderboard: this game was not dealt by the server; its result stays local");
      return;
    }
    // Copied before the erase, which invalidates the iterator.
    send.run = it->run;
    s.q.started.erase(it);
  }
  s.q.sends.push_back(std::move(send));
  if (s.q.sends.size() > kMaxQueued) {
    logLine("leaderboard: the queue is full; the oldest result is dropped");
    // The one dropped may be the result being sent at this moment; sendFirst checks the front of
    // the queue again for that case.
    s.q.sends.erase(s.q.sends.begin());
  }
  s.save();
  s.schedule(0);
}

void RemoteGamesService::fetch(SharedBoardKind kind, const std::string& date,
                               std::function<void(const SharedBoard&)> done) {
  s_->schedule(0);  // a look at the boards is a good time to send what waits
  // The date becomes part of the request path, so a malformed one is answered here without a
  // request, through the loop and not from inside this call.
  if (kind == SharedBoardKind::Daily && !isDate(date)) {
    ServiceLoop::post([done = std::move(done)] {
      SharedBoard b;
      b.state = SharedBoard::State::Failed;
      b.message = "No such day";
      if (done) done(b);
    });
    return;
  }
  const std::string path = kind == SharedBoardKind::AllTime ? "/v1/boards/classic" : "/v1/boards/daily/" + date;
  // Shared by the two requests that fill it: first the top of the board, then the entries around
  // the player.
  auto board = std::make_shared<SharedBoard>();
  s_->call("GET", path + "?limit=" + std::to_string(kBoardLimit), "", false,
           [this, board, path, kind, date, done = std::move(done)](const HttpAnswer& a) mutable {
             State& s = *s_;
             // A proxy in front of a stopped server (502, 504), or a server without its
             // database (503), is as good as no answer: the results wait.
             if (!a.answered() || a.status == 502 || a.status == 503 || a.status == 504) {
               board->state = SharedBoard::State::Offline;
               board->message = kUnreachable;
             } else if (a.status == 404) {                // NOLINT(bugprone-branch-clone): its own reason to be ready
               board->state = SharedBoard::State::Ready;  // nobody has played that day yet
             } else if (!a.ok() || !s.readEntries(a.body, board->top, board->players)) {
               board->state = SharedBoard::State::Failed;
               board->message = "The leaderboard server did not answer properly";
               board->top.clear();
             } else {
               board->state = SharedBoard::State::Ready;
             }
             // The second request makes sense only for a signed-in player and a board with
             // entries; otherwise the first answer is final.
             if (board->state != SharedBoard::State::Ready || s.player == 0 || board->top.empty()) {
               if (done) done(*board);
               return;
             }
             s.call("GET", path + "?around=" + std::to_string(s.player), "", false,
                    [this, board, kind, date, done = std::move(done)](const HttpAnswer& b) {
                      // A copy, so the count from the second answer does not replace the one that
                      // came with the top.
                      int players = board->players;
                      // A failure here only leaves out the entries around the player; the board is
                      // still delivered as ready with its top.
                      if (b.ok() && !s_->readEntries(b.body, board->around, players)) board->around.clear();
                      if (kind == SharedBoardKind::Daily)
                        for (const SharedEntry& e : board->around)
                          if (e.isPlayer && s_->q.ranks[date] != e.rank) {
                            s_->q.ranks[date] = e.rank;
                            s_->save();
                          }
                      if (done) done(*board);
                    });
           });
}

void RemoteGamesService::fetchReplay(std::uint64_t run, std::function<void(std::optional<std::string>)> done) {
  // Any answer but a success gives nullopt. The size limit leaves 1024 bytes beyond the longest
  // replay the queue accepts.
  s_->call(
      "GET", "/v1/runs/" + std::to_string(run) + "/replay", "", false,
      [done = std::move(done)](const HttpAnswer& a) {
        if (done) done(a.ok() ? std::optional<std::string>(a.body) : std::nullopt);
      },
      kMaxReplayBytes + 1024);
}

void RemoteGamesService::setPlayerName(const std::string& name, std::function<void(bool, const std::string&)> done) {
  // The name can be changed only on an existing account. This refusal is not remembered, so the
  // caller has to ask again after the sign-in that is scheduled here.
  if (s_->token.empty()) {
    s_->schedule(0);
    ServiceLoop::post([done = std::move(done)] {
      if (done) done(false, "Not signed in yet");
    });
    return;
  }
  s_->call("PATCH", "/v1/players/me", json{{"name", name}}.dump(), true,
           [this, done = std::move(done)](const HttpAnswer& a) {
             State& s = *s_;
             const json j = json::parse(a.body, nullptr, false);
             if (a.ok() && j.is_object() && j.contains("name") && j["name"].is_string()) {
               // Only a name the server accepted is stored, in the form it returned.
               s.name = j["name"].get<std::string>();
               Settings::set(kNameKey, s.name);
               if (done) done(true, "");
             } else if (a.answered() && a.status >= 400 && a.status < 500 && a.status != 429) {
               if (a.status == 401) s.forgetToken();
               if (done) done(false, reasonOf(a));
             } else if (done) {
               done(false, kUnreachable);
             }
           });
}

// --- configuration --------------------------------------------------------------------------

std::string serverBaseUrl(const std::string& text) {
  std::string url = text;
  std::size_t rest = 0;
  if (url.rfind("http://", 0) == 0)
    rest = 7;
  else if (url.rfind("https://", 0) == 0)
    rest = 8;
  else
    return {};
  while (url.size() > rest && url.back() == '/') url.pop_back();
  if (url.size() == rest || url.size() > 2000) return {};
  // Paths are appended to this text: after a '?' or '#' they would no longer be read as a path,
  // and spaces or control characters would break the request line.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '?' || c == '#') return {};
  return url;
}

// The command line wins over the environment, and that over the stored setting; an empty value
// counts as not given. signIn writes the same setting, so a later start finds the server again.
// The text is checked only on installation.
std::string configuredServer(const std::string& commandLine) {
  if (!commandLine.empty()) return commandLine;
  if (const char* env = std::getenv("TAMRIX_SERVER"); env && *env) return env;
  return Settings::get(kServerKey, "");
}

// On false the shared boards stay as they were. On success the new service belongs to
// setSharedBoards.
bool installRemoteGamesService(const std::string& server) {
  const std::string base = serverBaseUrl(server);
  if (base.empty()) {
    logLine("leaderboard: not a server address: " + server.substr(0, 200));
    return false;
  }
  setSharedBoards(std::make_unique<RemoteGamesService>(base));
  logLine("leaderboard: using the server " + base);
  return true;
}

}  // namespace tamrix

// Leaderboard. Sections: replies · players · runs · finishing · boards.
#include "server/leaderboard.h"

#include <nlohmann/json.hpp>

#include "server/calendar.h"
#include "server/requests.h"
#include "server/secrets.h"

namespace tamrix::server {

using nlohmann::json;

// --- replies ------------------------------------------------------------------------------

namespace {
// Text that came in (a replay's fault names its line) may hold any bytes: never throw on them.
std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }
Reply jsonReply(int status, const json& body) { return {status, dump(body)}; }
// A Refusal carries its own HTTP status, so the decoders choose between 400, 404 and 413 and the
// methods below only pass it on.
Reply refused(const Refusal& why) { return errorReply(why.status, why.error); }
}  // namespace

Reply errorReply(int status, std::string_view message) { return jsonReply(status, {{"error", message}}); }

// The store is held by reference and has to outlive this object; the pieces are shared.
Leaderboard::Leaderboard(Store& store, std::shared_ptr<const PieceSet> pieces)
    : store_(store), pieces_(std::move(pieces)) {}

Reply Leaderboard::health() {
  // A ping that throws becomes a 503 with a JSON body, so a health probe gets an answer and not an
  // exception.
  try {
    store_.ping();
    return jsonReply(200, {{"status", "ok"}, {"database", store_.kind()}});
  } catch (const std::exception&) {
    return errorReply(503, "the database does not answer");
  }
}

// --- players ------------------------------------------------------------------------------

Reply Leaderboard::signIn(std::string_view body) {
  Refusal why;
  // The decoders return nothing and fill `why` when they refuse, so `why` has a meaning only if
  // `in` is empty.
  const auto in = decodeSignIn(body, why);
  if (!in) return refused(why);
  const std::string token = randomToken();
  // The store gets just the hash. The reply below is the one place the token itself leaves the
  // server, so a client that loses it can't ask for it again.
  const Player p = store_.createPlayer(in->name, sha256Hex(token), nowMs());
  return jsonReply(201, {{"player", p.id}, {"name", p.name}, {"token", token}});
}

std::optional<Player> Leaderboard::authenticate(const std::string& token) {
  // The hash must be made exactly as in signIn(), or the tokens already handed out would stop
  // matching.
  return store_.playerByTokenHash(sha256Hex(token));
}

Reply Leaderboard::me(const Player& player) { return jsonReply(200, {{"player", player.id}, {"name", player.name}}); }

Reply Leaderboard::rename(const Player& player, std::string_view body) {
  Refusal why;
  const auto in = decodeSignIn(body, why);
  if (!in) return refused(why);
  store_.renamePlayer(player.id, in->name, nowMs());
  // `player` was read before the change and still holds the old name, so the answer takes the new
  // one from the request.
  return jsonReply(200, {{"player", player.id}, {"name", in->name}});
}

// --- runs ---------------------------------------------------------------------------------

Reply Leaderboard::startRun(const Player& player, std::string_view body) {
  Refusal why;
  const auto in = decodeStartRun(body, why);
  if (!in) return refused(why);
  GameMode mode;
  std::uint64_t seed = 0;
  if (in->kind == GameMode::Kind::daily) {
    // The clock is read once for the date and the seed comes from that date, so the two agree even
    // at midnight UTC and one day's runs share one seed.
    mode = {GameMode::Kind::daily, utcDate(nowMs())};
    seed = dailySeed(mode.date);
  } else {
    seed = randomSeed();
  }
  const Run run = store_.createRun(player.id, mode, seed, nowMs());
  // The seed goes out as a string because it has 64 bits, and JSON readers that keep numbers as
  // doubles lose digits above 2^53. The templates hash is the one finishRun() compares with the
  // replay's.
  json out = {{"run", run.id},
              {"mode", mode.isDaily() ? "daily" : "classic"},
              {"seed", std::to_string(seed)},
              {"rules", RulesGame::kRulesVersion},
              {"templates", pieces_->hashText()}};
  if (mode.isDaily()) out["date"] = mode.date;
  return jsonReply(201, out);
}

Reply Leaderboard::replay(std::string_view runId) {
  // A malformed id gets the same 404 as an unknown one, without asking the store.
  const auto id = decodeId(runId);
  if (!id) return errorReply(404, "no such run");
  auto text = store_.replay(*id);
  if (!text) return errorReply(404, "no finished run with this id");
  return {200, std::move(*text), "text/plain; charset=utf-8"};
}

// --- finishing ----------------------------------------------------------------------------

Reply Leaderboard::finishRun(const Player& player, std::string_view runId, std::string_view body) {
  const auto id = decodeId(runId);
  if (!id) return errorReply(404, "no such run");
  Refusal why;
  const auto in = decodeFinish(body, why);
  if (!in) return refused(why);
  const auto run = store_.run(*id);
  if (!run) return errorReply(404, "no such run");
  // Ownership is checked before the finished state, so a stored answer goes only to the run's own
  // player.
  if (run->playerId != player.id) return errorReply(403, "the run is another player's");

  // A run finishes once: the same replay again gets the first answer, another is refused.
  const std::string hash = sha256Hex(in->replayText);
  // Used twice: for a run already finished when it was read, and for one that another request
  // finished in the meantime. Sending the stored answer lets a client that lost the first reply
  // simply repeat the request.
  const auto again = [&](const std::string& firstHash, const std::string& firstAnswer) {
    if (firstHash == hash) return Reply{200, firstAnswer};
    return errorReply(409, "the run was finished with another replay");
  };
  // Leaving here spares a repeated request the cost of playing the whole replay again.
  if (run->finished) return again(run->replayHash, run->answer);

  const Replay& r = in->replay;
  // verify() sees the replay and the pieces but not the run, so these comparisons are what tie the
  // game to the mode, date and seed the server issued.
  if (!(r.mode == run->mode)) return errorReply(422, "the replay is of another mode than the run");
  if (r.seed != run->seed) return errorReply(422, "the replay is of another seed than the run's");
  if (r.templates != pieces_->hashText()) return errorReply(422, "the replay was played with other pieces");
  const VerifyResult v = verify(r, pieces_);
  if (!v.ok) {
    json out = {{"error", "the replay is false: " + v.error}};
    // Moves count from 0, so 0 is a real index and a negative value means that no single move is
    // to blame.
    if (v.failedMove >= 0) out["move"] = v.failedMove;
    return jsonReply(422, out);
  }
  if (!v.ranked) return errorReply(422, "a game picked up from a saved position is not ranked");
  if (!v.over) return errorReply(422, "the game is not over: a run is finished by the move that ends it");

  FinishRecord f;
  f.runId = run->id;
  f.playerId = player.id;
  f.replay = in->replayText;
  f.replayHash = hash;
  f.score = v.score;
  f.lines = v.lines;
  f.moves = v.moves;
  f.finishedMs = nowMs();
  // A daily run counts for the date it was started on, even if it ends after midnight. A classic
  // run goes to the week in which it ends, by the server's clock: one finished on 2024-12-30
  // belongs to ISO week 1 of 2025.
  if (run->mode.isDaily()) {
    f.boards = {"daily/" + run->mode.date};
  } else {
    f.boards = {"classic", "weekly/" + isoWeekOf(utcDate(f.finishedMs))};
  }
  // Whether a score is a best is known only once the store compares it, so the answer is built in
  // this callback and comes back as w.answer. The flags in `best` are matched to f.boards by
  // position, so both need the same order and length.
  const FinishWritten w = store_.finish(f, [&](const std::vector<bool>& best) {
    json boards = json::array();
    for (std::size_t i = 0; i < f.boards.size(); ++i) boards.push_back({{"board", f.boards[i]}, {"best", best[i]}});
    json out = {{"run", f.runId},   {"player", f.playerId}, {"mode", run->mode.isDaily() ? "daily" : "classic"},
                {"score", f.score}, {"lines", f.lines},     {"moves", f.moves},
                {"boards", boards}};
    if (run->mode.isDaily()) out["date"] = run->mode.date;
    return dump(out);
  });
  // Two requests can both pass the `finished` check above. The one that comes second gets the
  // first one's hash and answer here, and is treated like any repeat.
  if (!w.first) return again(w.replayHash, w.answer);
  return {200, w.answer};
}

// --- boards -------------------------------------------------------------------------------

Reply Leaderboard::board(std::string_view kind, std::string_view key, std::string_view limit, std::string_view around) {
  Refusal why;
  // Today's UTC date is passed in to stand for an empty key, so the decoder needs no clock.
  const auto q = decodeBoardQuery(kind, key, limit, around, utcDate(nowMs()), why);
  if (!q) return refused(why);
  BoardPage page;
  // With `around` set, the limit is checked by the decoder but has no effect on the page.
  if (q->around) {
    auto found = store_.around(q->board, *q->around);
    if (!found) return errorReply(404, "the player is not on this board");
    page = std::move(*found);
  } else {
    page = store_.top(q->board, q->limit);
  }
  // Starting from an explicit array makes an empty board answer [] and not null.
  json entries = json::array();
  for (const BoardEntry& e : page.entries)
    entries.push_back(
        {{"rank", e.rank}, {"player", e.playerId}, {"name", e.name}, {"score", e.score}, {"run", e.runId}});
  json out = {{"board", q->board}, {"players", page.players}, {"entries", entries}};
  return jsonReply(200, out);
}

}  // namespace tamrix::server

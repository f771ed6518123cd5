// Store. Sections: schema and migrations · players and runs · finishing · boards.
#include "server/store.h"

#include <algorithm>

#include "server/secrets.h"

namespace tamrix::server {
namespace {

// --- schema and migrations ----------------------------------------------------------------

// Numbered migrations, applied in order once each; each is a list of statements that both
// databases read alike. Append a new one; never edit one that has shipped.
struct Migration {
  int version;
  std::vector<std::string> statements;
};

// board_entries holds one row for each player on a board, the best result; board_counts holds how
// many players stand at each score of a board. Ranks and board sizes are summed from the counts,
// so whatever changes an entry must change the counts in the same write, as finish() does.
const std::vector<Migration>& migrations() {
  static const std::vector<Migration> kAll = {
      {1,
       {"CREATE TABLE IF NOT EXISTS players ("
        " id BIGINT PRIMARY KEY,"
        " token_hash TEXT NOT NULL UNIQUE,"
        " name TEXT NOT NULL,"
        " created_ms BIGINT NOT NULL,"
        " seen_ms BIGINT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS runs ("
        " id BIGINT PRIMARY KEY,"
        " player_id BIGINT NOT NULL REFERENCES players (id),"
        " mode TEXT NOT NULL,"
        " day TEXT NOT NULL,"
        " seed BIGINT NOT NULL,"
        " started_ms BIGINT NOT NULL,"
        " finished_ms BIGINT,"
        " replay_hash TEXT,"
        " replay TEXT,"
        " score BIGINT,"
        " lines BIGINT,"
        " moves BIGINT,"
        " answer TEXT)",
        "CREATE TABLE IF NOT EXISTS board_entries ("
        " board TEXT NOT NULL,"
        " player_id BIGINT NOT NULL REFERENCES players (id),"
        " score BIGINT NOT NULL,"
        " achieved_ms BIGINT NOT NULL,"
        " run_id BIGINT NOT NULL REFERENCES runs (id),"
        " PRIMARY KEY (board, player_id))",
        "CREATE INDEX IF NOT EXISTS board_entries_order ON board_entries (board, score DESC, achieved_ms, player_id)",
        "CREATE TABLE IF NOT EXISTS board_counts ("
        " board TEXT NOT NULL,"
        " score BIGINT NOT NULL,"
        " players BIGINT NOT NULL,"
        " PRIMARY KEY (board, score))"}},
  };
  return kAll;
}

// run() reverses this: "daily" takes the stored day with it, and other text becomes the default
// mode.
std::string modeName(const GameMode& m) { return m.isDaily() ? "daily" : "classic"; }

}  // namespace

Store::Store(std::unique_ptr<Database> db) : db_(std::move(db)) {}

// Everything happens in one write, so a statement that fails takes back the whole upgrade, and the
// versions recorded match the tables that exist. Running it again skips the versions already
// listed.
void Store::migrate() {
  db_->write([&](SqlConnection& c) {
    // The lock comes before the versions are read; otherwise two processes starting together could
    // both find a migration missing and both apply it.
    if (const std::string lock = db_->schemaLock(); !lock.empty()) c.run(lock);
    c.execute("CREATE TABLE IF NOT EXISTS schema_migrations (version BIGINT PRIMARY KEY, applied_ms BIGINT NOT NULL)");
    std::vector<std::int64_t> applied;
    for (const auto& row : c.run("SELECT version FROM schema_migrations").rows) applied.push_back(row.integer(0));
    for (const Migration& m : migrations()) {
      if (std::find(applied.begin(), applied.end(), m.version) != applied.end()) continue;
      for (const std::string& statement : m.statements) c.execute(statement);
      c.run("INSERT INTO schema_migrations (version, applied_ms) VALUES ($1, $2)",
            {std::int64_t{m.version}, std::int64_t{0}});
    }
  });
}

// Gives 0 when no migration is recorded. The table itself must exist, so migrate() has to have run
// before.
int Store::schemaVersion() {
  int v = 0;
  db_->read([&](SqlConnection& c) {
    const auto r = c.run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    v = static_cast<int>(r.rows.at(0).integer(0));
  });
  return v;
}

void Store::ping() {
  db_->read([](SqlConnection& c) { c.run("SELECT 1"); });
}

// --- players and runs ---------------------------------------------------------------------

namespace {
// Ids are random (nobody can count the players or guess the next run); a clash is retried.
template <class Insert>
std::int64_t insertWithFreshId(Database& db, Insert insert) {
  // Four tries at most: attempts 0 to 2 go round again, attempt 3 rethrows. Each try is a write of
  // its own, so a clash is rolled back before the next id is drawn. A clash on another unique
  // column, such as token_hash, is retried as well and comes out after the fourth.
  for (int attempt = 0;; ++attempt) {
    const std::int64_t id = randomId();
    try {
      db.write([&](SqlConnection& c) { insert(c, id); });
      return id;
    } catch (const SqlError& e) {
      if (!e.uniqueViolation() || attempt >= 3) throw;
    }
  }
}
}  // namespace

Player Store::createPlayer(const std::string& name, const std::string& tokenHash, std::int64_t nowMs) {
  const std::int64_t id = insertWithFreshId(*db_, [&](SqlConnection& c, std::int64_t fresh) {
    // $4 fills both times, so a new player counts as last seen at the moment of creation.
    c.run("INSERT INTO players (id, token_hash, name, created_ms, seen_ms) VALUES ($1, $2, $3, $4, $4)",
          {fresh, tokenHash, name, nowMs});
  });
  return {id, name};
}

std::optional<Player> Store::playerByTokenHash(const std::string& tokenHash) {
  std::optional<Player> out;
  db_->read([&](SqlConnection& c) {
    const auto r = c.run("SELECT id, name FROM players WHERE token_hash = $1", {tokenHash});
    // token_hash is unique, so there is one row or none; an unknown hash gives nullopt.
    if (!r.rows.empty()) out = Player{r.rows[0].integer(0), r.rows[0].text(1)};
  });
  return out;
}

void Store::renamePlayer(std::int64_t playerId, const std::string& name, std::int64_t nowMs) {
  db_->write([&](SqlConnection& c) {
    c.run("UPDATE players SET name = $2, seen_ms = $3 WHERE id = $1", {playerId, name, nowMs});
  });
}

Run Store::createRun(std::int64_t playerId, const GameMode& mode, std::uint64_t seed, std::int64_t nowMs) {
  Run run;
  run.playerId = playerId;
  run.mode = mode;
  run.seed = seed;
  run.id = insertWithFreshId(*db_, [&](SqlConnection& c, std::int64_t fresh) {
    // BIGINT is signed, so the seed is stored as the signed number with the same bits: 2^64 - 1
    // goes in as -1, and the cast in run() turns it back into 2^64 - 1.
    c.run("INSERT INTO runs (id, player_id, mode, day, seed, started_ms) VALUES ($1, $2, $3, $4, $5, $6)",
          {fresh, playerId, modeName(mode), mode.date, static_cast<std::int64_t>(seed), nowMs});
  });
  return run;
}

std::optional<Run> Store::run(std::int64_t id) {
  std::optional<Run> out;
  db_->read([&](SqlConnection& c) {
    const auto r = c.run("SELECT player_id, mode, day, seed, finished_ms, replay_hash, answer FROM runs WHERE id = $1",
                         {id});
    if (r.rows.empty()) return;
    const SqlRow& row = r.rows[0];
    Run run;
    run.id = id;
    run.playerId = row.integer(0);
    run.mode = row.text(1) == "daily" ? GameMode{GameMode::Kind::daily, row.text(2)} : GameMode{};
    run.seed = static_cast<std::uint64_t>(row.integer(3));
    // finished_ms alone says whether a run is over. The hash is NULL until then, and text() throws
    // on NULL, so it is read only for a finished run.
    run.finished = !row.null(4);
    if (run.finished) {
      run.replayHash = row.text(5);
      run.answer = row.null(6) ? "" : row.text(6);
    }
    out = std::move(run);
  });
  return out;
}

std::optional<std::string> Store::replay(std::int64_t runId) {
  std::optional<std::string> out;
  db_->read([&](SqlConnection& c) {
    // An unfinished run and an unknown id look the same to the caller: nullopt.
    const auto r = c.run("SELECT replay FROM runs WHERE id = $1 AND finished_ms IS NOT NULL", {runId});
    if (!r.rows.empty()) out = r.rows[0].text(0);
  });
  return out;
}

// --- finishing ----------------------------------------------------------------------------

FinishWritten Store::finish(const FinishRecord& f, const std::function<std::string(const std::vector<bool>&)>& answer) {
  // The run, its board entries, the counts and the stored answer change in one write: either all
  // of them are there afterwards or none.
  FinishWritten out;
  db_->write([&](SqlConnection& c) {
    // Cleared inside the function, so the result holds only what this pass through it found.
    out = {};
    // The player's row first: one player's finishes take their turn (PostgreSQL row lock).
    c.run("UPDATE players SET seen_ms = $2 WHERE id = $1", {f.playerId, f.finishedMs});
    // The test for NULL makes a finish count once. The first call changes one row; a repeat
    // changes none, leaves the boards alone and gets back the hash and answer stored by the first,
    // which lets the caller compare the hash with its own. If no run has this id, at(0) below
    // throws and the write is rolled back.
    const auto updated = c.run(
        "UPDATE runs SET finished_ms = $2, replay_hash = $3, replay = $4, score = $5, lines = $6, moves = $7"
        " WHERE id = $1 AND finished_ms IS NULL",
        {f.runId, f.finishedMs, f.replayHash, f.replay, f.score, f.lines, f.moves});
    if (updated.affected == 0) {
      const auto r = c.run("SELECT replay_hash, answer FROM runs WHERE id = $1", {f.runId});
      out.replayHash = r.rows.at(0).text(0);
      out.answer = r.rows.at(0).null(1) ? "" : r.rows.at(0).text(1);
      return;
    }
    std::vector<bool> best;
    for (const std::string& board : f.boards) {
      const auto old = c.run("SELECT score FROM board_entries WHERE board = $1 AND player_id = $2",
                             {board, f.playerId});
      // An equal score does not replace the entry: with 500 stored, another 500 gives false and
      // the earlier time keeps its place among the ties. `best` gets one flag for each board, in
      // the order of f.boards.
      if (!old.rows.empty() && old.rows[0].integer(0) >= f.score) {
        best.push_back(false);
        continue;
      }
      if (old.rows.empty()) {
        c.run("INSERT INTO board_entries (board, player_id, score, achieved_ms, run_id) VALUES ($1, $2, $3, $4, $5)",
              {board, f.playerId, f.score, f.finishedMs, f.runId});
      } else {
        c.run("UPDATE board_entries SET score = $3, achieved_ms = $4, run_id = $5 WHERE board = $1 AND player_id = $2",
              {board, f.playerId, f.score, f.finishedMs, f.runId});
        // The player moves from one count to another: going from 300 to 500 takes one from the row
        // for 300 here and adds one to the row for 500 below, so the board's total stays the same.
        // A row may fall to 0 and remain, which adds nothing to the sums.
        c.run("UPDATE board_counts SET players = players - 1 WHERE board = $1 AND score = $2",
              {board, old.rows[0].integer(0)});
      }
      c.run(
          "INSERT INTO board_counts (board, score, players) VALUES ($1, $2, 1)"
          " ON CONFLICT (board, score) DO UPDATE SET players = board_counts.players + 1",
          {board, f.score});
      best.push_back(true);
    }
    out.first = true;
    out.replayHash = f.replayHash;
    // The answer needs the flags, so it is made here and saved with the run for any repeat to
    // receive. If it throws, the whole finish is undone. It runs inside the write, so it must be
    // quick and must not write through this Store: on SQLite that would block the writer thread on
    // itself.
    out.answer = answer(best);
    c.run("UPDATE runs SET answer = $2 WHERE id = $1", {f.runId, out.answer});
  });
  return out;
}

// --- boards -------------------------------------------------------------------------------

namespace {

// An entry's columns, then its achievement time (the order's tie-break).
constexpr const char* kEntryColumns =
    "SELECT e.player_id, p.name, e.score, e.run_id, e.achieved_ms FROM board_entries e JOIN players p ON p.id = e.player_id ";

// An entry together with the time that ahead() needs to order equal scores.
struct Placed {
  BoardEntry entry;
  std::int64_t achieved = 0;
};

// Reads columns by position, so a query passed here must begin with the five of kEntryColumns in
// that order; top() adds a sixth, which is ignored here. The rank stays 0 until the caller sets
// it.
std::vector<Placed> entries(const SqlResult& r) {
  std::vector<Placed> out;
  for (const SqlRow& row : r.rows)
    out.push_back({{0, row.integer(0), row.text(1), row.integer(2), row.integer(3)}, row.integer(4)});
  return out;
}

// Board order: the higher score, then who reached it first, then the lower id.
bool ahead(const Placed& a, const Placed& b) {
  // Must agree with the ORDER BY in top() and with the tie tests in around(), or ranks and
  // positions would differ. A player has one entry on a board, so the id settles every tie.
  if (a.entry.score != b.entry.score) return a.entry.score > b.entry.score;
  if (a.achieved != b.achieved) return a.achieved < b.achieved;
  return a.entry.playerId < b.entry.playerId;
}

}  // namespace

BoardPage Store::top(const std::string& board, int limit) {
  BoardPage page;
  db_->read([&](SqlConnection& c) {
    // One statement: the entries and, on each row, the board's size (none on an empty board).
    const auto r = c.run(
        "SELECT e.player_id, p.name, e.score, e.run_id, e.achieved_ms,"
        " (SELECT COALESCE(SUM(n.players), 0) FROM board_counts n WHERE n.board = $1)"
        " FROM board_entries e JOIN players p ON p.id = e.player_id"
        " WHERE e.board = $1 ORDER BY e.score DESC, e.achieved_ms, e.player_id LIMIT $2",
        {board, std::int64_t{limit}});
    if (!r.rows.empty()) page.players = r.rows[0].integer(5);
    for (Placed& p : entries(r)) {
      // The query starts at the head of the board, so position gives rank: the first row is 1, and
      // equal scores still get different ranks.
      p.entry.rank = static_cast<std::int64_t>(page.entries.size()) + 1;
      page.entries.push_back(std::move(p.entry));
    }
  });
  return page;
}

std::optional<BoardPage> Store::around(const std::string& board, std::int64_t playerId) {
  std::optional<BoardPage> out;
  // Must not exceed the LIMIT 5 in the query below. With 6, a player behind six ties would have
  // five of them fetched, and the next row kept would be a higher score with a wrong rank.
  constexpr std::size_t kSide = 5;
  db_->read([&](SqlConnection& c) {
    // The player's entry and rank in one statement: every higher score (from the per-score
    // counts), then the equal scores ahead; and the board's size.
    const auto me = c.run(
        "SELECT e.score, e.achieved_ms,"
        " (SELECT COALESCE(SUM(n.players), 0) FROM board_counts n WHERE n.board = $1 AND n.score > e.score),"
        " (SELECT COUNT(*) FROM board_entries t WHERE t.board = $1 AND t.score = e.score"
        "  AND (t.achieved_ms, t.player_id) < (e.achieved_ms, e.player_id)),"
        " (SELECT COALESCE(SUM(n.players), 0) FROM board_counts n WHERE n.board = $1)"
        " FROM board_entries e WHERE e.board = $1 AND e.player_id = $2",
        {board, playerId});
    // A player with no entry on this board has no surroundings: the result is nullopt, not an
    // empty page.
    if (me.rows.empty()) return;
    const SqlRow& counts = me.rows[0];
    const std::int64_t score = counts.integer(0), at = counts.integer(1);
    // With 7 players on higher scores and 2 who reached the same score earlier, the rank is 7 + 2
    // + 1 = 10.
    const std::int64_t rank = counts.integer(2) + counts.integer(3) + 1;
    // The neighbours in one round trip: five from each side of the ties and beyond, and the
    // player; the nearest five on each side are kept.
    const std::string e = kEntryColumns;
    // At most 21 rows: four groups of five and the player. Each group is ordered outwards from the
    // player, so its LIMIT keeps the nearest. Ties alone may not fill a side: with 2 tied ahead,
    // the other 3 places come from the higher scores.
    auto near = entries(c.run(
        "SELECT * FROM (" + e +
            "WHERE e.board = $1 AND e.score = $2 AND (e.achieved_ms, e.player_id) < ($3, $4)"
            " ORDER BY e.achieved_ms DESC, e.player_id DESC LIMIT 5) AS tied_ahead"
            " UNION ALL SELECT * FROM (" +
            e +
            "WHERE e.board = $1 AND e.score > $2 ORDER BY e.score, e.achieved_ms DESC, e.player_id DESC LIMIT 5) AS beyond_ahead"
            " UNION ALL SELECT * FROM (" +
            e +
            "WHERE e.board = $1 AND e.score = $2 AND (e.achieved_ms, e.player_id) > ($3, $4)"
            " ORDER BY e.achieved_ms, e.player_id LIMIT 5) AS tied_behind"
            " UNION ALL SELECT * FROM (" +
            e +
            "WHERE e.board = $1 AND e.score < $2 ORDER BY e.score DESC, e.achieved_ms, e.player_id LIMIT 5) AS beyond_behind"
            " UNION ALL SELECT * FROM (" +
            e + "WHERE e.board = $1 AND e.player_id = $4) AS self",
        {board, score, at, playerId}));
    // UNION ALL promises no order, so the rows are put in board order before positions are
    // counted.
    std::sort(near.begin(), near.end(), ahead);
    const auto self = std::find_if(near.begin(), near.end(),
                                   [&](const Placed& p) { return p.entry.playerId == playerId; });
    if (self == near.end()) return;
    const std::size_t at0 = static_cast<std::size_t>(self - near.begin());
    // The comparison keeps the unsigned subtraction from wrapping when fewer than five rows are
    // ahead: at0 = 3 gives first = 0.
    const std::size_t first = at0 > kSide ? at0 - kSide : 0, last = std::min(near.size(), at0 + kSide + 1);
    BoardPage page;
    page.players = counts.integer(4);
    for (std::size_t i = first; i < last; ++i) {
      // Ranks count from the player's own. With rank 10 at position 7, the row at position 2 gets
      // 10 - 7 + 2 = 5. This holds only within five places of the player, since rows farther out
      // may have gaps between them.
      near[i].entry.rank = rank - static_cast<std::int64_t>(at0) + static_cast<std::int64_t>(i);
      page.entries.push_back(std::move(near[i].entry));
    }
    out = std::move(page);
  });
  return out;
}

}  // namespace tamrix::server

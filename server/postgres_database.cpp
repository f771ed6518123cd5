// PostgreSQL behind the SQL seam, through libpq: a pool of connections, each statement
// prepared once per connection and run with text parameters. The server's own commits
// share the database's group commit; several server processes can share one database.
#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>
#include <unordered_map>

#include "server/sql.h"

namespace tamrix::server {
namespace {

// One libpq connection and the statements prepared on it. It has no lock of its own: a
// PgDatabase::Lease gives it to one thread at a time.
class PgConnection final : public SqlConnection {
 public:
  explicit PgConnection(PGconn* conn) : conn_(conn) {}
  // PQfinish is due even for a connection that failed to open, which is why openPostgres() wraps
  // the handle before it looks at the status.
  ~PgConnection() override { PQfinish(conn_); }

  bool healthy() const { return PQstatus(conn_) == CONNECTION_OK; }
  // After a lost connection: connect again; the prepared statements went with the old one.
  void reset() {
    PQreset(conn_);
    statements_.clear();
  }

  void exec(const char* sql) {
    PGresult* res = PQexec(conn_, sql);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK || PQresultStatus(res) == PGRES_TUPLES_OK;
    // The message belongs to the result, so it is copied before PQclear frees it.
    const std::string what = ok ? "" : PQresultErrorMessage(res);
    PQclear(res);
    if (!ok) throw SqlError(what);
  }

  void execute(const std::string& sql) override { exec(sql.c_str()); }

  SqlResult run(const std::string& sql, const std::vector<SqlValue>& params) override {
    // The name is a reference into statements_, which stays valid because nothing is added to the
    // map before the statement has run.
    const std::string& name = prepared(sql, static_cast<int>(params.size()));
    // `values` points into these strings, so the vector gets its full size at once: growing it
    // later could move them and leave the pointers dangling.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    std::vector<int> lengths(params.size(), 0);
    // A parameter that is neither an integer nor a string skips the rest of the loop, and its null
    // pointer is how libpq is told SQL NULL.
    for (std::size_t i = 0; i < params.size(); ++i) {
      if (const auto* n = std::get_if<std::int64_t>(&params[i]))
        texts[i] = std::to_string(*n);
      else if (const auto* t = std::get_if<std::string>(&params[i]))
        texts[i] = *t;
      else
        continue;
      values[i] = texts[i].c_str();
      lengths[i] = static_cast<int>(texts[i].size());
    }
    // Without a format array the parameters go as text, and the final 0 asks for text back, so a
    // number in a result also arrives as a string of digits.
    PGresult* res = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(), lengths.data(),
                                   nullptr, 0);
    const auto status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      // The state may be null, as when the connection is lost. SQLSTATE 23505 is a unique
      // violation, flagged so that callers can tell a duplicate from other failures. It points
      // into the result and is compared before the clear.
      const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
      const bool unique = state && std::string_view(state) == "23505";
      const std::string what = PQresultErrorMessage(res);
      PQclear(res);
      throw SqlError(what, unique);
    }
    SqlResult out;
    const int rows = PQntuples(res), columns = PQnfields(res);
    out.rows.resize(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      auto& cells = out.rows[static_cast<std::size_t>(r)].cells;
      cells.reserve(static_cast<std::size_t>(columns));
      for (int k = 0; k < columns; ++k) {
        // PQgetvalue gives an empty string for NULL too, so NULL has to be asked for separately to
        // keep the two apart.
        if (PQgetisnull(res, r, k))
          cells.emplace_back();
        else
          cells.emplace_back(std::string(PQgetvalue(res, r, k), static_cast<std::size_t>(PQgetlength(res, r, k))));
      }
    }
    // The count comes as text, "3" for three rows, and is empty for commands that have none, which
    // std::stoll would throw on.
    const char* tuples = PQcmdTuples(res);
    out.affected = tuples && *tuples ? std::stoll(tuples) : 0;
    PQclear(res);
    return out;
  }

 private:
  // Statements are found by their full SQL text and named s0, s1 and so on. Each new text stays
  // prepared for the life of the connection, so values belong in parameters, not in the SQL. A
  // failed prepare adds nothing to the map, and its name is used again.
  const std::string& prepared(const std::string& sql, int count) {
    if (const auto it = statements_.find(sql); it != statements_.end()) return it->second;
    std::string name(1, 's');  // (not "s" + ...: GCC 12 warns falsely about that at -O2)
    name += std::to_string(statements_.size());
    PGresult* res = PQprepare(conn_, name.c_str(), sql.c_str(), count, nullptr);
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    const std::string what = ok ? "" : PQresultErrorMessage(res);
    PQclear(res);
    if (!ok) throw SqlError(what + " in: " + sql);
    return statements_.emplace(sql, std::move(name)).first->second;
  }

  PGconn* conn_;
  std::unordered_map<std::string, std::string> statements_;
};

// all_ owns the connections; idle_ holds plain pointers to those not leased, guarded by mutex_.
class PgDatabase final : public Database {
 public:
  explicit PgDatabase(std::vector<std::unique_ptr<PgConnection>> pool) : all_(std::move(pool)) {
    for (auto& c : all_) idle_.push_back(c.get());
  }

  const char* kind() const override { return "postgresql"; }
  // PostgreSQL releases this lock when the transaction ends, so it protects only what runs in the
  // same write(). The number must be the same in every server process that shares the database.
  std::string schemaLock() const override { return "SELECT pg_advisory_xact_lock(7261147)"; }

  // No transaction is opened, so each statement in `fn` sees the data as of its own start.
  void read(const std::function<void(SqlConnection&)>& fn) override {
    Lease lease(*this);
    fn(*lease.c);
  }

  void write(const std::function<void(SqlConnection&)>& fn) override {
    // `fn` should use just the connection it is given: a nested read() or write() would lease a
    // second one, and in a pool of one would wait forever.
    Lease lease(*this);
    lease.c->exec("BEGIN");
    try {
      fn(*lease.c);
    } catch (...) {
      // A failing ROLLBACK is swallowed so that the caller sees the first error, with its unique
      // flag. If the connection is gone, the server drops the transaction by itself.
      try {
        lease.c->exec("ROLLBACK");
      } catch (...) {
      }
      throw;
    }
    // `fn` must let an SqlError out: after a failed statement PostgreSQL answers COMMIT with a
    // rollback and reports no error.
    lease.c->exec("COMMIT");
  }

 private:
  struct Lease {
    PgDatabase& db;
    PgConnection* c = nullptr;
    explicit Lease(PgDatabase& d) : db(d) {
      std::unique_lock lock(db.mutex_);
      db.free_.wait(lock, [&] { return !db.idle_.empty(); });
      // The connection returned last is taken first, so under light load a few connections with
      // their statements already prepared do the work.
      c = db.idle_.back();
      db.idle_.pop_back();
      // Reconnecting can take long, so the lock is released first and other threads can go on
      // leasing. The health test reads libpq's last known state and sends nothing: a connection
      // lost while idle shows up as a failed statement, and a later lease resets it.
      lock.unlock();
      if (!c->healthy()) c->reset();
    }
    ~Lease() {
      {
        std::lock_guard lock(db.mutex_);
        db.idle_.push_back(c);
      }
      db.free_.notify_one();
    }
  };

  std::vector<std::unique_ptr<PgConnection>> all_;
  std::mutex mutex_;
  std::condition_variable free_;
  std::vector<PgConnection*> idle_;
};

}  // namespace

// Opens the whole pool up front, at least one connection. A single failure returns null with
// `error` set, and the connections made so far close with the vector.
std::unique_ptr<Database> openPostgres(const std::string& url, int connections, std::string& error) {
  std::vector<std::unique_ptr<PgConnection>> pool;
  for (int i = 0; i < std::max(1, connections); ++i) {
    PGconn* conn = PQconnectdb(url.c_str());
    auto c = std::make_unique<PgConnection>(conn);
    if (PQstatus(conn) != CONNECTION_OK) {
      error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(conn);
      while (!error.empty() && error.back() == '\n') error.pop_back();
      return nullptr;
    }
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);  // "already exists" notices
    pool.push_back(std::move(c));
  }
  return std::make_unique<PgDatabase>(std::move(pool));
}

}  // namespace tamrix::server

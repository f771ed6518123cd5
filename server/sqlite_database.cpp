// SQLite behind the SQL seam: one file in WAL mode, a pool of reader connections and one
// writer thread. Writes that arrive together share one transaction and one fsync (group
// commit), each in a savepoint of its own, so a failed write takes back only itself. The
// WAL is copied back into the file by a thread of its own, off the writer's path.
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "server/sql.h"

namespace tamrix::server {
namespace {

// One connection with its cache of prepared statements. NOMUTEX means SQLite does no locking for
// it, so two threads must not use it at once: readers are lent to one caller at a time, and the
// writer and the checkpointer each belong to one thread.
class SqliteConnection final : public SqlConnection {
 public:
  static std::unique_ptr<SqliteConnection> open(const std::string& file, std::string& error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    // Owned before rc is checked, since a failed open usually still yields a handle that must be
    // closed.
    auto c = std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
    if (rc != SQLITE_OK) {
      error = "cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
      return nullptr;
    }
    // run() needs the extended codes to tell a unique clash from other broken constraints.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 10000);
    try {
      // WAL lets readers go on while one writer commits; FULL makes every commit durable.
      c->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; PRAGMA cache_size=-1024;");
    } catch (const SqlError& e) {
      error = "cannot set up " + file + ": " + e.what();
      return nullptr;
    }
    return c;
  }

  ~SqliteConnection() override {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }

  void exec(const char* script) {
    char* message = nullptr;
    if (sqlite3_exec(db_, script, nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string what = message ? message : sqlite3_errmsg(db_);
      sqlite3_free(message);
      throw SqlError(what);
    }
  }

  void execute(const std::string& sql) override { exec(sql.c_str()); }

  SqlResult run(const std::string& sql, const std::vector<SqlValue>& params) override {
    sqlite3_stmt* stmt = prepared(sql);
    sqlite3_reset(stmt);
    // A reset keeps the old bindings. Clearing them makes a parameter that is not passed read as
    // NULL, not as the last call's value.
    sqlite3_clear_bindings(stmt);
    for (std::size_t i = 0; i < params.size(); ++i) {
      std::string name(1, '$');  // (not "$" + ...: GCC 12 warns falsely about that at -O2)
      name += std::to_string(i + 1);
      // To SQLite $1 is a name, numbered by first appearance. In "SET name = $2, seen_ms = $3
      // WHERE id = $1" the index of $2 is 1, so binding by position would mix up the values.
      const int at = sqlite3_bind_parameter_index(stmt, name.c_str());
      if (at == 0) throw SqlError("no parameter " + name + " in: " + sql);
      int rc = SQLITE_OK;
      if (const auto* n = std::get_if<std::int64_t>(&params[i]))
        rc = sqlite3_bind_int64(stmt, at, *n);
      else if (const auto* t = std::get_if<std::string>(&params[i]))
        rc = sqlite3_bind_text(stmt, at, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
      else
        rc = sqlite3_bind_null(stmt, at);
      if (rc != SQLITE_OK) throw SqlError(sqlite3_errmsg(db_));
    }
    SqlResult out;
    const int columns = sqlite3_column_count(stmt);
    for (;;) {
      const int rc = sqlite3_step(stmt);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        const bool unique = rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY;
        const std::string what = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        throw SqlError(what, unique);
      }
      SqlRow row;
      row.cells.reserve(static_cast<std::size_t>(columns));
      for (int k = 0; k < columns; ++k) {
        if (sqlite3_column_type(stmt, k) == SQLITE_NULL) {
          row.cells.emplace_back();
        } else {
          // The text is asked for before its size, because the call may convert the cell (an
          // integer becomes decimal digits) and the size must be that of the converted text.
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, k));
          row.cells.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, k))));
        }
      }
      out.rows.push_back(std::move(row));
    }
    // SQLite leaves this count alone on a SELECT, so it has meaning only after an INSERT, UPDATE
    // or DELETE.
    out.affected = sqlite3_changes64(db_);
    sqlite3_reset(stmt);
    return out;
  }

 private:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}

  // Cached by the full SQL text until the connection closes. Values belong in parameters: spliced
  // into the text, each would add another statement to the cache.
  sqlite3_stmt* prepared(const std::string& sql) {
    if (const auto it = statements_.find(sql); it != statements_.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK)
      throw SqlError(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    statements_.emplace(sql, stmt);
    return stmt;
  }

  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

// Callers of read() borrow a connection and run on their own thread; callers of write() queue a
// job and sleep until the writer thread has settled its batch. poolMutex_ guards idle_; mutex_
// guards queue_, stopping_ and each job's done flag.
class SqliteDatabase final : public Database {
 public:
  SqliteDatabase(std::unique_ptr<SqliteConnection> writer, std::unique_ptr<SqliteConnection> checkpointer,
                 std::vector<std::unique_ptr<SqliteConnection>> readers)
      : writer_(std::move(writer)), checkpointer_(std::move(checkpointer)), all_(std::move(readers)) {
    for (auto& r : all_) idle_.push_back(r.get());
    // Set before the threads start, while no one else uses the writer; without it some commits
    // would stop to copy the WAL themselves.
    writer_->exec("PRAGMA wal_autocheckpoint=0");
    thread_ = std::thread([this] { writeLoop(); });
    checkpoints_ = std::thread([this] { checkpointLoop(); });
  }

  ~SqliteDatabase() override {
    {
      std::lock_guard lock(mutex_);
      // Set under the mutex, so a thread between testing the flag and going to sleep cannot miss
      // the wake-up. Jobs still queued are run before the writer leaves.
      stopping_ = true;
    }
    wake_.notify_all();
    stop_.notify_all();
    thread_.join();
    checkpoints_.join();
  }

  const char* kind() const override { return "sqlite"; }
  // Empty, because BEGIN IMMEDIATE in commit() already holds the file's single write lock against
  // other processes.
  std::string schemaLock() const override { return {}; }

  void read(const std::function<void(SqlConnection&)>& fn) override {
    SqliteConnection* c = nullptr;
    {
      std::unique_lock lock(poolMutex_);
      poolFree_.wait(lock, [&] { return !idle_.empty(); });
      c = idle_.back();
      idle_.pop_back();
    }
    // Returns the connection on every way out, exceptions included. `fn` must not call read()
    // itself: with a pool of one it would wait for the connection its caller holds.
    struct GiveBack {
      SqliteDatabase* self;
      SqliteConnection* c;
      ~GiveBack() {
        {
          std::lock_guard lock(self->poolMutex_);
          self->idle_.push_back(c);
        }
        self->poolFree_.notify_one();
      }
    } giveBack{this, c};
    c->exec("BEGIN");
    try {
      fn(*c);
    } catch (...) {
      c->exec("ROLLBACK");
      throw;
    }
    c->exec("COMMIT");
  }

  void write(const std::function<void(SqlConnection&)>& fn) override {
    // The job and `fn` stay on the caller's stack; the queue may point at them because the caller
    // does not return before done is set. `fn` runs on the writer thread, so a write() inside it
    // would wait for itself.
    Job job;
    job.fn = &fn;
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(&job);
    }
    wake_.notify_one();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return job.done; });
    if (job.failure) std::rethrow_exception(job.failure);
  }

 private:
  struct Job {
    const std::function<void(SqlConnection&)>* fn = nullptr;
    bool done = false;
    std::exception_ptr failure;
  };

  void writeLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;
      std::deque<Job*> batch;
      batch.swap(queue_);
      // Unlocked during the commit so that callers can go on queueing: three writes that arrive
      // meanwhile form the next batch and share one COMMIT.
      lock.unlock();
      commit(batch);
      lock.lock();
      for (Job* j : batch) j->done = true;
      done_.notify_all();
    }
  }

  // A passive checkpoint twice a second: it waits for no one and no one waits for it.
  void checkpointLoop() {
    std::unique_lock lock(mutex_);
    while (!stop_.wait_for(lock, std::chrono::milliseconds(500), [&] { return stopping_; })) {
      lock.unlock();
      try {
        checkpointer_->exec("PRAGMA wal_checkpoint(PASSIVE)");
      } catch (const SqlError&) {
        // Busy now: the next round copies what this one could not.
      }
      lock.lock();
    }
  }

  void commit(std::deque<Job*>& batch) {
    try {
      // Takes the write lock at once, so no job finds it taken halfway through. If that fails,
      // nothing has run and the whole batch gets the error.
      writer_->exec("BEGIN IMMEDIATE");
    } catch (...) {
      for (Job* j : batch) j->failure = std::current_exception();
      return;
    }
    for (Job* j : batch) {
      try {
        writer_->exec("SAVEPOINT job");
        try {
          (*j->fn)(*writer_);
        } catch (...) {
          j->failure = std::current_exception();
          // ROLLBACK TO undoes the job's statements but leaves the savepoint open, so the RELEASE
          // below is needed after a failure too.
          writer_->exec("ROLLBACK TO job");
        }
        writer_->exec("RELEASE job");
      } catch (...) {
        j->failure = std::current_exception();
      }
    }
    try {
      writer_->exec("COMMIT");
    } catch (...) {
      const auto failure = std::current_exception();
      try {
        writer_->exec("ROLLBACK");
      } catch (...) {
      }
      // A failed COMMIT loses the whole batch, even jobs that ran well. Jobs that had failed
      // before keep their own error.
      for (Job* j : batch)
        if (!j->failure) j->failure = failure;
    }
  }

  std::unique_ptr<SqliteConnection> writer_, checkpointer_;
  std::vector<std::unique_ptr<SqliteConnection>> all_;

  std::mutex poolMutex_;
  std::condition_variable poolFree_;
  std::vector<SqliteConnection*> idle_;

  std::mutex mutex_;
  std::condition_variable wake_, done_, stop_;
  std::deque<Job*> queue_;
  bool stopping_ = false;
  std::thread thread_, checkpoints_;
};

}  // namespace

std::unique_ptr<Database> openSqlite(const std::string& file, int readers, std::string& error) {
  auto writer = SqliteConnection::open(file, error);
  if (!writer) return nullptr;
  auto checkpointer = SqliteConnection::open(file, error);
  if (!checkpointer) return nullptr;
  std::vector<std::unique_ptr<SqliteConnection>> pool;
  // At least one reader, even for zero or less: read() would wait forever on an empty pool.
  for (int i = 0; i < std::max(1, readers); ++i) {
    auto r = SqliteConnection::open(file, error);
    if (!r) return nullptr;
    pool.push_back(std::move(r));
  }
  return std::make_unique<SqliteDatabase>(std::move(writer), std::move(checkpointer), std::move(pool));
}

}  // namespace tamrix::server

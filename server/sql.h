#pragma once
// The narrow SQL seam both databases stand behind: statements with numbered parameters
// ($1, $2, ... in order of first use, which SQLite and PostgreSQL both read), prepared once per
// connection and always bound, never spliced; rows as text. A Database hands out connections
// for reads and runs writes as transactions that are committed before write() returns.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tamrix::server {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

struct SqlRow {
  std::vector<std::optional<std::string>> cells;
  bool null(std::size_t i) const { return !cells.at(i); }
  const std::string& text(std::size_t i) const;
  std::int64_t integer(std::size_t i) const;
};

struct SqlResult {
  std::vector<SqlRow> rows;
  std::int64_t affected = 0;  // rows an INSERT, UPDATE or DELETE changed
};

class SqlError : public std::runtime_error {
 public:
  SqlError(const std::string& what, bool uniqueViolation = false)
      : std::runtime_error(what), uniqueViolation_(uniqueViolation) {}
  bool uniqueViolation() const { return uniqueViolation_; }

 private:
  bool uniqueViolation_;
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual SqlResult run(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
  // A statement of fixed text with no parameters that cannot be prepared (the schema's).
  virtual void execute(const std::string& sql) = 0;
};

class Database {
 public:
  virtual ~Database() = default;
  virtual const char* kind() const = 0;  // "sqlite" or "postgresql"
  // Runs `fn` on a connection of the pool, in one read transaction.
  virtual void read(const std::function<void(SqlConnection&)>& fn) = 0;
  // Runs `fn` in a write transaction and returns once it is committed. An exception from
  // `fn` rolls back its statements and comes out of write().
  virtual void write(const std::function<void(SqlConnection&)>& fn) = 0;
  // A statement that, inside a write, keeps other processes out of the migrations (empty
  // where the write itself does).
  virtual std::string schemaLock() const = 0;
};

// `file` is created on first use. Reads run on up to `readers` connections at once.
std::unique_ptr<Database> openSqlite(const std::string& file, int readers, std::string& error);
// `url` is a libpq connection string (postgresql://...); up to `connections` at once.
std::unique_ptr<Database> openPostgres(const std::string& url, int connections, std::string& error);

}  // namespace tamrix::server

/*
 * Reads cells strictly: a NULL, or text that is not wholly one 64-bit decimal integer, such as
 * "12a", throws SqlError and never yields a default.
 */
#include "server/sql.h"

#include <charconv>

namespace tamrix::server {

const std::string& SqlRow::text(std::size_t i) const {
  const auto& c = cells.at(i);
  if (!c) throw SqlError("unexpected NULL in column " + std::to_string(i));
  return *c;
}

std::int64_t SqlRow::integer(std::size_t i) const {
  const std::string& t = text(i);
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || end != t.data() + t.size()) throw SqlError("not an integer in column " + std::to_string(i));
  return v;
}

}  // namespace tamrix::server

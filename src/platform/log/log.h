#pragma once
// Diagnostic log: one plain line to stderr and to an in-memory ring that tests read. Lines
// of play that come several times per move are debug lines: in the ring always, on stderr
// only in verbose mode, so they do not bury errors, warnings and results.
#include <string>
#include <string_view>
#include <vector>

namespace tamrix {

void logLine(std::string_view text);
// A debug line: the ring always, stderr only when verbose.
void logDebug(std::string_view text);
void setLogVerbose(bool enabled);
// A line for the ring only: per-frame traces that would flood stderr.
void logTrace(std::string_view text);

// The most recent lines, oldest first (the ring keeps the last 4096).
std::vector<std::string> logLines();
void clearLog();
// Quiet mode keeps lines in the ring but not on stderr (benchmarks, bots).
void setLogToStderr(bool enabled);

}  // namespace tamrix

#pragma once
// Authored-data errors stop the game at creation, in every build, with what to fix.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tamrix {

[[noreturn]] inline void authoringError(const std::string& whatToFix) {
  std::fprintf(stderr, "tamrix: authoring error: %s\n", whatToFix.c_str());
  std::abort();
}

inline void authoringCheck(bool ok, const std::string& whatToFix) {
  if (!ok) authoringError(whatToFix);
}

}  // namespace tamrix

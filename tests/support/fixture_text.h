#pragma once
// The text of a file under tests/fixtures/, "" when it is missing.
#include <fstream>
#include <sstream>
#include <string>

namespace tamrix::test {

inline std::string fixtureText(const std::string& relative) {
  std::ifstream in(std::string(TAMRIX_TEST_FIXTURES) + "/" + relative, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tamrix::test

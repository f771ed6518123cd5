/*
 * Validates UTF-8 and cuts it at letter boundaries without copying: the cutting functions return
 * views into the caller's text. The validator checks every byte against its sequence, while
 * counting and cutting only tell continuation bytes from the rest, so they are exact on
 * well-formed text alone.
 */
#include "platform/core/utf8.h"

namespace tamrix {

bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      // E0 9F BF would spell U+07FF, which fits in two bytes.
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (n - i < len) return false;
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if (c1 < lo || c1 > hi) return false;
    for (std::size_t k = 2; k < len; ++k) {
      const auto ck = static_cast<unsigned char>(s[i + k]);
      if (ck < 0x80 || ck > 0xBF) return false;
    }
    i += len;
  }
  return true;
}

}  // namespace tamrix

namespace tamrix {
namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8Letters(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += !continuation(c);
  return n;
}

std::string_view utf8Prefix(std::string_view s, std::size_t letters) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < s.size(); ++i) {
    // `seen` grows at lead bytes only, so the cut falls just before a letter: one letter of "éa"
    // stops at i = 2.
    if (!continuation(s[i]) && seen++ == letters) break;
  }
  return s.substr(0, i);
}

std::string_view utf8DropLast(std::string_view s) {
  std::size_t i = s.size();
  while (i > 0 && continuation(s[i - 1])) --i;
  // Here i is just past the lead byte, which goes too.
  return s.substr(0, i > 0 ? i - 1 : 0);
}

}  // namespace tamrix

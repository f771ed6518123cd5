/*
 * Builds the ordered list of pieces that the deal draws from, with a hash that identifies it. A
 * folder is turned into sorted names and parsed data, those into templates with shapes, and the
 * constructor taking templates cuts the list and hashes what is left. Offers refer to pieces by
 * index into this list, so its order counts as much as its content.
 */
#include "rules/piece_set.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

namespace tamrix {

namespace {
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

void mix(std::uint64_t& h, std::string_view text) {
  // The cast keeps bytes above 0x7f from being sign-extended where char is signed, which would
  // change the hash between platforms.
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * kFnvPrime;
}
}  // namespace

PieceSet::PieceSet(std::vector<PieceTemplate> listed) : templates_(std::move(listed)) {
  // Cut before hashing, so templates past the limit have no effect on the hash.
  if (templates_.size() > kOffered) templates_.resize(kOffered);
  std::uint64_t h = kFnvOffset;
  for (const PieceTemplate& t : templates_) {
    // A piece "I" of weight 5 with offsets (0,0) and (0,1) is hashed as "I:5:0,0;0,1;" and a
    // newline. The color is left out, so recoloring a piece keeps old replays valid.
    std::string canon = t.name + ":" + std::to_string(t.weight) + ":";
    for (const CellOffset o : t.shape.offsets()) canon += std::to_string(o.row) + "," + std::to_string(o.column) + ";";
    mix(h, canon + "\n");
  }
  hash_ = h;
}

namespace {
std::vector<PieceTemplate> templatesOf(const std::vector<std::pair<std::string, TetrimoTemplateData>>& listed) {
  std::vector<PieceTemplate> out;
  out.reserve(listed.size());
  for (const auto& [name, data] : listed) out.push_back({name, data.weight, data.color, shapeOfSquares(data.squares)});
  return out;
}
}  // namespace

PieceSet::PieceSet(const std::vector<std::pair<std::string, TetrimoTemplateData>>& listed)
    : PieceSet(templatesOf(listed)) {}

PieceSet PieceSet::fromFolder(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<std::string> names;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    // The size test skips a file called just ".json", which would leave an empty name.
    if (file.size() > 5 && file.ends_with(".json") && it->is_regular_file(ec))
      names.push_back(file.substr(0, file.size() - 5));
  }
  if (ec) {
    error = "cannot read the piece templates in " + folder + ": " + ec.message();
    return {};
  }
  // Directory order is unspecified; sorting gives the same indexes and hash on every machine.
  std::sort(names.begin(), names.end());
  if (names.size() > kOffered) names.resize(kOffered);
  std::vector<std::pair<std::string, TetrimoTemplateData>> listed;
  for (const std::string& name : names) {
    // One byte over the bound is read, so the parser refuses an oversized file.
    std::string text(TetrimoTemplateData::kMaxFileBytes + 1, '\0');
    std::FILE* in = std::fopen((folder + "/" + name + ".json").c_str(), "rb");
    // A file that cannot be opened becomes empty text, which the parser refuses.
    text.resize(in ? std::fread(text.data(), 1, text.size(), in) : 0);
    if (in) std::fclose(in);
    const TetrimoTemplateParse parsed = parseTetrimoTemplate(text);
    if (!parsed.ok) {
      error = "piece template " + folder + "/" + name + ".json: " + parsed.error;
      return {};
    }
    listed.emplace_back(name, parsed.data);
  }
  if (listed.size() < kOffered) {
    error = folder + " holds " + std::to_string(listed.size()) + " piece templates; the deal needs " +
            std::to_string(kOffered);
    return {};
  }
  return PieceSet(listed);
}

int PieceSet::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < templates_.size(); ++i)
    if (templates_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<int> PieceSet::weights() const {
  std::vector<int> w;
  w.reserve(templates_.size());
  for (const auto& t : templates_) w.push_back(t.weight);
  return w;
}

std::string PieceSet::hashText() const {
  // Sixteen digits and the terminating null; zero padding keeps the fixed length that decodeReplay
  // demands.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
  return text;
}

}  // namespace tamrix

#pragma once
// PieceSet: the piece templates the deal offers, in listing order (file names in byte
// order), with their weights and shapes. Its hash names the set in a replay, so a replay is
// checked only against the very set it was played with.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/board_model.h"
#include "rules/tetrimo_template_data.h"

namespace tamrix {

struct PieceTemplate {
  std::string name;
  int weight = 0;
  std::string color;
  Shape shape;
};

class PieceSet {
 public:
  // The deal offers the first kOffered templates of the listing.
  static constexpr std::size_t kOffered = 29;

  PieceSet() = default;
  // Templates in listing order; only the first kOffered are kept.
  explicit PieceSet(std::vector<PieceTemplate> listed);
  // Named, checked template files in listing order.
  explicit PieceSet(const std::vector<std::pair<std::string, TetrimoTemplateData>>& listed);
  // Reads every "<name>.json" of a folder (assets/Tetrimos) in byte order of the names.
  // Empty with `error` set when the folder cannot be read, a file does not parse or fewer
  // than kOffered templates are there.
  static PieceSet fromFolder(const std::string& folder, std::string& error);

  const std::vector<PieceTemplate>& templates() const { return templates_; }
  std::size_t size() const { return templates_.size(); }
  bool empty() const { return templates_.empty(); }
  const PieceTemplate& operator[](std::size_t i) const { return templates_[i]; }
  // The index of the template named `name`, or -1.
  int indexOf(std::string_view name) const;
  std::vector<int> weights() const;
  // FNV-1a 64 of every template's name, weight and shape offsets, in order.
  std::uint64_t hash() const { return hash_; }
  std::string hashText() const;  // 16 lower-case hex digits

 private:
  std::vector<PieceTemplate> templates_;
  std::uint64_t hash_ = 0;
};

}  // namespace tamrix

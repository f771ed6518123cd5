/*
 * Checks a replay file in steps that feed one another: a size-bounded read, a decode, then
 * verification against the piece set passed in. The first step to fail ends the check and supplies
 * the reason. Nothing is printed here; the caller gets an exit code and one line of text.
 */
#include "app/replay_tool.h"

#include "board/template_listing.h"
#include "pieces/piece_set_of.h"
#include "pieces/tetrimo_templates.h"
#include "platform/core/bounded_file.h"
#include "platform/scene_graph/scene_object.h"

namespace tamrix {

std::shared_ptr<const PieceSet> loadGamePieces(std::string& error) {
  auto all = TetrimoTemplates::loadAll();
  // Counted before the set is built, so a shortage is reported with both numbers; exactly kOffered
  // templates pass.
  if (all.size() < PieceSet::kOffered) {
    error = std::string("the assets hold ") + std::to_string(all.size()) + " piece templates in " +
            TemplateListing::kFolder + "; the game deals from " + std::to_string(PieceSet::kOffered);
    return nullptr;
  }
  std::vector<TetrimoTemplate> templates;
  templates.reserve(all.size());
  for (auto& t : all) templates.emplace_back(std::move(t));
  return pieceSetOf(templates);
}

ReplayDecode readReplayFile(const std::string& path) {
  std::string text, reason;
  switch (readBoundedFile(path, Replay::kMaxBytes, text, reason)) {
    case BoundedRead::ok:
      return decodeReplay(text);
    case BoundedRead::missing:
      return {false, "no such file", {}};
    case BoundedRead::tooLarge:
      return {false, "not a replay: " + reason, {}};
    case BoundedRead::unreadable:
      return {false, reason, {}};
  }
  return {false, reason, {}};
}

ReplayCheck checkReplayFile(const std::string& path, const std::shared_ptr<const PieceSet>& pieces) {
  ReplayCheck out;
  const ReplayDecode decoded = readReplayFile(path);
  // Exit code 2 means the file could not be read or decoded, 1 that it decoded but verification
  // refused it.
  if (!decoded.ok) return {2, path + ": " + decoded.error};
  const VerifyResult v = verify(decoded.replay, pieces);
  if (!v.ok) return {1, path + ": " + v.error};
  out.exitCode = 0;
  out.line = "verified score " + std::to_string(v.score) + " lines " + std::to_string(v.lines) + " moves " +
             std::to_string(v.moves);
  // These notes only extend the line: an unfinished or unranked game still exits with 0.
  if (!v.over) out.line += " (the game is not over)";
  if (!v.ranked) out.line += " (picked up from a saved game without its log: never ranked)";
  return out;
}

}  // namespace tamrix

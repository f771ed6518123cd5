#pragma once
// The pieces' spoken names (assets/speech/pieces.json: template name to a few words), for
// the lines a screen reader hears.
#include <string>
#include <vector>

namespace tamrix {

inline constexpr const char* kSpokenNamesFile = "speech/pieces.json";

// The template's spoken name; the template name itself when the file has none.
std::string spokenPieceName(const std::string& templateName);
// "Offer: bar of 3, corner, square" for the templates on offer, in spawn-point order
// (empty names are empty points and are left out).
std::string offerAnnouncement(const std::vector<std::string>& templateNames);

}  // namespace tamrix

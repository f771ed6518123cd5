/*
 * Turns piece template names into the words a screen reader hears, from a JSON file read afresh by
 * each public call. A missing or malformed file becomes an empty object, so lookups then fall back
 * to the template name itself.
 */
#include "pieces/spoken_names.h"

#include <nlohmann/json.hpp>

#include "platform/resources/resources.h"

namespace tamrix {
namespace {

constexpr std::size_t kMaxFileBytes = 64u << 10;

std::string lookUp(const nlohmann::json& names, const std::string& templateName) {
  const auto it = names.find(templateName);
  if (it == names.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return templateName;
  return it->get<std::string>();
}

nlohmann::json readNames() {
  const TextAsset file = Resources::loadText(kSpokenNamesFile, kMaxFileBytes);
  if (!file.isValid()) return nlohmann::json::object();  // logged by the loader
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends as the empty one.
  nlohmann::json j = nlohmann::json::parse(file.text, nullptr, false);
  return j.is_object() ? j : nlohmann::json::object();
}

}  // namespace

std::string spokenPieceName(const std::string& templateName) { return lookUp(readNames(), templateName); }

std::string offerAnnouncement(const std::vector<std::string>& templateNames) {
  const nlohmann::json names = readNames();
  std::string out = "Offer:";
  bool first = true;
  for (const std::string& t : templateNames) {
    if (t.empty()) continue;
    out += first ? " " : ", ";
    out += lookUp(names, t);
    first = false;
  }
  return first ? std::string() : out;
}

}  // namespace tamrix

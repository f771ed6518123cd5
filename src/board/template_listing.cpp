/*
 * Asks the resources for the names and matches one by exact search in a listing the caller passes,
 * so one listing can serve many checks.
 */
#include "board/template_listing.h"

#include <algorithm>

#include "platform/resources/resources.h"

namespace tamrix {

std::vector<std::string> TemplateListing::list() { return Resources::list(kFolder, kExtension); }

bool TemplateListing::isListed(std::string_view name, const std::vector<std::string>& listing) {
  // An empty name is refused even if the listing holds one.
  return !name.empty() && std::find(listing.begin(), listing.end(), name) != listing.end();
}

}  // namespace tamrix

/*
 * Finds the assets folder once and turns relative names into file paths below it. Loading and
 * listing both go through resolve(), which answers an unsafe name with an empty path; they treat
 * that like a missing file or folder, log it and return an invalid or empty result. The root has
 * to be set before names are resolved.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/core/bounded_file.h"
#include "platform/log/log.h"

namespace fs = std::filesystem;

namespace tamrix {
namespace {

std::string& rootPath() {
  static std::string r;
  return r;
}

bool safeRelative(const std::string& p) {
  if (p.empty() || p.front() == '/' || p.find('\\') != std::string::npos || p.find('\0') != std::string::npos)
    return false;
  std::size_t start = 0;
  // The <= lets a trailing slash produce one last empty segment: "ui/" is refused, "ui" passes.
  while (start <= p.size()) {
    const std::size_t end = std::min(p.find('/', start), p.size());
    const std::string seg = p.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

void Resources::initRoot(const std::string& basePath) {
  // An empty variable counts as unset; a set one is taken without checking that the folder exists.
  if (const char* env = std::getenv("TAMRIX_ASSETS_DIR"); env && *env) {
    setRoot(env);
    return;
  }
  std::error_code ec;
  const fs::path beside = fs::path(basePath) / "assets";
  if (fs::is_directory(beside, ec)) {
    setRoot(beside.string());
    return;
  }
  fs::path bin(basePath);
  // "/opt/app/bin/" becomes "/opt/app/bin", so that the parent below is "/opt/app" and not the bin
  // folder again.
  if (!bin.has_filename()) bin = bin.parent_path();  // SDL ends it with a slash
  const fs::path installed = bin.parent_path() / "share" / "tamrix";
  // An empty base path would make this candidate relative to the working directory, so it is not
  // tried.
  if (!basePath.empty() && fs::is_directory(installed / "Tetrimos", ec)) {
    setRoot(installed.string());
    return;
  }
#ifdef TAMRIX_SOURCE_ASSETS
  setRoot(TAMRIX_SOURCE_ASSETS);
#else
  setRoot(beside.string());
#endif
}

void Resources::setRoot(std::string root) { rootPath() = std::move(root); }
const std::string& Resources::root() { return rootPath(); }

std::string Resources::resolve(const std::string& relative) {
  if (!safeRelative(relative)) return {};
  return (fs::path(rootPath()) / relative).string();
}

TextAsset Resources::loadText(const std::string& relative, std::size_t maxBytes) {
  TextAsset out;
  out.path = relative;
  const std::string file = resolve(relative);
  std::string reason;
  // An unsafe name never reaches the file system.
  switch (file.empty() ? BoundedRead::missing : readBoundedFile(file, maxBytes, out.text, reason)) {
    case BoundedRead::ok:
      out.valid = true;
      break;
    case BoundedRead::missing:
      logLine("resource not found: " + (file.empty() ? relative : file));
      break;
    case BoundedRead::tooLarge:
    case BoundedRead::unreadable:
      logLine("resource " + file + " is " + reason);
      break;
  }
  return out;
}

std::vector<std::string> Resources::list(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  const std::string dir = resolve(folder);
  std::error_code ec;
  if (dir.empty() || !fs::is_directory(dir, ec)) {
    logLine("resource folder not found: " + (dir.empty() ? folder : dir));
    return names;
  }
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const std::string file = e.path().filename().string();
    // The extension is compared with its dot and in exact case, so callers pass ".json", not
    // "json".
    if (!extension.empty() && e.path().extension().string() != extension) continue;
    files.push_back(file);
  }
  // Directory order is unspecified, hence the sort. It runs on full names: "a-b.txt" comes before
  // "a.txt", as '-' sorts before '.'.
  std::sort(files.begin(), files.end());  // byte order of file names
  for (const auto& f : files) names.push_back(extension.empty() ? f : f.substr(0, f.size() - extension.size()));
  return names;
}

}  // namespace tamrix

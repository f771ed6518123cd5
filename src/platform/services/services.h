#pragma once
// Services: static access to the installed service providers, as game code reaches them.
// Each is a local provider until a platform layer or a test installs another (the set…
// and install… functions beside each service).
#include <functional>
#include <string>

namespace tamrix {

class AdService;
class Announcer;
class Clipboard;
class GamesService;
class NativePopup;
class ShareTarget;
class SharedBoards;
class UrlOpener;

class Services {
 public:
  static AdService& ads();
  static GamesService& games();
  // The shared leaderboard server's boards; an offline provider without a server.
  static SharedBoards& boards();
  static NativePopup& popup();
  static UrlOpener& urls();
  // Where shared pictures go (the player's data folder, or a browser download).
  static ShareTarget& share();
  // Where a copied text goes (the system clipboard, or memory without one).
  static Clipboard& clipboard();
  // Lines for a screen reader (the page's live region in a browser; kept for tests).
  static Announcer& announcer();
  // Hands an allowed address (http, https, mailto) to the opener; true when it did.
  // `failed` runs in a later frame if no program could open it.
  static bool openUrl(const std::string& url, std::function<void()> failed = {});
};

}  // namespace tamrix

// The browser entry (scripts/build-web builds it; the desktop tree does not).
//
// Start-up: IndexedDB is read into the data folder, then the engine is made and the
// browser's animation frames call Engine::step(), one frame per call. Nothing blocks.
// The block skins other than the default, the effects, the music and the art the menu
// does not draw come in a later file (see web/index.html).
// Sections: start-up and frame loop | page hooks (hidden page, later art, debug read-outs).
#include <emscripten.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/background_music.h"
#include "board/block_sprites.h"
#include "board/grid.h"
#include "board/skin_preview.h"
#include "flow/daily_challenge.h"
#include "flow/game_state_serializer.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "pieces/tetrimo.h"
#include "pieces/tetrimo_spawner.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/http/http_client.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_graph/scene_object.h"
#include "platform/scene_loading/scene_manager.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/services/remote_games_service.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_store.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_rasterizer.h"
#include "platform/web/web_announcer.h"
#include "platform/web/web_clipboard.h"
#include "platform/web/web_http_client.h"
#include "platform/web/web_popup.h"
#include "platform/web/web_share_target.h"
#include "platform/web/web_storage.h"
#include "platform/web/web_text_input.h"
#include "platform/web/web_url_opener.h"
#include "platform/web/web_vibrate.h"
#include "scene_builders/game_scene.h"
#include "scene_builders/splash_scene.h"
#include "screens/in_game_gui.h"
#include "session/stored_keys.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_manager_canvas.h"

namespace {

using namespace tamrix;

constexpr const char* kDataDir = "/data";
constexpr const char* kAssetsDir = "/assets";  // where build-web packs them

std::unique_ptr<Engine> g_engine;
std::string g_published;  // last state handed to the page
std::string g_reply;      // storage for strings returned to JavaScript

// --- start-up and frame loop -------------------------------------------------------------

EM_JS(void, tamrix_js_frame_done, (double ms, const char* state), {
  var t = Module.tamrixFrames || (Module.tamrixFrames = []);
  // The list keeps the latest times only; the count keeps counting.
  Module.tamrixFrameCount = (Module.tamrixFrameCount || 0) + 1;
  t.push(ms);
  if (t.length > 4000) t.splice(0, t.length - 2000);
  if (state) {
    Module.tamrixState = JSON.parse(UTF8ToString(state));
    if (Module.onTamrixState) Module.onTamrixState(Module.tamrixState);
  }
});

EM_JS(void, tamrix_js_fail, (const char* why), {
  if (Module.onTamrixFailure) Module.onTamrixFailure(UTF8ToString(why));
});

std::string stateJson() {
  auto* gm = TamrixGameManager::instance.get();
  auto* score = ScoreHandler::instance.get();
  auto* grid = Grid::instance.get();
  std::string board = grid ? GameStateSerializer::SerializeGridState(*grid) : "";
  for (char& c : board)
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '?';
  char buf[288];
  const auto* music = BackgroundMusic::instance.get();
  const bool playing = music && music->audio && music->audio->isPlaying();
  // "skin" is the chosen skin, "drawnSkin" the one whose art the blocks show (the default
  // while the chosen one's art is still away); "music" whether the music plays.
  std::snprintf(buf, sizeof buf,
                "{\"scene\":\"%s\",\"state\":%d,\"score\":%d,\"coins\":%d,\"skin\":\"%s\",\"drawnSkin\":\"%s\","
                "\"music\":%s,\"board\":\"",
                g_engine->scenes().activeSceneName().c_str(), gm ? static_cast<int>(gm->gameState) : -1,
                score ? score->score : -1, score ? score->specialPoints : -1, BlockSkins::current().c_str(),
                BlockSkins::drawn().c_str(), playing ? "true" : "false");
  return buf + board + "\"}";
}

void frame() {
  const double t0 = emscripten_get_now();
  g_engine->step();
  const double ms = emscripten_get_now() - t0;
  // The page sees the game's state only when it changes (tests and the loading screen).
  std::string s = stateJson();
  const bool changed = s != g_published;
  if (changed) g_published = std::move(s);
  tamrix_js_frame_done(ms, changed ? g_published.c_str() : nullptr);
}

// The page's "seed" parameter (malloc'd text, or null without one).
EM_JS(const char*, tamrix_js_seed_param, (), {
  const v = new URLSearchParams(location.search).get("seed");
  return v === null ? 0 : stringToNewUTF8(v);
});

EM_JS(char*, tamrix_js_origin, (), { return stringToNewUTF8(location.origin || ""); });

// A page served beside a leaderboard server (its /v1/ under the page's own origin, as
// scripts/serve-web --server and the hosting set-up do) plays on it. An origin that answered
// without a server is asked again only the next UTC day, so that a plain host's repeat
// visit requests nothing but the page's revalidation.
void lookForOwnServer() {
  char* o = tamrix_js_origin();
  const std::string origin = o ? o : "";
  std::free(o);
  if (serverBaseUrl(origin).empty()) return;
  const int today = static_cast<int>(Time::wallClock() / 86400);
  if (Settings::get(StoredKeys::kLeaderboardOriginChecked, -1) == today) return;
  HttpRequest r;
  r.url = origin + "/v1/health";
  r.timeoutSeconds = 5;
  r.maxAnswerBytes = 4096;
  Http::send(std::move(r), [origin, today](const HttpAnswer& a) {
    if (a.ok() && a.body.find("\"status\":\"ok\"") != std::string::npos)
      installRemoteGamesService(origin);
    else if (a.status >= 400 && a.status < 500)  // answered, and no server there (not a failure to reach it)
      Settings::set(StoredKeys::kLeaderboardOriginChecked, today);
  });
}

void start() {
  // Keys only while the canvas has the focus, so the page's shortcuts keep working.
  setenv("SDL_EMSCRIPTEN_KEYBOARD_ELEMENT", "#canvas", 1);
  // The packed assets, known before the backend's text provider looks for its fonts.
  Resources::setRoot(kAssetsDir);
  // The page fetches these once the game is on screen.
  BlockSkins::awaitOtherSkins();
  BackgroundMusic::awaitTrack();
  Resources::awaitClips(true);
  SdlBackendOptions bo;  // the canvas size comes from the page's CSS
  // SDL inside the page: the animation frames pace, a hidden tab is the background, no
  // threads, the data folder copied to IndexedDB after each durable write.
  bo.hostPaces = true;
  bo.hiddenIsBackground = true;
  bo.threads = false;
  bo.dataCommit = commitPersistentData;
  bo.vibrate = webVibrate;
  bo.textInput = webTextInput;
  bo.pollText = webPollText;
  std::string why;
  auto backend = SdlBackend::create(bo, &why);
  if (!backend) {
    tamrix_js_fail(why.c_str());
    return;
  }
  installWebUrlOpener();
  installWebShareTarget();
  installWebPopup();
  installWebClipboard();
  installWebHttpClient();
  installWebAnnouncer();
  EngineOptions options;
  options.dataDir = kDataDir;
  options.seed = static_cast<std::uint64_t>(emscripten_get_now() * 1000.0) ^ 0x9e3779b97f4a7c15ull;
  // "?seed=N" deals as `tamrix --seed N` does natively (the tests compare the two).
  if (const char* asked = tamrix_js_seed_param(); asked && *asked) {
    std::uint64_t seed = 0;
    const char* end = asked + std::strlen(asked);
    if (const auto [p, ec] = std::from_chars(asked, end, seed); ec == std::errc() && p == end) options.seed = seed;
    std::free(const_cast<char*>(asked));
  }
  options.backend = std::move(backend);
  g_engine = std::make_unique<Engine>(std::move(options));
  registerGameScenes(g_engine->scenes());
  g_engine->scenes().loadNow(g_engine->scene(), kSplashSceneName);
  lookForOwnServer();
  emscripten_set_main_loop(frame, 0, false);
}

// --- debug read-outs for the page's tests (read only) ------------------------------------

// A legal drag of an offered piece: finger-down and drop points in canvas pixels. `scatter`
// picks the drop with the fewest filled or edge neighbours (boards fill up fast: a game
// over within a few dozen moves); otherwise the first drop found.
std::string legalDrag(bool scatter) {
  Grid* grid = Grid::instance.get();
  TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  Camera* cam = Camera::main();
  if (!grid || !spawner || !cam || grid->gridPieces.size() < 2 || grid->columnsCount <= 0) return "";
  const BoardModel& board = grid->model();
  const int cols = board.columns(), rows = board.rows();
  const std::vector<Vec3> cells = grid->cellWorldPositions();
  auto isFull = [&](int r, int c) {
    return r < 0 || r >= rows || c < 0 || c >= cols || board.filled(board.index(r, c));
  };
  Tetrimo* bestPiece = nullptr;
  Vec3 bestOrigin{};
  int bestScore = 1 << 30;
  for (auto& ref : spawner->spawnedTetrimos) {
    Tetrimo* piece = ref.get();
    if (!piece || !piece->sceneObject().activeInHierarchy() || piece->shape.empty()) continue;
    for (std::size_t anchor = 0; anchor < board.cellCount(); ++anchor) {
      if (!board.fits(piece->shape, anchor)) continue;
      const int ar = static_cast<int>(anchor) / cols, ac = static_cast<int>(anchor) % cols;
      int neighbours = 0;
      for (const CellOffset o : piece->shape.offsets()) {
        const int r = ar + o.row, c = ac + o.column;
        neighbours += isFull(r - 1, c) + isFull(r + 1, c) + isFull(r, c - 1) + isFull(r, c + 1);
      }
      if (neighbours < bestScore) {
        bestScore = neighbours;
        bestPiece = piece;
        bestOrigin = cells[anchor] - piece->referenceSquareOffset();
      }
      if (!scatter) break;
    }
    if (bestPiece && !scatter) break;
  }
  if (!bestPiece) return "";
  const float lift = bestPiece->liftAboveFinger();
  const Vec2 from = cam->worldToScreen(bestPiece->originalSpawnPos);
  const Vec2 to = cam->worldToScreen({bestOrigin.x, bestOrigin.y - lift, 0});
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.1f,%.1f,%.1f,%.1f]", from.x, from.y, to.x, to.y);
  return buf;
}

// The tutorial as the page's test sees it: whether it shows or may start, where it is, and
// the hand's path of the step in canvas pixels.
std::string tutorialJson() {
  const TutorialManager* m = TutorialManager::instance.get();
  Camera* cam = Camera::main();
  if (!m || !cam) return "";
  const TutorialStep& step = m->currentShownTutorialStep;
  const Vec2 from = cam->worldToScreen(Vec3(step.handStartPosition));
  const Vec2 to = cam->worldToScreen(Vec3(step.handEndPosition));
  const SceneObject* done = m->canvas ? m->canvas->tutorialCompletedElements.get() : nullptr;
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "{\"showing\":%s,\"mayStart\":%s,\"tutorial\":%d,\"step\":%d,\"done\":%s,"
                "\"drag\":[%.1f,%.1f,%.1f,%.1f]}",
                TutorialManager::isShowingTutorial ? "true" : "false", InGameGUI::tutorialMayStart() ? "true" : "false",
                m->tutorialToShowIndex, m->tutorialStepToShowIndex,
                done && done->activeInHierarchy() ? "true" : "false", from.x, from.y, to.x, to.y);
  return buf;
}

// Every active button's screen rectangle and every active caption's drawn pixel size, as
// the layout makes them now: [[name, x, y, w, h], ...] and [[name, px, x, y], ...], in
// canvas pixels. The page's test checks them against what a thumb and an eye need.
std::string layoutJson() {
  std::string out = "{\"buttons\":[";
  auto name = [](const SceneObject& o) {
    std::string n = o.name();
    for (char& c : n)
      if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '?';
    return n;
  };
  char buf[320];
  bool first = true;
  for (Button* b : g_engine->scene().findComponents<Button>()) {
    const RectTransform* rt = b->sceneObject().getComponent<RectTransform>();
    if (!rt || !rt->canvas()) continue;
    const RectF r = rt->screenRect();
    std::snprintf(buf, sizeof buf, "%s[\"%s\",%.1f,%.1f,%.1f,%.1f]", first ? "" : ",", name(b->sceneObject()).c_str(),
                  r.x, r.y, r.w, r.h);
    out += buf;
    first = false;
  }
  out += "],\"captions\":[";
  first = true;
  for (Text* t : g_engine->scene().findComponents<Text>()) {
    const RectTransform* rt = t->sceneObject().getComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas || t->text.empty()) continue;
    const Vec2 c = rt->screenCenter();
    std::snprintf(buf, sizeof buf, "%s[\"%s\",%d,%.1f,%.1f]", first ? "" : ",", name(t->sceneObject()).c_str(),
                  t->pixelSize(canvas->scaleFactor(), canvas->minFontSize), c.x, c.y);
    out += buf;
    first = false;
  }
  return out + "]}";
}

}  // namespace

extern "C" {

// Page hidden or left: make the settings durable now; IndexedDB gets them in the background.
EMSCRIPTEN_KEEPALIVE void tamrix_web_page_hidden() {
  if (g_engine) g_engine->settings().flushNow();
}

// The later file's art, effects and music are in the assets folder (the page unpacked them),
// or they could not be had: the game goes on in the default skin, without effects or music.
// Each effect plays from its next play once its file is here.
EMSCRIPTEN_KEEPALIVE void tamrix_web_later_arrived() {
  BlockSkins::otherSkinsArrived();
  BackgroundMusic::trackArrived();
  Resources::awaitClips(false);
}
// One picture of the later file is in the assets folder, over the blank of its size that
// the first file held ("ui/best_star.png"): what shows it is drawn in it from now on.
EMSCRIPTEN_KEEPALIVE void tamrix_web_art_arrived(const char* path) {
  const std::string p = path ? path : "";
  const std::size_t slash = p.rfind('/');
  if (slash == std::string::npos || p.size() < slash + 6 || p.compare(p.size() - 4, 4, ".png") != 0) return;
  Resources::reloadSprite(p.substr(0, slash), p.substr(slash + 1, p.size() - slash - 5));
}
EMSCRIPTEN_KEEPALIVE void tamrix_web_later_failed(const char* why) {
  BlockSkins::otherSkinsFailed(why ? why : "");
  if (BackgroundMusic::trackAway()) logLine(std::string("music not loaded: ") + (why ? why : ""));
}

// Centre of an active widget in canvas pixels as "[x,y]", or "" when it is not on screen.
EMSCRIPTEN_KEEPALIVE const char* tamrix_web_widget(const char* name) {
  g_reply.clear();
  SceneObject* o = g_engine ? g_engine->scene().findObject(name) : nullptr;
  const RectTransform* rt = o && o->activeInHierarchy() ? o->getComponent<RectTransform>() : nullptr;
  if (rt && rt->canvas()) {
    const Vec2 c = rt->screenCenter();
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%.1f,%.1f]", c.x, c.y);
    g_reply = buf;
  }
  return g_reply.c_str();
}

// The texts drawn under the active object `name`, in hierarchy order, as a JSON array of
// strings ("[]" when it is not on screen): a window read as a test reads it.
EMSCRIPTEN_KEEPALIVE const char* tamrix_web_texts(const char* name) {
  g_reply = "[";
  SceneObject* o = g_engine && name ? g_engine->scene().findObject(name) : nullptr;
  if (o && o->activeInHierarchy())
    for (const Text* t : o->getComponentsInChildren<Text>()) {
      if (!t->enabled() || t->text.empty()) continue;
      if (g_reply.size() > 1) g_reply += ',';
      g_reply += '"';
      for (const char c : t->text) {
        if (c == '"' || c == '\\') g_reply += '\\';
        g_reply += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
      }
      g_reply += '"';
    }
  g_reply += ']';
  return g_reply.c_str();
}

// A legal drag as "[fromX,fromY,toX,toY]" in canvas pixels, or "" when none is possible.
EMSCRIPTEN_KEEPALIVE const char* tamrix_web_legal_drag(int scatter) {
  g_reply = g_engine ? legalDrag(scatter != 0) : "";
  return g_reply.c_str();
}

// FNV-1a of the skin's shop preview as this build composes it, as 16 hex digits: the test
// holds the hashes of the art tool's pictures, and the rounding must not differ here.
EMSCRIPTEN_KEEPALIVE const char* tamrix_web_preview_hash(const char* skin) {
  const PixelImage img = composeSkinPreview(skin ? skin : "");
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (std::uint8_t b : img.rgba) h = (h ^ b) * 0x100000001b3ull;
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  g_reply = buf;
  return g_reply.c_str();
}

// The buttons and captions on screen as JSON (see layoutJson).
EMSCRIPTEN_KEEPALIVE const char* tamrix_web_layout() {
  g_reply = g_engine ? layoutJson() : "";
  return g_reply.c_str();
}

// The tutorial's state as JSON (see tutorialJson), or "" without a game scene.
EMSCRIPTEN_KEEPALIVE const char* tamrix_web_tutorial() {
  g_reply = g_engine ? tutorialJson() : "";
  return g_reply.c_str();
}

// The replay of the game in progress, as the game keeps it (docs/replays.md).
EMSCRIPTEN_KEEPALIVE const char* tamrix_web_replay() {
  g_reply = TetrimoSpawner::instance ? TetrimoSpawner::instance->record.replayText() : "";
  return g_reply.c_str();
}

// The first ten pieces the daily of `date` deals, as "name,name,…" (the native tests hold
// the same list), or "" without a game scene.
EMSCRIPTEN_KEEPALIVE const char* tamrix_web_daily_deal(const char* date) {
  g_reply.clear();
  const TetrimoSpawner* spawner = TetrimoSpawner::instance.get();
  if (!spawner || !spawner->record.pieces() || !date) return g_reply.c_str();
  for (const std::string& name : dailyDeal(*spawner->record.pieces(), date, 10))
    g_reply += (g_reply.empty() ? "" : ",") + name;
  return g_reply.c_str();
}

// What the game's text draws for one line at `size` pixels: "[width,height,inked pixels]",
// or "" when it draws nothing (tests: a player's letters against the missing-glyph box).
EMSCRIPTEN_KEEPALIVE const char* tamrix_web_text_ink(const char* text, int size, int bold) {
  g_reply.clear();
  TextRasterizer* r = textRasterizer();
  const auto img = r && text ? r->rasterize(text, size, bold != 0) : nullptr;
  if (!img) return g_reply.c_str();
  int inked = 0;
  for (std::size_t i = 3; i < img->rgba.size(); i += 4) inked += img->rgba[i] > 128;
  g_reply = "[" + std::to_string(img->width) + "," + std::to_string(img->height) + "," + std::to_string(inked) + "]";
  return g_reply.c_str();
}

}  // extern "C"

int main() {
  mountPersistentData(kDataDir, start);
  return 0;
}

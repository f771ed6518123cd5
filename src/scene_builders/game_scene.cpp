// The authored game scene, built in code: camera, board, spawner, managers, sound and
// screens, wired together.
#include "scene_builders/game_scene.h"
#include "interaction/replay_player.h"
#include "platform/log/log.h"
#include "platform/scene_loading/scenes.h"
#include "platform/settings/settings.h"
#include "services/leaderboard_screen.h"
#include "session/palette.h"
#include "session/session.h"

#include "audio/background_music.h"
#include "audio/sounds_manager.h"
#include "flow/score_handler.h"
#include "flow/tamrix_game_manager.h"
#include "interaction/input_handler.h"
#include "interaction/play_controls.h"
#include "pieces/tetrimo_spawn_point.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/scene_graph/scene.h"
#include "platform/scene_loading/scene_manager.h"
#include "scene_builders/board_setup.h"
#include "scene_builders/clear_feedback_setup.h"
#include "scene_builders/game_screens.h"
#include "scene_builders/screen_arrangement.h"
#include "scene_builders/screen_kit.h"
#include "scene_builders/service_screens.h"
#include "scene_builders/share_setup.h"
#include "scene_builders/shop_setup.h"
#include "scene_builders/spawner_setup.h"
#include "scene_builders/splash_scene.h"
#include "scene_builders/tutorial_setup.h"
#include "screens/in_game_gui.h"
#include "services/ad_mob_manager.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_manager.h"

namespace tamrix {
namespace {

constexpr float kCameraHalfHeight = 6.4f;  // 12.8 world units tall: board, offer and display
constexpr Vec3 kCameraPosition{0, 0, -10};
// Side by side (a 16:9 play area): the board (backdrop x and y +-2.99 around (0, 0.48)) and
// the offer's column right of it (x 3.35 to 5.25) centred across; from top to bottom the
// display's top bar, the board and the ad banner's strip, 150, 560 and 140 of the
// landscape canvas's 900 units with 20-unit gaps: the backdrop's 5.98 units take 560,
// which makes the view 9.61 units tall.
constexpr float kWideCameraHalfHeight = 4.806f;
constexpr Vec3 kWideCameraPosition{1.15f, 0.48f, -10};
constexpr Vec2 kWidePlayArea{16, 9};
constexpr float kEffectVolume = 0.8f;
constexpr float kMusicVolume = 0.5f;
constexpr const char* kMusicClip = "background_music";
// The effect table, in the sound manager's order.
constexpr const char* kEffectClips[SoundsManager::kSoundCount] = {"button_sound",     "game_over_sound",
                                                                  "game_start_sound", "tetrimo_spawn",
                                                                  "line_completed",   "tetrimo_placement",
                                                                  "new_highscore",    "move_failed"};

void buildSound(Scene& scene) {
  SceneObject& o = scene.createObject("SoundsManager");
  SoundsManager& sounds = o.addComponent<SoundsManager>();
  SceneObject& base = o.createChild("BaseSource");
  AudioSource& source = base.addComponent<AudioSource>();
  source.volume = kEffectVolume;
  sounds.baseSource = &source;
  for (const char* clip : kEffectClips) sounds.gameSounds.push_back(Resources::loadClip(clip));

  SceneObject& m = scene.createObject("BackgroundMusic");
  BackgroundMusic& music = m.addComponent<BackgroundMusic>();
  AudioSource& track = m.addComponent<AudioSource>();
  track.loop = true;
  track.volume = kMusicVolume;
  music.audio = &track;
  music.track = kMusicClip;
}

}  // namespace

void buildGameCamera(Scene& scene) {
  SceneObject& o = scene.createObject("Main Camera");
  o.transform().setLocalPosition(kCameraPosition);
  Camera& cam = o.addComponent<Camera>();
  cam.orthographicSize = kCameraHalfHeight;
  cam.backgroundColor = palette::kWorldBackground;
}

namespace {

// What moves in the world when the screen changes its shape: a piece in the finger goes
// back (its finger's place now means another place in the world), then the offer moves and
// the tutorial's hand starts from where its piece now waits.
void arrangeWorld(const Ref<TetrimoSpawner>& spawner, const Ref<InputHandler>& input, Arrangement a, bool mirrored) {
  if (InputHandler* i = input.get()) i->PutBack();
  if (TetrimoSpawner* s = spawner.get()) arrangeOffer(*s, a, mirrored);
  TutorialManager* tutorial = TutorialManager::instance.get();
  if (!tutorial) return;
  const auto fromPoint = [](TutorialStep& step) {
    if (const TetrimoSpawnPoint* p = step.clickableSpawnPoint.get())
      step.handStartPosition = p->transform().position().xy();
  };
  for (TutorialSettings& t : tutorial->tutorialsSettings)
    for (TutorialStep& step : t.tutorialSteps) fromPoint(step);
  fromPoint(tutorial->currentShownTutorialStep);
  TutorialHand* hand = tutorial->tutorialhand.get();
  if (hand && hand->guiding()) {
    const Vec2 from = tutorial->currentShownTutorialStep.handStartPosition;
    const Vec2 to = tutorial->currentShownTutorialStep.handEndPosition;
    hand->Guide({from.x, from.y, 0}, {to.x, to.y, 0});
  }
}

// A kept game the player asked to watch (from the leaderboard): played on the scratch layer
// of the settings, so it changes nothing stored; leaving it brings the game scene back.
void watchReplayOf(const std::string& text) {
  Session::replayToWatch = text;
  Settings::beginScratch();
  Scenes::loadScene(kGameSceneName);
}

void watchAskedReplay(Scene& scene) {
  if (LeaderboardScreen* board = scene.findComponent<LeaderboardScreen>(true))
    board->watchReplay.connect(watchReplayOf);
  if (Session::replayToWatch.empty()) return;
  const ReplayDecode d = decodeReplay(Session::replayToWatch);
  Session::replayToWatch.clear();
  if (!d.ok) {
    logLine("replay: the kept game cannot be read: " + d.error);
    Settings::endScratch();
    return;
  }
  ReplayPlayer& player = scene.createObject("ReplayPlayer").addComponent<ReplayPlayer>();
  player.replay = d.replay;
  player.onLeave.connect([] {
    Settings::endScratch();
    Scenes::loadScene(kGameSceneName);
  });
}

}  // namespace

void buildGameScene(Scene& scene) {
  buildGameCamera(scene);
  buildBoard(scene);
  buildClearFeedback(scene);
  TetrimoSpawner& spawner = buildSpawner(scene);
  scene.createObject("ScoreHandler").addComponent<ScoreHandler>();
  SceneObject& input = scene.createObject("InputHandler");
  InputHandler& handler = input.addComponent<InputHandler>();
  // Keys and the gamepad play through the handler beside them.
  PlayControls& controls = input.addComponent<PlayControls>();
  scene.createObject("GameManager").addComponent<TamrixGameManager>();
  buildSound(scene);
  buildShareCapture(scene);
  buildShop(scene);
  GameScreensRefs screens;
  buildGameScreens(scene, screens);
  controls.pauseButton = screens.pauseButton;
  controls.resumeButton = screens.resumeButton;
  buildServices(scene);
  TutorialManager& tutorial = buildTutorial(scene, spawner);
  tutorial.hooks.hideBanner.connect([] {
    if (CAdMobManager* ads = CAdMobManager::s_oAdMobManager.get()) ads->hideBanner();
  });
  tutorial.hooks.showBanner.connect([] {
    if (CAdMobManager* ads = CAdMobManager::s_oAdMobManager.get()) ads->showBanner();
  });
  tutorial.hooks.setDisplaySortingOrder.connect([display = screens.inGame](int order) {
    if (display) display->SetSortingOrder(order);
  });
  tutorial.hooks.resetDisplaySortingOrder.connect([display = screens.inGame] {
    if (display) display->ResetOriginalSortingOrder();
  });

  watchAskedReplay(scene);

  ScreenArrangement& arrangement = screen_kit::arrangement(scene);
  if (Camera* cam = scene.findComponent<Camera>(true))
    arrangement.frame(*cam, {kWideCameraPosition, kWideCameraHalfHeight, kWidePlayArea});
  arrangement.whenArranged.connect(spawner,
                                   [spawner = Ref<TetrimoSpawner>(&spawner), input = Ref<InputHandler>(&handler),
                                    arranged = Ref<ScreenArrangement>(&arrangement)](Arrangement a) {
                                     arrangeWorld(spawner, input, a, arranged && arranged->mirrored());
                                   });
}

void registerGameScenes(SceneManager& scenes) {
  registerSplashScene(scenes);
  scenes.registerScene(kGameSceneName, buildGameScene);
}

}  // namespace tamrix

#pragma once
// The game's palette, in one place: the screens' dark navy base with Okabe-Ito accents
// (distinguishable with the common colour-vision deficiencies), and the pieces' colours by
// the name a template gives. A scene, a screen or a piece takes its colours from here.
#include "platform/core/math.h"

namespace tamrix::palette {

// --- the screens --------------------------------------------------------------------------
constexpr Color kBackground{0.071f, 0.082f, 0.110f, 1};    // #12151C
constexpr Color kWorldBackground{0.07f, 0.08f, 0.11f, 1};  // behind the board, a shade darker
constexpr Color kRaised{0.105f, 0.122f, 0.161f, 1};        // a step above the background
constexpr Color kField{0.161f, 0.184f, 0.235f, 1};         // a step above a window's panel
constexpr Color kTextColor{0.925f, 0.937f, 0.957f, 1};     // #ECEFF4
constexpr Color kMutedText{0.62f, 0.66f, 0.73f, 1};        // captions
constexpr Color kDarkText{0.071f, 0.082f, 0.110f, 1};      // on orange
constexpr Color kAccent{0.902f, 0.624f, 0.0f, 1};          // #E69F00
constexpr Color kSky{0.337f, 0.706f, 0.914f, 1};           // #56B4E9
constexpr Color kGreen{0.0f, 0.62f, 0.451f, 1};            // #009E73
constexpr Color kWhite{1, 1, 1, 1};
// The dimming layer: the art's overlay colour (#07090D), drawn as a plain fill, which the
// software renderer blends far faster than a stretched, alpha-modulated texture.
constexpr Color kOverlayColor{0.027f, 0.035f, 0.051f, 0.72f};
constexpr Color kSplashCaption{0.72f, 0.76f, 0.84f, 1};
constexpr Color kReplayCaption{0.95f, 0.73f, 0.25f, 1};  // warm, unlike anything of a game
constexpr Color kCalendarPast{0.36f, 0.39f, 0.45f, 1};
constexpr Color kCalendarFuture{0.22f, 0.24f, 0.29f, 1};

constexpr Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

// --- the pieces, by the colour name of their template --------------------------------------
struct NamedColor {
  const char* name;
  Color color;
};
constexpr NamedColor kPieceColors[] = {
    {"orange", {230 / 255.f, 159 / 255.f, 0, 1}},
    {"skyblue", {86 / 255.f, 180 / 255.f, 233 / 255.f, 1}},
    {"green", {0, 158 / 255.f, 115 / 255.f, 1}},
    {"yellow", {240 / 255.f, 228 / 255.f, 66 / 255.f, 1}},
    {"blue", {0, 114 / 255.f, 178 / 255.f, 1}},
    {"vermillion", {213 / 255.f, 94 / 255.f, 0, 1}},
    {"purple", {204 / 255.f, 121 / 255.f, 167 / 255.f, 1}},
    {"grey", {0.6f, 0.6f, 0.6f, 1}},
};

}  // namespace tamrix::palette

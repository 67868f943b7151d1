#pragma once
// The game's colours, each written once: the accent, the money, gems, food, popularity
// and level colours, the cards and their text, and the few shades the cards, controls
// and shadows are built from. The renderer and the painter name them from here.
#include <cstdint>

namespace zentaro::sdl {

struct RGBA {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const RGBA&) const = default;
};

constexpr RGBA hexColor(uint32_t rgb, uint8_t a = 255) {
  return RGBA{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), a};
}
// The same colour at another opacity (0-255).
constexpr RGBA translucent(RGBA c, uint8_t a) { return RGBA{c.r, c.g, c.b, a}; }

// what the player reads at a glance
inline constexpr RGBA kViolet = hexColor(0x7B5CFF);  // the accent runs from violet ...
inline constexpr RGBA kPink = hexColor(0xFF5CA8);    // ... to pink
inline constexpr RGBA kMoney = hexColor(0x2ECC71);
inline constexpr RGBA kGems = hexColor(0x3DD6F5);
inline constexpr RGBA kFood = hexColor(0xFF9F43);
inline constexpr RGBA kHype = hexColor(0xFF5C8A);       // popularity
inline constexpr RGBA kGold = hexColor(0xFFC83D);       // level and experience
inline constexpr RGBA kGoldDeep = hexColor(0xFFB020);   // the far end of the experience bar
inline constexpr RGBA kInk = hexColor(0x2B2B3A);        // text on cards
inline constexpr RGBA kWhite = hexColor(0xFFFFFF);      // text on the accent, highlights, snow
inline constexpr RGBA kCard = hexColor(0xFFFFFF);
inline constexpr RGBA kGrey = hexColor(0xA9A9BC);       // what cannot be used yet
inline constexpr RGBA kGain = hexColor(0x1FB463);       // a delta label's gain ...
inline constexpr RGBA kLoss = hexColor(0xF0454A);       // ... and loss

// the grounds beneath and around the cards
inline constexpr RGBA kGround = hexColor(0xDCD6F2);     // the design where no picture covers it
inline constexpr RGBA kLetterbox = hexColor(0x17131F);  // the window around the design
inline constexpr RGBA kNight = hexColor(0x2B2440);      // the alert box's dark card
inline constexpr RGBA kDeepViolet = hexColor(0x5B3FD9); // a full-screen card runs from deep violet ...
inline constexpr RGBA kDeepPink = hexColor(0xE0468F);   // ... to deep pink
inline constexpr RGBA kTitleBand = hexColor(0xF7F5FF);  // the band under a card's title ...
inline constexpr RGBA kHairline = hexColor(0xE9E4FA);   // ... and the line below it

// controls, bars and sections
inline constexpr RGBA kLavender = hexColor(0xF4F1FF);   // tiles, tabs, sections, icon discs
inline constexpr RGBA kLavenderEdge = hexColor(0xE2DCFA);
inline constexpr RGBA kTrack = hexColor(0xECE9F5);      // a bar's empty part
inline constexpr RGBA kFrost = hexColor(0xF1EFF7);      // the cover over a locked action
inline constexpr RGBA kTileDisabled = hexColor(0xE6E6EE);
inline constexpr RGBA kCloseDisc = hexColor(0xEFECF7);
inline constexpr RGBA kCloseCross = hexColor(0x6A6580);

// shadows
inline constexpr RGBA kDusk = hexColor(0x1E1830);       // the ink of the soft shadows
inline constexpr RGBA kShadow = translucent(kDusk, 60); // under the status and navigation bars
inline constexpr RGBA kAlertShadow = translucent(kDusk, 80);
inline constexpr RGBA kIconShadow = translucent(kDusk, 50);
inline constexpr RGBA kCardShadow = hexColor(0x0C0818, 90);
inline constexpr RGBA kPrimaryShadow = hexColor(0x5A3BD6);  // beneath a primary button
inline constexpr RGBA kTextShadow = hexColor(0x28183C);     // beneath a badge's or a timer's words

}  // namespace zentaro::sdl

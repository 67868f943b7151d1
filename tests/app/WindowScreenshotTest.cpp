// End to end: the real game, driven by the console, takes a picture of every screen
// with the window's renderer (offscreen), and each picture is checked for what a
// player must see. The pictures stay in the build folder (tests/screenshots/) for review.
#ifdef ZENTARO_HAVE_SDL

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/sdl/Lazy.h"
#include "platform/Scene.h"

namespace zentaro {
namespace {

namespace fs = std::filesystem;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Picture loadPicture(const fs::path& file) {
  const sdl::ImageApi* img = sdl::imageApi();
  SDL_RWops* rw = img ? SDL_RWFromFile(file.string().c_str(), "rb") : nullptr;
  SDL_Surface* raw = rw ? img->Load_RW(rw, 1) : nullptr;
  if (!raw) return nullptr;
  Picture p(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_FreeSurface(raw);
  return p;
}

struct Pixel {
  int r, g, b;
};

Pixel at(const SDL_Surface& s, int x, int y) {
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s.pixels) + y * s.pitch);
  const uint32_t p = row[x];
  return Pixel{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

// The share of pixels in a design rectangle for which `test` holds.
template <class F>
double share(const SDL_Surface& s, Rect r, F test) {
  int hits = 0, all = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
      if (x < 0 || y < 0 || x >= s.w || y >= s.h) continue;
      ++all;
      if (test(at(s, x, y))) ++hits;
    }
  return all ? static_cast<double>(hits) / all : 0.0;
}

bool near(Pixel p, int r, int g, int b, int tolerance = 6) {
  return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}
bool cardWhite(Pixel p) { return near(p, 255, 255, 255, 8) || near(p, 153, 153, 153, 5); }
bool dark(Pixel p) { return p.r + p.g + p.b < 300; }
bool light(Pixel p) { return p.r + p.g + p.b > 690; }

size_t distinctColours(const SDL_Surface& s) {
  std::set<uint32_t> colours;
  for (int y = 0; y < s.h; y += 2)
    for (int x = 0; x < s.w; x += 2) {
      const Pixel p = at(s, x, y);
      colours.insert(static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b));
    }
  return colours.size();
}

enum class Expect { Plain, StatusBar, Card, Window, Hint, Fullscreen, Alert };

struct Shot {
  const char* name;    // the picture's file name
  const char* setup;   // console commands before the picture (lines)
  const char* panel;   // the panel whose title area must be drawn, or ""
  Expect expect;
};

// In order: each step starts where the one before left the game.
const Shot kShots[] = {
    {"loading", "", "", Expect::Plain},
    {"language", "wait 3", "selectLanguage", Expect::Window},
    {"mentor", "click btnLangEn\nwait 1.5", "Orsin", Expect::Hint},
    {"main", "click close_Orsin\nwait 1.5", "", Expect::StatusBar},
    {"jobs", "call showShop ShopMoney", "ShopMoney", Expect::Card},
    {"food", "call showShop ShopFood", "ShopFood", Expect::Card},
    {"popularity", "call showShop ShopHype", "ShopHype", Expect::Card},
    {"stream", "call showShop panelStream", "panelStream", Expect::Card},
    {"profile", "call showShop profile", "panelProfile", Expect::Card},
    {"equipment", "call showShop Equipment", "panelEquipment", Expect::Card},
    {"tasks", "call showShop Quests", "panelQuest", Expect::Card},
    {"create_video", "call showShop CreateVideo", "panel_createVideo", Expect::Card},
    {"themes", "call showShop selectTheme", "panel_selectTheme", Expect::Card},
    {"types", "call close panel_selectTheme\ncall showShop selectType", "panel_selectType", Expect::Card},
    {"partnerships", "call close panel_selectType\ncall showShop selectPartnership", "panel_selectPartnership",
     Expect::Card},
    {"wardrobe", "call close panel_selectPartnership\ncall close panel_createVideo\ncall showShop Shop", "shop",
     Expect::Card},
    {"level_up", "click btnHomeShop\ncall lvlUP", "lvlup_obj", Expect::Window},
    {"rating", "set pLevel 10\ncall getReward_lvlup", "panelLikeGame", Expect::Window},
    // (nothing closes in the second after a mentor's hint)
    {"boost_video", "wait 1.5\ncall close panelLikeGame\nset videoProcess 1\ncall overVideo", "boostVideo", Expect::Window},
    {"video_result", "wait 1.5\ncall close boostVideo\nset videoProcess 0\ncall showVideo", "panel_resultVideo",
     Expect::Window},
    {"alert", "wait 1.5\ncall close panel_resultVideo\ncall alert \"Need level 5!\"", "", Expect::Alert},
    // the player's own cards, in English
    {"settings", "wait 5\ncall SettingsCard.open", "panelSettings", Expect::Card},
    {"import_confirm", "call SettingsCard.copyCode\ncall SettingsCard.pasteCode", "panelImportConfirm", Expect::Card},
    {"statistics", "call close panelImportConfirm\ncall close panelSettings\ncall Statistics.open", "panelStatistics",
     Expect::Card},
    {"keys", "call close panelStatistics\ncall SettingsCard.showKeys", "panelKeys", Expect::Card},
    {"welcome_back", "call close panelKeys\nset pFood -3\ncall WelcomeBack.show 5400", "panelWelcomeBack", Expect::Card},
    {"main_ru", "call close panelWelcomeBack\nset pFood 100\nwait 5\ncall lng.select_language ru\nwait 1.5\ncall close Orsin", "",
     Expect::StatusBar},
    {"food_ru", "call showShop ShopFood", "ShopFood", Expect::Card},
    // and in Russian
    {"settings_ru", "call close ShopFood\ncall SettingsCard.open", "panelSettings", Expect::Card},
    {"statistics_ru", "call Statistics.open", "panelStatistics", Expect::Card},
    {"keys_ru", "call SettingsCard.showKeys", "panelKeys", Expect::Card},
    {"welcome_back_ru", "set videoProcess 1\nset videoTimer 300\ncall WelcomeBack.show 200000", "panelWelcomeBack",
     Expect::Card},
    {"game_over", "call gameOver", "window_gameOver", Expect::Fullscreen},
    {"start_menu", "click btnNewGame\nwait 1", "", Expect::Plain},
};

// The tour: one console script, a picture after each step.
int runTour(const fs::path& dir, std::string& output) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "screens.zt";
  std::ofstream out(script);
  for (const Shot& s : kShots) out << s.setup << "\nscreenshot " << (dir / (std::string(s.name) + ".png")).string() << "\n";
  out.close();
  const fs::path log = dir / "console.out";
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + ZENTARO_EXE +
                              "' --headless --memory-store --seed 1 --now \"2026-06-01 12:00:00\" --script '" +
                              script.string() + "' > '" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  output.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return status;
}

Rect panelRect(const std::string& id) {
  static std::unique_ptr<Scene> scene = [] {
    std::string error;
    return loadScene(scenePath("main.json"), error);
  }();
  if (!scene) return {};
  const Widget* w = scene->find(id);
  return w ? scene->absoluteRect(*w) : Rect{};
}

void checkShot(const Shot& shot, const SDL_Surface& pic) {
  ASSERT_EQ(pic.w, 360);
  ASSERT_EQ(pic.h, 640);
  EXPECT_GT(distinctColours(pic), 300u) << "a blank or flat picture";

  const bool hasStatusBar = shot.expect != Expect::Plain && shot.expect != Expect::Fullscreen;
  if (hasStatusBar) {
    // the status bar: a white card across the top with the numbers on it
    EXPECT_GT(share(pic, Rect{8, 4, 344, 80}, cardWhite), 0.35) << "status bar card";
    EXPECT_GT(share(pic, Rect{34, 8, 80, 20}, dark), 0.03) << "the money figure";
  }
  if (*shot.panel) {
    const Rect r = panelRect(shot.panel);
    ASSERT_GT(r.w, 0) << shot.panel;
    const Rect title{r.x + 8, r.y + 8, r.w - 60, 34};
    switch (shot.expect) {
      case Expect::Card:
        // the title band and the title's letters
        EXPECT_GT(share(pic, title, [](Pixel p) { return near(p, 247, 245, 255, 3); }), 0.3) << "title band";
        EXPECT_GT(share(pic, title, dark), 0.02) << "title text";
        break;
      case Expect::Window:
        EXPECT_GT(share(pic, Rect{r.x + 24, r.y + 1, r.w - 48, 6}, [](Pixel p) { return p.b > 150 && p.g < 140; }), 0.8)
            << "the coloured crown of a window";
        EXPECT_GT(share(pic, Rect{r.x + 8, r.y + 12, r.w - 16, r.h - 24}, [](Pixel p) { return near(p, 255, 255, 255, 2); }),
                  0.3)
            << "the white card";
        break;
      case Expect::Hint:
        EXPECT_GT(share(pic, Rect{r.x + r.w / 2, r.y, 20, 2}, [](Pixel p) { return p.b > 200 && p.r < 190; }), 0.5)
            << "the violet frame of the mentor's box";
        EXPECT_GT(share(pic, Rect{r.x + 110, r.y + 12, 210, 60}, dark), 0.02) << "the mentor's words";
        break;
      case Expect::Fullscreen:
        EXPECT_GT(share(pic, Rect{0, 0, 360, 640}, [](Pixel p) { return p.b > 120 && p.g < 110; }), 0.6)
            << "the accent ground";
        EXPECT_GT(share(pic, Rect{r.x + 20, r.y + 300, 320, 36}, light), 0.03) << "GAME OVER in white";
        break;
      default: break;
    }
  }
  if (shot.expect == Expect::Alert) {
    const Rect r = panelRect("alertBox");
    EXPECT_GT(share(pic, Rect{r.x + 20, r.y + 4, r.w - 40, r.h - 8}, [](Pixel p) { return near(p, 0x2B, 0x24, 0x40, 4); }),
              0.4)
        << "the alert box, slid down";
    EXPECT_GT(share(pic, Rect{r.x + 16, r.y + 8, 120, r.h - 16}, light), 0.015) << "the alert's words";
  }
}

TEST(WindowScreenshots, EveryScreenShowsWhatThePlayerMustSee) {
  const fs::path dir = fs::absolute("screenshots");
  std::string output;
  const int status = runTour(dir, output);
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output.find("error"), std::string::npos) << output;

  for (const Shot& shot : kShots) {
    SCOPED_TRACE(shot.name);
    Picture pic = loadPicture(dir / (std::string(shot.name) + ".png"));
    ASSERT_TRUE(pic) << "no picture " << shot.name;
    checkShot(shot, *pic);
  }

  // an open card veils the room (40 % darker) but not itself: the white navigation bar
  // below the card turns grey, the card stays white
  Picture main = loadPicture(dir / "main.png");
  Picture food = loadPicture(dir / "food.png");
  ASSERT_TRUE(main && food);
  const Pixel before = at(*main, 6, 634), after = at(*food, 6, 634);
  EXPECT_TRUE(near(before, 255, 255, 255, 1));
  EXPECT_TRUE(near(after, 153, 153, 153, 2)) << after.r << "," << after.g << "," << after.b;
  EXPECT_GT(share(*food, Rect{40, 140, 20, 200}, light), 0.3);
}

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL

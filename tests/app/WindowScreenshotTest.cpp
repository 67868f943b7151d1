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

#include "app/sdl/DrawReport.h"
#include "app/sdl/LayoutCheck.h"
#include "app/sdl/Lazy.h"
#include "app/sdl/Renderer.h"
#include "platform/AssetDir.h"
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

enum class Expect { Plain, StatusBar, Card, Window, Hint, Fullscreen, Alert, AlertHint };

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
    {"alert_long", "call alert \"С новым годом! Вы получили 100 кристаллов ;)\"", "", Expect::Alert},
    {"achievement", "wait 4.5\nset pSubs 100000\ncall showShop Quests", "panelQuest", Expect::Card},
    {"video_running",
     "call closeShops\nset tutorMakeVideo 2\ncall showShop CreateVideo\ncall selectTheme 0\ncall selectType 0\n"
     "call selectPartnership 0\nclick btnCreateVideo\nwait 0.5",
     "", Expect::StatusBar},
    {"boost_running", "wait 1.5\ncall close Orsin\ncall overVideo", "boostVideo", Expect::Window},
    {"video_ready", "call close boostVideo\nset videoTimer 0\nwait 1.1", "", Expect::StatusBar},
    {"stream_running", "call startStream\nwait 12\ncall closeShops", "", Expect::StatusBar},
    {"daily_claimed",
     "set pTask 3\nset pTaskDailyAvailable 1\nset pTaskDailyProgress 10\ncall showShop Quests\nclick dailyGetReward",
     "panelQuest", Expect::Card},
    {"gift_hint", "call closeShops\nwait 4.5\nclick gift", "", Expect::AlertHint},
    {"ad", "wait 4.5\nads fill\nwait 1\nclick btnWatchAd\nwait 1", "", Expect::Plain},
    // the player's own cards, in English
    {"settings", "wait 5\nclick btnAdClose\nwait 1\ncall SettingsCard.open", "panelSettings", Expect::Card},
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
    // a first start in winter: snow outside, a winter sky in the room's window
    {"winter", "quit\nclock \"2026-12-24 12:00:00\"\nlaunch\nwait 3\nclick btnLangEn\nwait 1.5\nclick close_Orsin\nwait 1.5",
     "", Expect::StatusBar},
};

// Runs a tour's console script on the real game (a summer's day, seed 1); `output` gets
// what it printed. Returns the game's exit status.
int runTourScript(const fs::path& script, const fs::path& log, std::string& output) {
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen '") + ZENTARO_EXE +
                              "' --headless --memory-store --seed 1 --now \"2026-06-01 12:00:00\" --script '" +
                              script.string() + "' > '" + log.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  output.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return status;
}

// The tour: one console script, a picture after each step.
int runTour(const fs::path& dir, std::string& output) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path script = dir / "screens.zt";
  std::ofstream out(script);
  for (const Shot& s : kShots) out << s.setup << "\nscreenshot " << (dir / (std::string(s.name) + ".png")).string() << "\n";
  out.close();
  return runTourScript(script, dir / "console.out", output);
}

// The layout tour: the same steps in each language, and at each step the renderer's
// account of what it drew for three windows: the smallest the window allows, the phone's
// 360 x 640, and a landscape desktop window (letterboxed at a scale that is not whole).
struct WindowSize {
  int width, height;
};
const WindowSize kLayoutSizes[] = {{sdl::kMinimumWindowWidth, sdl::kMinimumWindowHeight}, {360, 640}, {1280, 720}};
const char* const kLanguages[] = {"en", "ru"};

std::string layoutFile(const fs::path& dir, const Shot& shot, const std::string& lang, const WindowSize& size) {
  return (dir / (std::string(shot.name) + "." + lang + "." + std::to_string(size.width) + "x" +
                 std::to_string(size.height) + ".json"))
      .string();
}

int runLayoutTour(const fs::path& dir, const std::string& lang, std::string& output) {
  fs::create_directories(dir);
  const fs::path script = dir / ("layout." + lang + ".zt");
  std::ofstream out(script);
  for (const Shot& s : kShots) {
    std::string setup = s.setup;
    // the first choice of language decides the tour's
    if (lang == "ru")
      if (auto at = setup.find("btnLangEn"); at != std::string::npos) setup.replace(at, 9, "btnLangRu");
    out << setup << "\n";
    for (const WindowSize& size : kLayoutSizes)
      out << "layout " << layoutFile(dir, s, lang, size) << " " << size.width << " " << size.height << "\n";
  }
  out.close();
  return runTourScript(script, dir / ("layout." + lang + ".out"), output);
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
  if (shot.expect == Expect::AlertHint) {
    // a hint rather than a refusal: a light card with a violet bar and dark words
    const Rect r = panelRect("alertBox");
    EXPECT_GT(share(pic, Rect{r.x + 20, r.y + 4, r.w - 40, r.h - 8}, [](Pixel p) { return near(p, 255, 255, 255, 2); }),
              0.4)
        << "the light hint card, slid down";
    EXPECT_GT(share(pic, Rect{r.x + 6, r.y + 12, 5, r.h - 24}, [](Pixel p) { return p.b > 200 && p.g < 140; }), 0.5)
        << "the violet bar";
    EXPECT_GT(share(pic, Rect{r.x + 20, r.y + 8, 200, r.h - 16}, dark), 0.015) << "the hint's words";
  }
}

// The words each row adds, drawn where they belong: (picture, label, what its letters are).
enum class Letters { Ink, Grey, White };
struct Seen {
  const char* shot;
  const char* label;
  Letters letters;
};
const Seen kSeen[] = {
    {"main", "statsExp", Letters::Ink},          // the experience in figures by its bar
    {"main", "statsLevel", Letters::White},      // the level's digits on the badge's dark face
    {"jobs", "jobPay1", Letters::White},         // the pay as credited, on the job's button
    {"jobs", "jobFood1", Letters::Ink},          // what the job costs
    {"jobs", "jobLevel2", Letters::Grey},        // the level a locked job needs
    {"food", "foodName1", Letters::Ink},
    {"food", "foodHype1", Letters::Ink},
    {"popularity", "photoGives", Letters::White},
    {"equipment", "equipGives1", Letters::Grey},
    {"profile", "profName2", Letters::Ink},
    {"profile", "profNeeds9", Letters::Grey},
    {"themes", "themeName0", Letters::Ink},
    {"types", "typeName3", Letters::Ink},
    {"partnerships", "btnPartnership1_needs", Letters::Grey},
    {"level_up", "lvlupTitle", Letters::Ink},
    {"level_up", "lvlupOpened", Letters::Ink},
    {"video_result", "qualityNote", Letters::Grey},
    {"food_ru", "foodName7", Letters::Ink},
};

bool lettersOf(Letters kind, Pixel p) {
  switch (kind) {
    case Letters::Ink: return dark(p);
    case Letters::Grey: return p.r + p.g + p.b < 480;
    case Letters::White: return light(p);
  }
  return false;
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

  for (const Seen& seen : kSeen) {
    SCOPED_TRACE(std::string(seen.shot) + ": " + seen.label);
    Picture pic = loadPicture(dir / (std::string(seen.shot) + ".png"));
    ASSERT_TRUE(pic);
    const Rect r = panelRect(seen.label);
    ASSERT_GT(r.w, 0);
    EXPECT_GT(share(*pic, r, [&](Pixel p) { return lettersOf(seen.letters, p); }), 0.03) << "its words are not drawn";
  }
  // the badge's face is dark enough for white digits (not the pale gold of the icon)
  Picture mainShot = loadPicture(dir / "main.png");
  ASSERT_TRUE(mainShot);
  const Rect badge = panelRect("levelBadge");
  EXPECT_GT(share(*mainShot, Rect{badge.x + 10, badge.y + 10, badge.w - 20, badge.h - 20},
                  [](Pixel p) { return p.r + p.g + p.b < 520 && p.r > p.b; }),
            0.4);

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

// What the renderer reports it drew on every screen of the tour, in both languages and
// at three window sizes, passes the layout check (texts fit and stay apart, nothing off
// its card, fingers have room).
TEST(WindowScreenshots, EveryScreenIsLaidOutCleanly) {
  const fs::path dir = fs::absolute("layout");
  fs::remove_all(dir);
  std::vector<std::string> faults;
  for (const std::string lang : kLanguages) {
    std::string output;
    EXPECT_EQ(runLayoutTour(dir, lang, output), 0) << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << output;
    for (const Shot& shot : kShots)
      for (const WindowSize& size : kLayoutSizes) {
        const std::string file = layoutFile(dir, shot, lang, size);
        std::ifstream in(file);
        ASSERT_TRUE(in) << "no layout report " << file;
        const auto json = nlohmann::json::parse(in, nullptr, false);
        const sdl::DrawReport report = sdl::DrawReport::fromJson(json);
        ASSERT_FALSE(report.items().empty()) << file;
        for (const std::string& f : sdl::checkLayout(report))
          faults.push_back(std::string(shot.name) + " (" + lang + ", " + std::to_string(size.width) + "x" +
                           std::to_string(size.height) + "): " + f);
      }
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << all;
}

}  // namespace
}  // namespace zentaro

#endif  // ZENTARO_HAVE_SDL

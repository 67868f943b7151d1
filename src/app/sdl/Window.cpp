// The game in a window: SDL2 for the window, input and sound, our renderer for the
// picture. The loop draws only when the scene changed or something animates, and
// otherwise sleeps until the next input or the next scheduled callback.
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>

#include <thread>
#endif

#include "app/GameHost.h"
#include "app/HouseAdOverlay.h"
#include "app/PlayerFiles.h"
#include "app/StoreFactory.h"
#include "app/WindowRuntime.h"
#include "app/sdl/Lazy.h"
#include "app/sdl/Renderer.h"
#include "app/sdl/SdlAudio.h"
#include "app/sdl/WithoutComposeTable.h"
#include "app/sdl/WindowInput.h"
#include "app/sdl/X11Present.h"
#include "app/sdl/X11Wait.h"
#include "platform/AssetDir.h"
#include "platform/HouseAdService.h"
#include "platform/Language.h"
#ifdef __EMSCRIPTEN__
#include "app/web/Page.h"
#endif

namespace zentaro {

namespace {

using sdl::Motion;
using sdl::Renderer;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Hands and snow drift at 12 pictures a second, as hand-drawn animation on twos: each
// picture wakes the loop and the X server, which in the idle winter window costs more
// than the drawing (at 16 a second it cost a core 0.33 %, at 12 0.27 %, measured)
constexpr double kEndlessFrameSeconds = 1.0 / 12.0;
// Nothing due: the loop sleeps until input, a stop signal (it wakes the loop) or this
constexpr int kLongestSleepMs = 5000;
constexpr double kResizeSettle = 0.12;                // a window being dragged larger waits this long

#ifndef __EMSCRIPTEN__
// A stop signal wakes the sleeping loop through SDL's own queue: the handler writes to a
// pipe, and a thread of ours turns the byte into SDL_QUIT (the loop saves and leaves);
// afterPush ends a wait that SDL's queue does not end.
class StopSignalWaker {
 public:
  explicit StopSignalWaker(std::function<void()> afterPush) : afterPush_(std::move(afterPush)) {
    if (pipe2(fds_, O_CLOEXEC) != 0) return;
    fcntl(fds_[1], F_SETFL, O_NONBLOCK);  // a handler never blocks on a full pipe
    thread_ = std::thread([this] { watch(); });
    setStopWakeFd(fds_[1]);
  }
  ~StopSignalWaker() {
    setStopWakeFd(-1);
    if (thread_.joinable()) {
      const char bye = 'x';
      if (write(fds_[1], &bye, 1) == 1) thread_.join();
      else thread_.detach();
    }
    if (fds_[0] >= 0) close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  StopSignalWaker(const StopSignalWaker&) = delete;
  StopSignalWaker& operator=(const StopSignalWaker&) = delete;

 private:
  void watch() {
    char byte = 0;
    for (;;) {
      const ssize_t n = read(fds_[0], &byte, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n != 1 || byte == 'x') return;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
      afterPush_();
    }
  }
  std::function<void()> afterPush_;
  int fds_[2] = {-1, -1};
  std::thread thread_;
};
#endif

struct SdlSession {
  bool video = false;
  ~SdlSession() {
    if (video) SDL_Quit();
  }
};

// The window's size: the portrait design scaled to most of the screen's height.
void initialSize(int& w, int& h) {
  float scale = 1.0f;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0)
    scale = std::clamp(static_cast<float>(usable.h) * 0.86f / sdl::kDesignHeight,
                       static_cast<float>(sdl::kMinimumWindowHeight) / sdl::kDesignHeight, 2.0f);
  w = static_cast<int>(std::lround(sdl::kDesignWidth * scale));
  h = static_cast<int>(std::lround(sdl::kDesignHeight * scale));
}

#ifndef __EMSCRIPTEN__  // a page has no place of its own
// The window's size and place are the player's: kept for the next start, unless the
// window is full screen or minimised then.
void rememberPlacement(SDL_Window* window, PlayerRecord& record) {
  const Uint32 flags = SDL_GetWindowFlags(window);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED)) return;
  WindowPlacement p;
  SDL_GetWindowPosition(window, &p.x, &p.y);
  SDL_GetWindowSize(window, &p.width, &p.height);
  if (p.width > 0 && p.height > 0) record.settings.window = p;
}
#endif

// Save codes go through the desktop's clipboard.
void connectClipboard(Clipboard& clipboard) {
  clipboard.read = [] {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  };
  clipboard.write = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
}

void setIcon(SDL_Window* window) {
  SDL_Surface* icon = sdl::SpriteCache::rasterize(assetDir() + "/sprites/appIcon.svg", 128, 128);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// Rasterised sprites are kept between runs: $XDG_CACHE_HOME/zentaro/sprites.
std::string spriteCacheDir() {
#ifdef __EMSCRIPTEN__
  return {};  // a page's files are gone when it closes
#else
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/zentaro/sprites";
  if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/.cache/zentaro/sprites";
  return {};
#endif
}

// (the system's clock straight, not through SDL's: it is read at every wake-up)
double monotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// For the start-up benchmark: the CLOCK_MONOTONIC time of the first presented frame.
void reportFirstFrame() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  std::cout << "first-frame " << (static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec) << std::endl;
}

// The system clock, moved to start at a chosen local time (--now): for trying seasons.
class ShiftedClock final : public Clock {
 public:
  explicit ShiftedClock(std::optional<DateTime> start)
      : offset_(start ? start->micros - system_.now().micros : 0) {}
  DateTime now() const override { return DateTime{system_.now().micros + offset_}; }

 private:
  SystemClock system_;
  int64_t offset_;
};

// A scene loaded in the background has its sprites rasterised by the window's renderer.
class RendererSprites final : public SpritePreloader {
 public:
  explicit RendererSprites(sdl::Renderer& renderer) : renderer_(renderer) {}
  bool preload(const SpriteUse& use) override { return renderer_.preloadSprite(use.name, use.width, use.height); }

 private:
  sdl::Renderer& renderer_;
};

class WindowGame {
 public:
  WindowGame(SDL_Window* window, SDL_Renderer* renderer, GameHost& host, sdl::Mixer& mixer)
      : window_(window), sdlRenderer_(renderer), host_(host), mixer_(mixer), painter_(renderer, assetDir()) {
    painter_.useDiskCache(spriteCacheDir());
    // SDL's software renderer draws into the window's own surface, which keeps its pixels
    // between frames: a frame sends the X server only the rectangles that changed
    SDL_RendererInfo info{};
    softwareOutput_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
    painter_.setRetained(true, softwareOutput_);
    if (softwareOutput_) x11_ = sdl::X11Present::open(window);
    x11Wait_ = sdl::X11Wait::open(window);
    host_.useSpritePreloader(&sprites_);
    host_.onSceneChanged = [this](SceneInstance&) {
      motion_.reset();
      input_.reset();
      dirty_ = true;
      hostAsked_ = false;
    };
  }
  ~WindowGame() {
    host_.onSceneChanged = nullptr;
    host_.useSpritePreloader(nullptr);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
  }
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  std::string error() const { return painter_.error(); }

  // From another thread, after it pushed an event to SDL's queue
  void wake() {
    if (x11Wait_) x11Wait_->wake();
  }

  // Until the window closes or a stop signal comes.
  void run(bool exitAfterFirstFrame) {
    begin();
    while (!quit_ && !stopRequested() && host_.running()) {
      waitForWork();
      if (!step(exitAfterFirstFrame)) break;
    }
  }

#ifdef __EMSCRIPTEN__
  // One turn of the browser's loop: the queued input, then a step. Returns how long the
  // page may sleep before the next turn (input wakes it sooner), or -1 once it is over.
  int browserTurn() {
    if (!begun_) begin();
    takeEvents();
    if (!step(false)) return -1;
    // the page's sound device sleeps while nothing plays: it costs a core's time otherwise
    web::soundPlaying(mixer_.isOpen() && sdl::mixerApi()->Playing(-1) > 0);
    return sleepMs();
  }
#endif

 private:
  void begin() {
    begun_ = true;
    updateViewport();
    last_ = monotonicSeconds();
  }

  // The game's frame and, when something changed, a picture. False: leave the loop.
  bool step(bool exitAfterFirstFrame) {
    if (quit_ || stopRequested()) return false;
    if (gameWantsFrame()) advance();
    if (!host_.running() || !host_.current()) return false;
    if (drawIfNeeded() && !drawnOnce_) {
      drawnOnce_ = true;
      if (exitAfterFirstFrame) {
        reportFirstFrame();
        return false;
      }
      afterFirstFrame();
    }
    mixer_.poll();
    return true;
  }

  Scene* scene() { return host_.current() ? host_.current()->scene.get() : nullptr; }

  // What the first picture does not need waits until it is on screen.
  void afterFirstFrame() {
#ifdef __EMSCRIPTEN__
    web::firstFrameShown();
#endif
    mixer_.open();  // opening a sound device takes a while
    setIcon(window_);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    painter_.trimDiskCache();
  }

  void updateViewport() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    painter_.setViewport(sdl::fitViewport(w, h));
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    pointScale_ = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    dirty_ = true;
  }

  // How long the loop may sleep: until the next frame of an animation, the next
  // scheduled callback of the game, or the next input.
  int sleepMs() {
    askHost();
    const double now = monotonicSeconds();
    if (dirty_) return 0;
    double until = kLongestSleepMs / 1000.0;
    // a resize settles before everything is rasterised again at the new size
    if (resizeAt_ > 0) until = std::min(until, resizeAt_ + kResizeSettle - now);
    if (busy_) until = std::min(until, last_ + kFrameSeconds - now);  // a load runs frame by frame
    if (!host_.paused()) {
      if (animating_) until = std::min(until, lastDraw_ + kFrameSeconds - now);
      else if (endless_) until = std::min(until, lastDraw_ + kEndlessFrameSeconds - now);
      if (due_) until = std::min(until, static_cast<double>(*due_ - gameTime_) / 1e6);
    }
    if (mixer_.music().isPlaying() && mixer_.pendingClip("music")) until = std::min(until, 0.05);
    return std::max(0, static_cast<int>(std::ceil(until * 1000.0)));
  }

  void waitForWork() {
    const int ms = sleepMs();
    sleptSinceFrame_ += ms / 1000.0;
    if (x11Wait_) {
      if (x11Wait_->wait(ms) != sdl::X11Wait::Woken::TimeUp) takeEvents();
      return;
    }
    SDL_Event e;
    if (ms > 0 ? SDL_WaitEventTimeout(&e, ms) : SDL_PollEvent(&e)) {
      eventsSinceFrame_ = true;
      handle(e);
      takeEvents();
    }
  }

  // SDL's events pumped and handled
  void takeEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      eventsSinceFrame_ = true;
      handle(e);
    }
  }

  // A wake-up only for the snow or a hand leaves the game's own frame out: nothing is due
  // and no component works every frame, so it runs as often as in an idle summer window.
  bool gameWantsFrame() {
    if (dirty_ || eventsSinceFrame_ || resizeAt_ > 0) return true;
    askHost();
    if (busy_) return true;
    const double since = monotonicSeconds() - last_;
    if (since >= kLongestSleepMs / 1000.0 - 0.002) return true;
    return due_ && *due_ <= gameTime_ + static_cast<int64_t>(std::llround(since * 1e6));
  }

  // What the loop asks of the game (whether it works every frame, when its next callback
  // is due) changes only when the game runs: its frame or an event. A wake-up for the
  // snow alone asks nothing again.
  void askHost() {
    if (hostAsked_) return;
    busy_ = host_.busy();
    due_ = host_.nextDue();
    hostAsked_ = true;
  }

  void advance() {
    eventsSinceFrame_ = false;
    const double now = monotonicSeconds();
    if (resizeAt_ > 0 && now - resizeAt_ >= kResizeSettle) {
      resizeAt_ = 0;
      updateViewport();
    }
    // a long stall is not game time; the sleeps the loop chose are
    const double dt = std::clamp(now - last_, 0.0, 1.0 + sleptSinceFrame_);
    sleptSinceFrame_ = 0;
    last_ = now;
    if (!host_.paused()) gameTime_ += static_cast<int64_t>(std::llround(dt * 1e6));
    host_.frame(gameTime_);
    hostAsked_ = false;
  }

  bool drawIfNeeded() {
    Scene* s = scene();
    if (!s) return false;
    const double now = monotonicSeconds();
    const bool changed = dirty_ || s->changes() != drawnChanges_;
    if (changed) motion_.observe(*s, now);
    // a transition starts only with a change, so without one a still screen stays still
    animating_ = (changed || animating_) && motion_.animating(*s, now);
    if (!changed && !animating_ && !(endless_ && now - lastDraw_ >= kEndlessFrameSeconds - 0.002)) return false;
    painter_.setLanguage(language::code());
    endless_ = painter_.draw(*s, motion_, now);
    present();
    drawnChanges_ = s->changes();
    dirty_ = false;
    lastDraw_ = now;
    return true;
  }

  void present() {
    if (!softwareOutput_ || painter_.changedAll()) {
      SDL_RenderPresent(sdlRenderer_);
      return;
    }
    const auto& rects = painter_.changedRects();
    if (rects.empty()) return;
    SDL_RenderFlush(sdlRenderer_);
    if (x11_ && x11_->send(rects.data(), static_cast<int>(rects.size()))) return;
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }

  SDL_FPoint designPoint(float windowX, float windowY) const {
    return sdl::toDesign(painter_.viewport(), windowX * pointScale_, windowY * pointScale_);
  }

  void pointerDown(SDL_FPoint p) {
    if (Scene* s = scene()) {
      input_.down(*s, p.x, p.y);
      motion_.setPressed(input_.pressed());
      dirty_ = true;
    }
  }

  void pointerUp(SDL_FPoint p) {
    Scene* s = scene();
    if (!s) return;
    Widget* target = input_.up(*s, p.x, p.y);
    motion_.setPressed(nullptr);
    dirty_ = true;
    if (target) runAction(*target);
  }

  void runAction(Widget& w) {
    const std::string error = host_.runAction(w);
    if (!error.empty()) std::cerr << "zentaro: " << error << "\n";
  }

  void hover(SDL_FPoint p) {
    Scene* s = scene();
    if (!s) return;
    const bool overControl = sdl::tappable(s->hitTest(p.x, p.y));
    if (overControl != overControl_) {
      overControl_ = overControl;
      SDL_SetCursor(overControl ? hand_ : arrow_);
    }
  }

  void key(const SDL_Keysym& k) {
    Scene* s = scene();
    if (!s) return;
    const sdl::KeyAction a = sdl::keyAction(k.sym, (k.mod & KMOD_SHIFT) != 0);
    auto call = [&](const char* op) {
      if (host_.current() && host_.current()->registry.hasOp(op)) {
        const std::string error = host_.current()->registry.call(op, {}, host_.elementResolver());
        if (!error.empty()) std::cerr << "zentaro: " << error << "\n";
      }
    };
    auto tapIfShown = [&](const char* id) {
      if (Widget* w = s->find(id); w && w->isVisible() && sdl::tappable(w)) runAction(*w);
    };
    switch (a.command) {
      case sdl::KeyCommand::CloseTop:
        if (Widget* close = sdl::topmostClose(*s)) runAction(*close);
        break;
      case sdl::KeyCommand::OpenBarCard:
        if (Widget* button = sdl::barButton(*s, a.barCard)) runAction(*button);
        break;
      case sdl::KeyCommand::Music: tapIfShown("musicButton"); break;
      case sdl::KeyCommand::FullScreen: {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        break;
      }
      case sdl::KeyCommand::KeyList: call("SettingsCard.showKeys"); break;
      case sdl::KeyCommand::Settings: call("SettingsCard.open"); break;
      case sdl::KeyCommand::Statistics: call("Statistics.open"); break;
      case sdl::KeyCommand::None: break;
    }
    dirty_ = true;
  }

  void handle(const SDL_Event& e) {
    hostAsked_ = false;  // (it may run an action)
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            resizeAt_ = monotonicSeconds();
            painter_.invalidate();  // the window's surface is a new one
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            painter_.invalidate();
            dirty_ = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED: host_.setPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            host_.setPaused(false);
            painter_.invalidate();
            dirty_ = true;
            break;
          case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
#ifdef __EMSCRIPTEN__
          // the page's tab is in view again (hiding it paused the game at once)
          case SDL_WINDOWEVENT_SHOWN:
            host_.setPaused(false);
            dirty_ = true;
            break;
#endif
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          pointerDown(designPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          pointerUp(designPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          hover(designPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const SDL_FPoint p = designPoint(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        if (e.type == SDL_FINGERDOWN) pointerDown(p);
        else pointerUp(p);
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat) key(e.key.keysym);
        break;
      default: break;
    }
  }

  SDL_Window* window_;
  SDL_Renderer* sdlRenderer_;
  GameHost& host_;
  sdl::Mixer& mixer_;
  Renderer painter_;
  RendererSprites sprites_{painter_};
  Motion motion_;
  sdl::TapTracker input_;
  float pointScale_ = 1;
  double last_ = 0, lastDraw_ = -1;
  double sleptSinceFrame_ = 0;  // how long the loop meant to sleep since the game's last frame
  double resizeAt_ = 0;  // when the window's size last changed, until the new size is taken
  int64_t gameTime_ = 0;
  uint64_t drawnChanges_ = ~uint64_t{0};
  bool dirty_ = true, animating_ = false, endless_ = false, quit_ = false, overControl_ = false;
  std::unique_ptr<sdl::X11Present> x11_;  // the X11 software window's present without a round trip
  std::unique_ptr<sdl::X11Wait> x11Wait_;  // on X11 the loop waits on the connection itself
  bool softwareOutput_ = false;
  bool eventsSinceFrame_ = false;  // events came since the game's last frame
  // whether the game works every frame, asked when the loop chose its sleep: it holds
  // until the game's next frame or an event (the frame is wanted for either anyway)
  bool busy_ = true;
  std::optional<int64_t> due_;
  bool hostAsked_ = false;
  bool begun_ = false, drawnOnce_ = false;
  SDL_Cursor* hand_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
};

#ifdef __EMSCRIPTEN__
using WindowBrowser = web::PageBrowser;
#else
using WindowBrowser = SystemBrowser;
#endif

// Everything a running game holds, from its clock to the window's loop.
struct WindowSession {
  WindowSession(SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<KeyValueStore> ownStore,
                PlayerRecord record, const CommandLine& commandLine, std::optional<DateTime> start)
      : options(commandLine),
        store(std::move(ownStore)),
        clock(start),
        seeds(options.seed ? SeedSource(*options.seed) : SeedSource::fromDevice()),
        platform{clock, *store, mixer.music(), mixer.effects(), browser, ads, seeds, options.settings},
        host(platform),
        game(window, renderer, host, mixer) {
    host.record() = std::move(record);
    connectClipboard(host.clipboard());
    followSaveOpenedLater(*store, host);
  }

  // False (told on standard error) when the renderer cannot draw.
  bool ready() const {
    if (game.error().empty()) return true;
    std::cerr << "zentaro: " << game.error() << "\n";
    return false;
  }
  void launch() {
    overlay.emplace(host, ads);  // after the window's own scene hook: it chains to it
    const bool firstStart = store->entries().empty();
    host.launch();
    if (const auto lang = firstStartLanguage(options, host.record()); firstStart && lang) language::code() = *lang;
  }

  CommandLine options;
  std::unique_ptr<KeyValueStore> store;
  ShiftedClock clock;
  sdl::Mixer mixer;
  WindowBrowser browser;
  HouseAdService ads;
  SeedSource seeds;
  Platform platform;
  GameHost host;
  WindowGame game;
  std::optional<HouseAdOverlay> overlay;
};

}  // namespace

int runWindow(const CommandLine& options) {
  // our own handlers for SIGINT / SIGTERM: the loop saves and leaves
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Our renderer is made for SDL's software renderer (shapes baked into textures, plain
  // copies): it starts at once and needs no GL stack. SDL_RENDER_DRIVER still chooses.
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  if (!driver || std::string(driver) == "software") {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own surface, no GL behind it
  }
#ifndef __EMSCRIPTEN__
  const auto unset = [](const char* name) {
    const char* v = std::getenv(name);
    return !v || !*v;
  };
  if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER")) {
    std::cerr << "zentaro: no display to open a window on; play in a desktop session, or without a window: "
                 "zentaro --headless\n";
    return 1;
  }
#endif
  SdlSession session;
  int started = 0;
  {
    sdl::WithoutComposeTable noCompose;
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  if (started != 0) {
    std::cerr << "zentaro: no display to open a window on (" << SDL_GetError()
              << "); play in a desktop session, or without a window: zentaro --headless\n";
    return 1;
  }
  session.video = true;
#ifndef __EMSCRIPTEN__
  // without a display SDL falls back to its invisible drivers: only on request
  const std::string videoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if ((videoDriver == "offscreen" || videoDriver == "dummy") && !(requested && videoDriver == requested)) {
    std::cerr << "zentaro: no display to open a window on; play in a desktop session, or without a window: "
                 "zentaro --headless\n";
    return 1;
  }
#endif

  std::optional<DateTime> start;
  if (options.now) {
    start = DateTime::parse(*options.now);
    if (!start) {
      std::cerr << "zentaro: --now takes \"YYYY-MM-DD HH:MM:SS\"\n";
      return 2;
    }
  }
  std::string error;
#ifdef __EMSCRIPTEN__
  auto store = web::openPageStore(options.memoryStore, error);
#else
  auto store = openStoreOrPlayOn(options.memoryStore, options.dataDir);  // a save it cannot open is told in the game
#endif
  if (!store) {
    std::cerr << "zentaro: " << error << "\n";
    return 1;
  }

#ifdef __EMSCRIPTEN__
  PlayerRecord record = web::keptInPage(loadPlayerRecord(web::withSaveFolder(options)));
#else
  PlayerRecord record = loadPlayerRecord(options);
#endif
  int w = 0, h = 0, x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  initialSize(w, h);
  if (const auto& placed = record.settings.window) {  // where the player left it
    w = std::max(placed->width, sdl::kDesignWidth / 2);
    h = std::max(placed->height, sdl::kDesignHeight / 2);
    // a place on a screen that is gone (or moved) is not used
    SDL_Rect usable;
    const SDL_Rect wanted{placed->x, placed->y, w, h};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && SDL_HasIntersection(&usable, &wanted)) {
      x = placed->x;
      y = placed->y;
    }
  }
#ifdef __EMSCRIPTEN__
  // SDL's software renderer draws a page's canvas at its CSS size only: the browser scales it
  constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE;
#else
  constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  SDL_Window* window = SDL_CreateWindow("Zentaro", x, y, w, h, kWindowFlags);
  if (!window) {
    std::cerr << "zentaro: cannot open a window (" << SDL_GetError()
              << "); play in a desktop session, or without a window: zentaro --headless\n";
    return 1;
  }
  SDL_SetWindowMinimumSize(window, sdl::kMinimumWindowWidth, sdl::kMinimumWindowHeight);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::cerr << "zentaro: cannot draw in the window: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(window);
    return 1;
  }

#ifdef __EMSCRIPTEN__
  // The page's event loop runs the game once main has returned: the session stays.
  auto* s = new WindowSession(window, renderer, std::move(store), std::move(record), options, start);
  if (!s->ready()) return 1;
  s->launch();
#ifdef ZENTARO_WEB_TEST_HOOK
  web::exposeConsole(s->host, *s->store);
#endif
  web::runLoop([s] { return s->game.browserTurn(); }, [s] { s->host.setPaused(true); });
  session.video = false;  // SDL goes on with the page
  return 0;
#else
  int code = 0;
  {
    WindowSession s(window, renderer, std::move(store), std::move(record), options, start);
    if (!s.ready()) {
      code = 1;
    } else {
      installStopSignals();
      const StopSignalWaker waker([&s] { s.game.wake(); });
      s.launch();
      s.game.run(std::getenv("ZENTARO_EXIT_AFTER_FIRST_FRAME") != nullptr);
      if (!s.host.startupError().empty()) code = 1;
      rememberPlacement(window, s.host.record());
      s.host.quit();  // paused, so saved
      s.host.record().save();  // also when the main screen was not up to save it
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return code;
#endif
}

}  // namespace zentaro

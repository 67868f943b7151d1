// A software window on X11 sends its changed rectangles to the X server itself: what the
// server then shows in the window must be exactly the surface's pixels in those
// rectangles (clipped to the window), and nothing outside them. And its loop waits on the
// X connection itself: each kind of input must end the wait. Runs a virtual X server
// (Xvfb) of its own.
#ifdef ZENTARO_HAVE_SDL

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/sdl/X11Present.h"
#include "app/sdl/X11Wait.h"

extern char** environ;

namespace zentaro {
namespace {

// Xvfb on a display number it picks itself, for as long as this lives.
struct VirtualDisplay {
  VirtualDisplay() {
    int fds[2];
    if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{"Xvfb", "-displayfd", fd, "-screen", "0", "320x240x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid, "/usr/bin/Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char buf[16] = {};
    ssize_t got = 0;
    while (pid > 0 && got < 15) {
      const ssize_t n = read(fds[0], buf + got, static_cast<size_t>(15 - got));
      if (n <= 0) break;
      got += n;
      if (buf[got - 1] == '\n') break;
    }
    close(fds[0]);
    if (got > 1) name = ":" + std::string(buf, static_cast<size_t>(got - 1));
  }
  ~VirtualDisplay() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  pid_t pid = -1;
  std::string name;
};

// The Xlib calls of a second client, which moves the pointer over the game's window and
// reads what the server shows in it (only what the game's connection has flushed)
struct OtherClient {
  OtherClient() {
    void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    auto open = lib ? reinterpret_cast<decltype(&XOpenDisplay)>(dlsym(lib, "XOpenDisplay")) : nullptr;
    warp = lib ? reinterpret_cast<decltype(&XWarpPointer)>(dlsym(lib, "XWarpPointer")) : nullptr;
    sync = lib ? reinterpret_cast<decltype(&XSync)>(dlsym(lib, "XSync")) : nullptr;
    close = lib ? reinterpret_cast<decltype(&XCloseDisplay)>(dlsym(lib, "XCloseDisplay")) : nullptr;
    getImage = lib ? reinterpret_cast<decltype(&XGetImage)>(dlsym(lib, "XGetImage")) : nullptr;
    display = open && warp && sync && close && getImage ? open(nullptr) : nullptr;
  }
  ~OtherClient() {
    if (display) close(display);
  }
  // the pointer to a point of the screen (the window is at its top left), told to the server
  void movePointer(int x, int y) {
    warp(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    sync(display, False);
  }
  decltype(&XWarpPointer) warp = nullptr;
  decltype(&XSync) sync = nullptr;
  decltype(&XCloseDisplay) close = nullptr;
  decltype(&XGetImage) getImage = nullptr;
  Display* display = nullptr;
};

// The picture of one round of sends
uint32_t patternAt(int x, int y, int round) {
  return 0xFF000000u | static_cast<uint32_t>(x * 2 + round) << 16 | static_cast<uint32_t>(y * 3) << 8 |
         static_cast<uint32_t>(0x5A + round);
}

struct PresentCase {
  const char* name;
  size_t sharedBytes;  // the shared memory the pictures go through (0: none)
  int rounds;          // pictures sent one after the other, each different
  bool whole;          // the last round also sends the whole window (larger than a small ring)
  bool shares;         // whether the pictures went through shared memory
};

// In a child process (SDL's session bus connection is not freed at exit): how many
// pixels the server shows wrong, or -1 when the window could not be made.
int wrongPixelsShown(const PresentCase& c) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // SDL's own X11 framebuffer
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return -1;
  constexpr int kW = 96, kH = 64;
  SDL_Window* window = SDL_CreateWindow("present", 0, 0, kW, kH, SDL_WINDOW_SHOWN);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || surface->format->BytesPerPixel != 4) return -1;
  // black on the server first, through SDL's own present
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (SDL_UpdateWindowSurface(window) != 0) return -1;
  auto present = sdl::X11Present::open(window, c.sharedBytes);
  if (!present) return -1;
  // one inside, one over the right and bottom edges, one wholly outside
  const SDL_Rect rects[] = {{4, 6, 10, 7}, {80, 50, 40, 40}, {200, 10, 5, 5}, {0, 0, kW, kH}};
  const int last = c.rounds - 1;
  for (int round = 0; round < c.rounds; ++round) {
    for (int y = 0; y < kH; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < kW; ++x) {
        const uint32_t p = patternAt(x, y, round);
        row[x] = SDL_MapRGB(surface->format, static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p));
      }
    }
    if (!present->send(rects, round == last && c.whole ? 4 : 3)) return -1;
  }
  if (present->sharesMemory() != c.shares || !present->flushesWithoutReading()) {
    std::fprintf(stderr, "shared memory used: %d, flushes without reading: %d\n", present->sharesMemory(),
                 present->flushesWithoutReading());
    return -1;
  }
  // read by another client: the server has what the send flushed (the server may draw
  // it a moment after this client asks, so it asks again for a while)
  OtherClient other;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!other.display || !SDL_GetWindowWMInfo(window, &info)) return -1;
  auto sent = [&](int x, int y) {
    const SDL_Point p{x, y};
    for (int i = 0; i < (c.whole ? 4 : 3); ++i)
      if (SDL_PointInRect(&p, &rects[i])) return true;
    return false;
  };
  int wrong = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    XImage* shown = other.getImage(other.display, info.info.x11.window, 0, 0, kW, kH, AllPlanes, ZPixmap);
    if (!shown) return -1;
    wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const uint32_t got = static_cast<uint32_t>(XGetPixel(shown, x, y)) & 0xFFFFFFu;
        const uint32_t want = sent(x, y) ? patternAt(x, y, last) & 0xFFFFFFu : 0;
        if (got != want && wrong++ < 5 && attempt == 99) std::fprintf(stderr, "at %d, %d: %06x, not %06x\n", x, y, got, want);
      }
    XDestroyImage(shown);
    if (wrong == 0) break;
    SDL_Delay(50);
  }
  return wrong;
}

TEST(X11Present, TheServerShowsExactlyTheSentRectanglesOfTheSurface) {
  VirtualDisplay display;
  if (display.name.empty()) GTEST_SKIP() << "no virtual X server (Xvfb) here";
  setenv("DISPLAY", display.name.c_str(), 1);
  const PresentCase cases[] = {
      {"through the default shared memory", sdl::X11Present::kSharedBytes, 1, false, true},
      // 1.2 KB a round: the ring is written over many times
      {"through a small ring, round after round", 8 * 1024, 40, false, true},
      // the whole window (24 KB) goes in requests, the rest through the ring
      {"a rectangle larger than the ring", 8 * 1024, 3, true, true},
      {"in the requests", 0, 3, true, false},
  };
  for (const PresentCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(_exit(wrongPixelsShown(c) == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
  }
}

TEST(X11Present, OnlyForAnX11Window) {
  EXPECT_EQ(sdl::X11Present::open(nullptr), nullptr);
  EXPECT_EQ(sdl::X11Wait::open(nullptr), nullptr);
}

bool motionTaken() {
  bool moved = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) moved = moved || e.type == SDL_MOUSEMOTION;
  return moved;
}

// In a child process: 0 when every kind of input ends the wait as it should, else the
// number of the first step that failed (100 and up: the window could not be made)
int waitStepFailing() {
  using Woken = sdl::X11Wait::Woken;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 100;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("wait", 0, 0, 96, 64, SDL_WINDOW_SHOWN);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  auto wait = sdl::X11Wait::open(window);
  auto present = sdl::X11Present::open(window);
  OtherClient other;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  const SDL_Rect corner{0, 0, 8, 8};
  if (!surface || !wait || !present || !other.display || !SDL_GetWindowWMInfo(window, &info)) return 101;
  if (!present->send(&corner, 1)) return 102;  // its first picture sets up the shared memory (a round trip)
  for (int i = 0; i < 50 && wait->wait(20) != Woken::TimeUp; ++i) motionTaken();  // the window's own making
  // nothing came: the time is up with nothing to pump
  if (wait->wait(20) != Woken::TimeUp) return 1;
  // the server sends an event while the loop sleeps: the wait ends for it, long before
  // its time (a missed event would end it as time up or as SDL's periodic pump)
  std::thread mover([&] {
    SDL_Delay(50);
    other.movePointer(30, 20);
  });
  const Woken moved = wait->wait(20000);
  mover.join();
  if (moved != Woken::Input) return 2;
  if (!motionTaken()) return 3;
  // an event read from the socket before the wait (by a round trip of SDL's connection,
  // as a flush may read): the socket has nothing more, Xlib's queue has it
  other.movePointer(40, 30);
  other.sync(info.info.x11.display, False);
  if (wait->wait(20000) != Woken::Input) return 4;
  if (!motionTaken()) return 5;
  // an event that came just before a picture is sent, in the loop's usual turn (a time
  // up, then a picture): the picture's write reads it
  if (wait->wait(20) != Woken::TimeUp) return 12;
  other.movePointer(50, 40);
  if (!present->send(&corner, 1)) return 9;
  if (wait->wait(20000) != Woken::Input) return 10;
  if (!motionTaken()) return 11;
  // an event in SDL's own queue
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  if (wait->wait(20000) != Woken::Input) return 6;
  motionTaken();
  // another thread pushed an event and wakes the loop
  std::thread waker([&] {
    SDL_Delay(50);
    SDL_PushEvent(&user);
    wait->wake();
  });
  const Woken woken = wait->wait(20000);
  waker.join();
  if (woken != Woken::Input) return 7;
  SDL_Event e;
  if (!SDL_PollEvent(&e) || e.type != SDL_USEREVENT) return 8;
  return 0;
}

TEST(X11Wait, EndsForEveryKindOfInput) {
  VirtualDisplay display;
  if (display.name.empty()) GTEST_SKIP() << "no virtual X server (Xvfb) here";
  setenv("DISPLAY", display.name.c_str(), 1);
  EXPECT_EXIT(_exit(waitStepFailing()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zentaro

#endif
#endif

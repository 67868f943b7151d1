// A software window on X11 sends its changed rectangles to the X server itself: what the
// server then shows in the window must be exactly the surface's pixels in those
// rectangles (clipped to the window), and nothing outside them. Runs a virtual X server
// (Xvfb) of its own.
#ifdef ZENTARO_HAVE_SDL

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/sdl/X11Present.h"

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

uint32_t patternAt(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(y * 3) << 8 | 0x5Au; }

// In a child process (SDL's session bus connection is not freed at exit): how many
// pixels the server shows wrong, or -1 when the window could not be made.
int wrongPixelsShown() {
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
  for (int y = 0; y < kH; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < kW; ++x) row[x] = SDL_MapRGB(surface->format, static_cast<Uint8>(x * 2), static_cast<Uint8>(y * 3), 0x5A);
  }
  auto present = sdl::X11Present::open(window);
  // one inside, one over the right and bottom edges, one wholly outside
  const SDL_Rect rects[] = {{4, 6, 10, 7}, {80, 50, 40, 40}, {200, 10, 5, 5}};
  if (!present || !present->send(rects, 3)) return -1;
  // the same connection's next round trip comes after the server drew them
  void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  auto getImage = lib ? reinterpret_cast<decltype(&XGetImage)>(dlsym(lib, "XGetImage")) : nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!getImage || !SDL_GetWindowWMInfo(window, &info)) return -1;
  XImage* shown = getImage(info.info.x11.display, info.info.x11.window, 0, 0, kW, kH, AllPlanes, ZPixmap);
  if (!shown) return -1;
  auto sent = [&](int x, int y) {
    const SDL_Point p{x, y};
    for (const SDL_Rect& r : rects)
      if (SDL_PointInRect(&p, &r)) return true;
    return false;
  };
  int wrong = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const uint32_t got = static_cast<uint32_t>(XGetPixel(shown, x, y)) & 0xFFFFFFu;
      const uint32_t want = sent(x, y) ? patternAt(x, y) & 0xFFFFFFu : 0;
      if (got != want && wrong++ < 5) std::fprintf(stderr, "at %d, %d: %06x, not %06x\n", x, y, got, want);
    }
  XDestroyImage(shown);
  return wrong;
}

TEST(X11Present, TheServerShowsExactlyTheSentRectanglesOfTheSurface) {
  VirtualDisplay display;
  if (display.name.empty()) GTEST_SKIP() << "no virtual X server (Xvfb) here";
  setenv("DISPLAY", display.name.c_str(), 1);
  EXPECT_EXIT(_exit(wrongPixelsShown() == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(X11Present, OnlyForAnX11Window) { EXPECT_EQ(sdl::X11Present::open(nullptr), nullptr); }

}  // namespace
}  // namespace zentaro

#endif
#endif

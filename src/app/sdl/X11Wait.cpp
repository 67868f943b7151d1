#include "app/sdl/X11Wait.h"

#include <algorithm>
#include <chrono>

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>

#include "app/sdl/X11Loaded.h"
#endif

namespace zentaro::sdl {

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
namespace {

struct XlibWaitCalls {
  decltype(&XEventsQueued) eventsQueued = nullptr;
  decltype(&XFlush) flush = nullptr;
};

const XlibWaitCalls* loadedWaitCalls() {
  static const XlibWaitCalls* calls = [] () -> const XlibWaitCalls* {
    void* lib = loadedLibrary("libX11.so.6");
    static XlibWaitCalls c;
    const bool all = loadedSymbol(lib, "XEventsQueued", c.eventsQueued) && loadedSymbol(lib, "XFlush", c.flush);
    return all ? &c : nullptr;
  }();
  return calls;
}

class XlibWait final : public X11Wait {
 public:
  XlibWait(const XlibWaitCalls& x, Display* display, const int wakeFds[2])
      : x_(x), display_(display), wakeRead_(wakeFds[0]), wakeWrite_(wakeFds[1]) {}
  ~XlibWait() override {
    close(wakeRead_);
    close(wakeWrite_);
  }
  XlibWait(const XlibWait&) = delete;
  XlibWait& operator=(const XlibWait&) = delete;

  Woken wait(int ms) override {
    const Uint64 now = nowMs();
    // what SDL's pump asked of the server goes out before the loop sleeps (a window
    // manager's ping is answered in the pump); each picture's present flushes anyway
    if (pumpedSinceFlush_ || now >= flushDueAt_) {
      x_.flush(display_);
      pumpedSinceFlush_ = false;
      flushDueAt_ = now + kPumpEveryMs;
    }
    // read already, by SDL or by a flush: the socket has nothing more to tell
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || x_.eventsQueued(display_, QueuedAlready) > 0)
      return pumping(now, Woken::Input);
    pollfd fds[2] = {{ConnectionNumber(display_), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    const int ready = poll(fds, 2, ms);
    if (fds[1].revents & POLLIN) drainWakes();
    // (a wait that ran out lasted `ms` at least: the clock is not read again for it)
    const Uint64 after = now + static_cast<Uint64>(std::max(ms, 0));
    // input, a hang-up (SDL's pump tells of a lost connection), a signal (EINTR)
    if (ready != 0) return pumping(after, Woken::Input);
    return after >= pumpDueAt_ ? pumping(after, Woken::PumpDue) : Woken::TimeUp;
  }

  void wake() override {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(wakeWrite_, &byte, 1);  // a full pipe wakes already
  }

 private:
  static Uint64 nowMs() {
    return static_cast<Uint64>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
  }

  Woken pumping(Uint64 now, Woken why) {
    pumpDueAt_ = now + kPumpEveryMs;
    pumpedSinceFlush_ = true;
    return why;
  }

  void drainWakes() {
    char bytes[64];
    while (read(wakeRead_, bytes, sizeof bytes) > 0) {
    }
  }

  const XlibWaitCalls& x_;
  Display* display_;
  int wakeRead_, wakeWrite_;
  Uint64 pumpDueAt_ = 0, flushDueAt_ = 0;
  bool pumpedSinceFlush_ = true;
};

}  // namespace

std::unique_ptr<X11Wait> X11Wait::open(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return nullptr;
  const XlibWaitCalls* x = loadedWaitCalls();
  int fds[2];
  if (!x || pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return nullptr;
  return std::make_unique<XlibWait>(*x, info.info.x11.display, fds);
}

#else

std::unique_ptr<X11Wait> X11Wait::open(SDL_Window*) { return nullptr; }

#endif

}  // namespace zentaro::sdl

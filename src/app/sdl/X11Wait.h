#pragma once
// On X11 the loop waits for input on the X connection itself. SDL's own wait pumps its
// events on every wake-up, and each pump reads the socket several times even when
// nothing came: for the snow's 12 pictures a second that is most of the loop's system
// calls. Here a picture that is simply due goes straight on, and SDL's events are
// pumped only when the server sent something, something is already queued, or SDL's
// own periodic work (the screensaver's) is due.
#include <SDL.h>

#include <memory>

namespace zentaro::sdl {

class X11Wait {
 public:
  // How often SDL's events are pumped at the least, while the loop wakes
  static constexpr Uint64 kPumpEveryMs = 1000;

  // nullptr unless SDL's video driver is x11 (other drivers, the browser: SDL waits)
  static std::unique_ptr<X11Wait> open(SDL_Window* window);
  virtual ~X11Wait() = default;

  enum class Woken {
    TimeUp,  // nothing came: nothing to pump
    Input,   // the server sent something, something is queued, a wake() or a signal
    PumpDue, // nothing came, but SDL's periodic work is due: pump
  };
  // Sleeps up to ms (0: only looks) until the X server sends something, wake() is
  // called or a signal comes. SDL's events are to be pumped unless the time was up.
  virtual Woken wait(int ms) = 0;

  // Ends a wait from another thread (after it pushed an event to SDL's queue)
  virtual void wake() = 0;
};

}  // namespace zentaro::sdl

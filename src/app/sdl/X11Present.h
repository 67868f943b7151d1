#pragma once
// A software window on X11 sends its changed rectangles to the X server itself: SDL's
// own present waits for the server's reply to an XSync after every picture, a second
// wake-up of the loop for each of the snow's pictures. The pixels are copied out of the
// window's surface (into shared memory the server reads, or into the requests where it
// cannot), so the next picture may be drawn at once.
#include <SDL.h>

#include <cstddef>
#include <memory>

namespace zentaro::sdl {

class X11Present {
 public:
  // nullptr unless the window is an X11 window whose surface is SDL's X11 framebuffer
  // (other video drivers, a framebuffer kept in a texture, the browser: SDL presents)
  // (sharedBytes: the shared memory the pictures go through; 0 or a server that cannot
  // share memory: the pixels go in the requests)
  static std::unique_ptr<X11Present> open(SDL_Window* window, size_t sharedBytes = kSharedBytes);
  virtual ~X11Present() = default;

  // a snow picture's rectangles take ~14 KB: a round trip every ~36 of them
  static constexpr size_t kSharedBytes = 512 * 1024;

  // The rectangles of the window's surface, sent and flushed without waiting for the
  // server. False when they could not be sent: the caller presents through SDL.
  virtual bool send(const SDL_Rect* rects, int count) = 0;

  // Whether the pictures sent so far went through shared memory
  virtual bool sharesMemory() const = 0;
  // Whether a picture's flush leaves the socket unread when the write read nothing
  virtual bool flushesWithoutReading() const = 0;
};

}  // namespace zentaro::sdl

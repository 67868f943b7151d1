#pragma once
// A software window on X11 sends its changed rectangles to the X server itself: SDL's
// own present waits for the server's reply to an XSync after every picture, a second
// wake-up of the loop for each of the snow's pictures. The pixels are copied into the
// requests (XPutImage, not shared memory), so the next picture may be drawn at once.
#include <SDL.h>

#include <memory>

namespace zentaro::sdl {

class X11Present {
 public:
  // nullptr unless the window is an X11 window whose surface is SDL's X11 framebuffer
  // (other video drivers, a framebuffer kept in a texture, the browser: SDL presents)
  static std::unique_ptr<X11Present> open(SDL_Window* window);
  virtual ~X11Present() = default;

  // The rectangles of the window's surface, sent and flushed without waiting for the
  // server. False when they could not be sent: the caller presents through SDL.
  virtual bool send(const SDL_Rect* rects, int count) = 0;
};

}  // namespace zentaro::sdl

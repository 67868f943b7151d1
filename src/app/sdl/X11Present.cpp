#include "app/sdl/X11Present.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#include "app/sdl/X11Loaded.h"
#endif

namespace zentaro::sdl {

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
namespace {

// The few Xlib calls a present needs
struct XlibCalls {
  decltype(&XCreateGC) createGC = nullptr;
  decltype(&XFreeGC) freeGC = nullptr;
  decltype(&XPutImage) putImage = nullptr;
  decltype(&XFlush) flush = nullptr;
  decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
  decltype(&XCreateImage) createImage = nullptr;
};

const XlibCalls* loadedXlib() {
  static const XlibCalls* calls = [] () -> const XlibCalls* {
    void* lib = loadedLibrary("libX11.so.6");
    static XlibCalls c;
    const bool all = loadedSymbol(lib, "XCreateGC", c.createGC) && loadedSymbol(lib, "XFreeGC", c.freeGC) &&
                     loadedSymbol(lib, "XPutImage", c.putImage) && loadedSymbol(lib, "XFlush", c.flush) &&
                     loadedSymbol(lib, "XGetWindowAttributes", c.getWindowAttributes) &&
                     loadedSymbol(lib, "XCreateImage", c.createImage);
    return all ? &c : nullptr;
  }();
  return calls;
}

// SDL keeps a window's framebuffer in a texture (under this name) when a GPU renderer
// could be made for it; then the surface is not what the X server shows.
constexpr const char* kSdlWindowTextureData = "_SDL_WindowTextureData";

class XlibPresent final : public X11Present {
 public:
  XlibPresent(const XlibCalls& x, SDL_Window* window, Display* display, Window xwindow, Visual* visual, int depth, GC gc)
      : x_(x), window_(window), display_(display), xwindow_(xwindow), visual_(visual), depth_(depth), gc_(gc) {}
  ~XlibPresent() override {
    dropImage();
    x_.freeGC(display_, gc_);
    x_.flush(display_);
  }
  XlibPresent(const XlibPresent&) = delete;
  XlibPresent& operator=(const XlibPresent&) = delete;

  bool send(const SDL_Rect* rects, int count) override {
    if (SDL_GetWindowData(window_, kSdlWindowTextureData)) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !matchImage(*surface)) return false;
    for (int i = 0; i < count; ++i) {
      SDL_Rect r;
      const SDL_Rect whole{0, 0, surface->w, surface->h};
      if (!SDL_IntersectRect(&rects[i], &whole, &r)) continue;
      x_.putImage(display_, xwindow_, gc_, image_, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                  static_cast<unsigned>(r.h));
    }
    x_.flush(display_);
    return true;
  }

 private:
  // An image header over the surface's own pixels, made again when SDL makes a new surface
  bool matchImage(const SDL_Surface& s) {
    if (image_ && image_->data == static_cast<char*>(s.pixels) && image_->width == s.w && image_->height == s.h &&
        image_->bytes_per_line == s.pitch)
      return true;
    dropImage();
    if (s.format->BytesPerPixel != 4) return false;
    image_ = x_.createImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, static_cast<char*>(s.pixels),
                            static_cast<unsigned>(s.w), static_cast<unsigned>(s.h), 32, s.pitch);
    if (!image_) return false;
    image_->byte_order = SDL_BYTEORDER == SDL_BIG_ENDIAN ? MSBFirst : LSBFirst;  // as SDL's own image
    const bool same = image_->bits_per_pixel == 32 && image_->red_mask == s.format->Rmask &&
                      image_->green_mask == s.format->Gmask && image_->blue_mask == s.format->Bmask;
    if (!same) dropImage();
    return same;
  }

  void dropImage() {
    if (!image_) return;
    image_->data = nullptr;  // the pixels are the surface's
    XDestroyImage(image_);
    image_ = nullptr;
  }

  const XlibCalls& x_;
  SDL_Window* window_;
  Display* display_;
  Window xwindow_;
  Visual* visual_;
  int depth_;
  GC gc_;
  XImage* image_ = nullptr;
};

}  // namespace

std::unique_ptr<X11Present> X11Present::open(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return nullptr;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  const XlibCalls* x = loadedXlib();
  if (!x) return nullptr;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  XWindowAttributes attributes{};
  if (!x->getWindowAttributes(display, xwindow, &attributes) || !attributes.visual) return nullptr;
  XGCValues values{};
  values.graphics_exposures = False;
  GC gc = x->createGC(display, xwindow, GCGraphicsExposures, &values);
  if (!gc) return nullptr;
  return std::make_unique<XlibPresent>(*x, window, display, xwindow, attributes.visual, attributes.depth, gc);
}

#else

std::unique_ptr<X11Present> X11Present::open(SDL_Window*) { return nullptr; }

#endif

}  // namespace zentaro::sdl

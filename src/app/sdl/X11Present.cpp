#include "app/sdl/X11Present.h"

#include <SDL_syswm.h>

#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <X11/Xlib.h>
#include <X11/Xlibint.h>  // Xlib's interface for extensions: its lock and _XSend
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shmproto.h>  // the shared memory extension's requests
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

#include "app/sdl/X11Loaded.h"
// (Xlib's header for extensions defines these, against the standard library's)
#undef min
#undef max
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
  decltype(&XSync) sync = nullptr;
  decltype(&XSetErrorHandler) setErrorHandler = nullptr;
  decltype(&XEventsQueued) eventsQueued = nullptr;
  decltype(&_XSend) send = nullptr;
  // (for the shared memory's requests written into Xlib's queue ourselves)
  decltype(&XQueryExtension) queryExtension = nullptr;
  decltype(&_XGetRequest) getRequest = nullptr;
  decltype(&_XFlushGCCache) flushGCCache = nullptr;
};

struct xcb_connection_t;
// Whether the connection read from the socket: XCB's count of bytes read (libxcb is
// Xlib's own transport; libX11-xcb gives its connection)
struct XcbCalls {
  xcb_connection_t* (*connectionOf)(Display*) = nullptr;
  uint64_t (*totalRead)(xcb_connection_t*) = nullptr;
};

// The shared memory extension's calls (libXext, which SDL loads for its own framebuffer)
struct XShmCalls {
  decltype(&XShmQueryExtension) query = nullptr;
  decltype(&XShmAttach) attach = nullptr;
  decltype(&XShmDetach) detach = nullptr;
  decltype(&XShmCreateImage) createImage = nullptr;
  decltype(&XShmPutImage) putImage = nullptr;
};

const XlibCalls* loadedXlib() {
  static const XlibCalls* calls = [] () -> const XlibCalls* {
    void* lib = loadedLibrary("libX11.so.6");
    static XlibCalls c;
    const bool all = loadedSymbol(lib, "XCreateGC", c.createGC) && loadedSymbol(lib, "XFreeGC", c.freeGC) &&
                     loadedSymbol(lib, "XPutImage", c.putImage) && loadedSymbol(lib, "XFlush", c.flush) &&
                     loadedSymbol(lib, "XGetWindowAttributes", c.getWindowAttributes) &&
                     loadedSymbol(lib, "XCreateImage", c.createImage) && loadedSymbol(lib, "XSync", c.sync) &&
                     loadedSymbol(lib, "XSetErrorHandler", c.setErrorHandler) &&
                     loadedSymbol(lib, "XEventsQueued", c.eventsQueued);
    loadedSymbol(lib, "_XSend", c.send);  // without it, a flush reads afterwards
    // without them, each rectangle is asked for through XShmPutImage
    loadedSymbol(lib, "XQueryExtension", c.queryExtension);
    loadedSymbol(lib, "_XGetRequest", c.getRequest);
    loadedSymbol(lib, "_XFlushGCCache", c.flushGCCache);
    return all ? &c : nullptr;
  }();
  return calls;
}

const XcbCalls* loadedXcb() {
  static const XcbCalls* calls = [] () -> const XcbCalls* {
    static XcbCalls c;
    const bool all = loadedSymbol(loadedLibrary("libX11-xcb.so.1"), "XGetXCBConnection", c.connectionOf) &&
                     loadedSymbol(loadedLibrary("libxcb.so.1"), "xcb_total_read", c.totalRead);
    return all ? &c : nullptr;
  }();
  return calls;
}

const XShmCalls* loadedShm() {
  static const XShmCalls* calls = [] () -> const XShmCalls* {
    void* lib = loadedLibrary("libXext.so.6");
    static XShmCalls c;
    const bool all = loadedSymbol(lib, "XShmQueryExtension", c.query) && loadedSymbol(lib, "XShmAttach", c.attach) &&
                     loadedSymbol(lib, "XShmDetach", c.detach) && loadedSymbol(lib, "XShmCreateImage", c.createImage) &&
                     loadedSymbol(lib, "XShmPutImage", c.putImage);
    return all ? &c : nullptr;
  }();
  return calls;
}

// A server that cannot attach our segment (a remote one) says so with BadAccess
bool g_shmRefused = false;
XErrorHandler g_errorsBeforeShm = nullptr;
int noteShmRefusal(Display* display, XErrorEvent* e) {
  if (e->error_code == BadAccess) {
    g_shmRefused = true;
    return 0;
  }
  return g_errorsBeforeShm ? g_errorsBeforeShm(display, e) : 0;
}

// The changed rectangles' pixels go to the server through shared memory: each is copied
// into a ring the server reads from, and the socket carries a request of a few bytes
// instead of the pixels (for the snow, most of what a picture cost the kernel). A part
// of the ring is written again only after a round trip (XSync) has shown that the
// server is through with everything it was asked to read there. A picture's rectangles
// are asked for together, once all are copied: the requests XShmPutImage would write,
// written into Xlib's queue under one hold of its lock.
class SharedRing {
 public:
  static std::unique_ptr<SharedRing> open(const XlibCalls& x, Display* display, Visual* visual, int depth,
                                          size_t bytes) {
    const XShmCalls* shm = loadedShm();
    if (!shm || bytes == 0 || !shm->query(display)) return nullptr;
    auto ring = std::unique_ptr<SharedRing>(new SharedRing(x, *shm, display, bytes));
    return ring->attach(visual, depth) ? std::move(ring) : nullptr;
  }
  ~SharedRing() {
    if (image_) {
      image_->data = nullptr;
      XDestroyImage(image_);
    }
    if (attached_) {
      shm_.detach(display_, &segment_);
      x_.sync(display_, False);  // the server lets go of the segment before it goes
    }
    if (segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
  }
  SharedRing(const SharedRing&) = delete;
  SharedRing& operator=(const SharedRing&) = delete;

  // Copies a rectangle of the surface into the ring, to be asked for with request().
  // False when the rectangle is larger than the whole ring: it goes in a request
  bool put(Window window, GC gc, const SDL_Surface& s, const SDL_Rect& r) {
    const size_t row = static_cast<size_t>(r.w) * 4, size = row * static_cast<size_t>(r.h);
    if (size > bytes_) return false;
    if (used_ + size > bytes_) {
      request(window, gc);  // (what the ring holds is asked for before it is written over)
      x_.sync(display_, False);
      used_ = 0;
    }
    char* at = segment_.shmaddr + used_;
    const auto* from = static_cast<const char*>(s.pixels) + static_cast<size_t>(r.y) * static_cast<size_t>(s.pitch) +
                       static_cast<size_t>(r.x) * 4;
    for (int y = 0; y < r.h; ++y) std::memcpy(at + static_cast<size_t>(y) * row, from + static_cast<ptrdiff_t>(y) * s.pitch, row);
    used_ += (size + 63) & ~size_t{63};
    if (major_ > 0) {
      copied_.push_back(Copied{r, static_cast<CARD32>(at - segment_.shmaddr)});
      return true;
    }
    image_->data = at;
    image_->width = r.w;
    image_->height = r.h;
    image_->bytes_per_line = static_cast<int>(row);
    shm_.putImage(display_, window, gc, image_, 0, 0, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h),
                  False);
    return true;
  }

  // The rectangles copied since the last call, asked for (sent with the next flush)
  void request(Window window, GC gc) {
    if (copied_.empty()) return;
    LockDisplay(display_);
    if (gc->dirty) x_.flushGCCache(display_, gc);
    for (const Copied& c : copied_) {
      auto* req = static_cast<xShmPutImageReq*>(x_.getRequest(display_, X_ShmPutImage, sz_xShmPutImageReq));
      req->reqType = static_cast<CARD8>(major_);
      req->shmReqType = X_ShmPutImage;
      req->drawable = static_cast<CARD32>(window);
      req->gc = static_cast<CARD32>(gc->gid);
      req->srcX = req->srcY = 0;
      req->totalWidth = req->srcWidth = static_cast<CARD16>(c.rect.w);
      req->totalHeight = req->srcHeight = static_cast<CARD16>(c.rect.h);
      req->dstX = static_cast<INT16>(c.rect.x);
      req->dstY = static_cast<INT16>(c.rect.y);
      req->depth = static_cast<CARD8>(image_->depth);
      req->format = ZPixmap;
      req->sendEvent = False;
      req->shmseg = static_cast<CARD32>(segment_.shmseg);
      req->offset = c.offset;
    }
    UnlockDisplay(display_);
    if (display_->synchandler) display_->synchandler(display_);
    copied_.clear();
  }

 private:
  SharedRing(const XlibCalls& x, const XShmCalls& shm, Display* display, size_t bytes)
      : x_(x), shm_(shm), display_(display), bytes_(bytes) {
    segment_.shmaddr = reinterpret_cast<char*>(-1);
  }

  bool attach(Visual* visual, int depth) {
    segment_.shmid = shmget(IPC_PRIVATE, bytes_, IPC_CREAT | 0600);
    if (segment_.shmid < 0) return false;
    segment_.shmaddr = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = True;
    if (segment_.shmaddr != reinterpret_cast<char*>(-1)) {
      g_shmRefused = false;
      g_errorsBeforeShm = x_.setErrorHandler(noteShmRefusal);
      const Status asked = shm_.attach(display_, &segment_);
      x_.sync(display_, False);
      x_.setErrorHandler(g_errorsBeforeShm);
      attached_ = asked && !g_shmRefused;
    }
    shmctl(segment_.shmid, IPC_RMID, nullptr);  // gone once the server and we let go of it
    if (!attached_) return false;
    image_ = shm_.createImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &segment_, 1, 1);
    if (!image_ || image_->bits_per_pixel != 32) return false;
    int firstEvent = 0, firstError = 0;
    if (x_.queryExtension && x_.getRequest && x_.flushGCCache &&
        !x_.queryExtension(display_, "MIT-SHM", &major_, &firstEvent, &firstError))
      major_ = 0;
    return true;
  }

  const XlibCalls& x_;
  const XShmCalls& shm_;
  Display* display_;
  size_t bytes_;
  size_t used_ = 0;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
  XImage* image_ = nullptr;
  int major_ = 0;  // the extension's request code, when its requests are written here
  struct Copied {
    SDL_Rect rect;
    CARD32 offset;  // in the ring
  };
  std::vector<Copied> copied_;
};

// SDL keeps a window's framebuffer in a texture (under this name) when a GPU renderer
// could be made for it; then the surface is not what the X server shows.
constexpr const char* kSdlWindowTextureData = "_SDL_WindowTextureData";

class XlibPresent final : public X11Present {
 public:
  XlibPresent(const XlibCalls& x, SDL_Window* window, Display* display, Window xwindow, Visual* visual, int depth, GC gc,
              size_t sharedBytes)
      : x_(x), window_(window), display_(display), xwindow_(xwindow), visual_(visual), depth_(depth), gc_(gc),
        sharedBytes_(sharedBytes), xcb_(loadedXcb()), connection_(xcb_ ? xcb_->connectionOf(display_) : nullptr) {
    if (!connection_) xcb_ = nullptr;
  }
  ~XlibPresent() override {
    ring_.reset();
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
    if (!ringTried_) {  // at the first picture sent here, not before the first frame: it waits for the server
      ringTried_ = true;
      ring_ = SharedRing::open(x_, display_, visual_, depth_, sharedBytes_);
    }
    for (int i = 0; i < count; ++i) {
      SDL_Rect r;
      const SDL_Rect whole{0, 0, surface->w, surface->h};
      if (!SDL_IntersectRect(&rects[i], &whole, &r)) continue;
      if (ring_ && ring_->put(xwindow_, gc_, *surface, r)) continue;
      if (ring_) ring_->request(xwindow_, gc_);  // (in the order they came)
      x_.putImage(display_, xwindow_, gc_, image_, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                  static_cast<unsigned>(r.h));
    }
    if (ring_) ring_->request(xwindow_, gc_);
    flush();
    return true;
  }

  bool sharesMemory() const override { return ring_ != nullptr; }
  bool flushesWithoutReading() const override { return x_.send && xcb_; }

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

  // The requests go out, and the socket is read only if the write read something:
  // XFlush reads after every write (twice, for nothing, nearly always). What the write
  // read is moved to Xlib's queue, where the loop's wait looks before it sleeps.
  void flush() {
    if (!flushesWithoutReading()) {
      x_.flush(display_);
      return;
    }
    const uint64_t read = xcb_->totalRead(connection_);
    LockDisplay(display_);
    x_.send(display_, nullptr, 0);
    UnlockDisplay(display_);
    if (xcb_->totalRead(connection_) != read) x_.eventsQueued(display_, QueuedAfterReading);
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
  size_t sharedBytes_;
  const XcbCalls* xcb_;
  xcb_connection_t* connection_;
  std::unique_ptr<SharedRing> ring_;
  bool ringTried_ = false;
};

}  // namespace

std::unique_ptr<X11Present> X11Present::open(SDL_Window* window, size_t sharedBytes) {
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
  return std::make_unique<XlibPresent>(*x, window, display, xwindow, attributes.visual, attributes.depth, gc,
                                       sharedBytes);
}

#else

std::unique_ptr<X11Present> X11Present::open(SDL_Window*, size_t) { return nullptr; }

#endif

}  // namespace zentaro::sdl

/*
 * Turns font files and sprite files into textures and keeps them for reuse. Text goes from
 * Fonts::get() through a rendered surface into TextCache, which drops its least recently used line
 * when full. Sprites go from SpriteCache::get() through load(), which may take a rasterised SVG
 * from the disk cache, then are darkened, tested for opacity and uploaded. The caches own the
 * textures they hand out, so a Sized must not be used after its entry is erased or cleared.
 * solidMap() answers only for sprites that get() has already loaded.
 */
#include "app/sdl/Assets.h"

#include "app/sdl/Lazy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace zentaro::sdl {

namespace {

std::string firstExisting(std::initializer_list<const char*> paths) {
  for (const char* p : paths)
    if (std::filesystem::exists(p)) return p;
  return {};
}

constexpr size_t kMaxTextLines = 600;

// A surface in another pixel format counts as not opaque, because the test reads each pixel as 32
// bits with alpha in the top byte.
bool allOpaque(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

// The cells of a picture's opacity map (pixels a side), and the pictures that get one:
// those large enough to hide much (a room with a window), so what falls behind their
// opaque parts need not be drawn again.
constexpr int kSolidCell = SpriteCache::kSolidCell;
// The limit is on area, 16384 pixels, not on each side: a 256 x 64 picture gets a map, a 100 x 100
// one does not.
constexpr int kSolidMapArea = 128 * 128;

std::vector<uint8_t> solidCells(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w * s->h < kSolidMapArea) return {};
  // Rounded up so that a partial cell at the edge is counted: a width of 130 gives (130 + 3) / 4 =
  // 33 cells, the last only 2 pixels wide.
  const int cw = (s->w + kSolidCell - 1) / kSolidCell, ch = (s->h + kSolidCell - 1) / kSolidCell;
  // Cells start as opaque, and a single pixel with alpha below 255 clears its cell.
  std::vector<uint8_t> cells(static_cast<size_t>(cw) * static_cast<size_t>(ch), 1);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    uint8_t* line = cells.data() + static_cast<size_t>(y / kSolidCell) * static_cast<size_t>(cw);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) line[x / kSolidCell] = 0;
  }
  return cells;
}

void darken(SDL_Surface* s, float dim) {
  // The factor is in 256ths: a dim of 0.5 gives 128, and a channel of 200 becomes (200 * 128) >> 8
  // = 100. Alpha is left alone. The surface must be ARGB8888, which rasterize() and readRaw()
  // provide.
  const auto f = static_cast<uint32_t>(std::clamp(dim, 0.0f, 1.0f) * 256.0f);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const uint32_t p = row[x];
      const uint32_t r = (((p >> 16) & 0xFF) * f) >> 8, g = (((p >> 8) & 0xFF) * f) >> 8, b = ((p & 0xFF) * f) >> 8;
      row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace

Fonts::Fonts() {
  regularPath_ = firstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"});
  boldPath_ = firstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf", "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"});
  if (boldPath_.empty()) boldPath_ = regularPath_;
  if (regularPath_.empty()) error_ = "the DejaVu Sans font is missing (Debian package fonts-dejavu-core)";
  // Clearing the regular path makes ok() false, so get() opens no font when the renderer did not
  // start.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error_ = std::string("cannot start the font renderer: ") + TTF_GetError();
    regularPath_.clear();
  }
}

Fonts::~Fonts() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* Fonts::get(int px, bool bold) {
  px = std::clamp(px, 4, 400);
  auto key = std::make_pair(px, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = ok() ? TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), px) : nullptr;
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // A null result is stored too, so a font that failed to open is not tried again for that size
  // and face.
  fonts_[key] = font;
  return font;
}

int Fonts::width(const std::string& text, int px, bool bold) {
  TTF_Font* font = get(px, bold);
  int w = 0, h = 0;
  if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Fonts::lineHeight(int px, bool bold) {
  TTF_Font* font = get(px, bold);
  // Without a font the pixel size stands in, so a layout still gets a line height above zero for a
  // positive size.
  return font ? TTF_FontHeight(font) : px;
}

Sized TextCache::line(const std::string& text, int px, bool bold, SDL_Color color) {
  if (text.empty()) return {};
  const uint32_t rgba = (uint32_t(color.r) << 24) | (uint32_t(color.g) << 16) | (uint32_t(color.b) << 8) | color.a;
  if (auto it = entries_.find(KeyView{text, px, bold, rgba}); it != entries_.end()) {
    // splice() moves the list node without invalidating iterators, so the entry's `age` stays
    // right while the line becomes the most recent.
    ages_.splice(ages_.begin(), ages_, it->second.age);
    return {it->second.texture.get(), it->second.w, it->second.h};
  }
  TTF_Font* font = fonts_.get(px, bold);
  if (!font) return {};
  // Drawn at full alpha; the colour's own alpha is put on the whole texture below. It is still
  // part of the key, so the same text at two alphas makes two entries.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
  if (!s) return {};
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  const int w = s->w, h = s->h;
  SDL_FreeSurface(s);
  if (!t) return {};
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  if (color.a != 255) SDL_SetTextureAlphaMod(t, color.a);
  // Room is made before the insert, so the cache holds at most 600 lines. The map entry goes first
  // because its key is read from the list node that pop_back() destroys.
  if (entries_.size() >= kMaxTextLines) {
    entries_.erase(ages_.back());
    ages_.pop_back();
  }
  Key key{text, px, bold, rgba};
  ages_.push_front(key);
  Entry e{TexturePtr(t), w, h, ages_.begin()};
  entries_.emplace(std::move(key), std::move(e));
  return {t, w, h};
}

void TextCache::clear() {
  entries_.clear();
  ages_.clear();
}

// The caller owns the returned surface and must free it. The size asked for applies only to a path
// ending in ".svg"; other pictures come back at their own size.
SDL_Surface* SpriteCache::rasterize(const std::string& path, int w, int h) {
  const ImageApi* img = imageApi();
  if (!img) return nullptr;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  SDL_Surface* s = nullptr;
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0)
    s = img->LoadSizedSVG_RW(rw, w, h);
  else
    s = img->Load_RW(rw, 0);
  // The loaders leave the stream open (Load_RW is given 0 for that), so it is closed here whether
  // or not loading worked.
  SDL_RWclose(rw);
  if (!s) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return argb;
}

bool SpriteCache::exists(const std::string& name) {
  if (name.empty()) return false;
  if (auto it = existing_.find(name); it != existing_.end()) return it->second;
  const bool found = std::filesystem::exists(dir_ + "/" + name + ".svg") || std::filesystem::exists(dir_ + "/" + name + ".png");
  // A missing file is remembered as well, and clear() keeps these answers, so a sprite file added
  // later is not noticed for a name already asked about.
  existing_.emplace(name, found);
  return found;
}

namespace {

uint64_t fnv1a(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (char c : bytes) {
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A rasterised sprite on disk: "ZSP1", width, height, then the ARGB pixels, row by row.
constexpr char kMagic[4] = {'Z', 'S', 'P', '1'};

SDL_Surface* readRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4];
  uint32_t size[2];
  if (!in.read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return nullptr;
  // The size is checked before it is used to allocate, so a damaged header cannot ask for a huge
  // or empty surface.
  if (!in.read(reinterpret_cast<char*>(size), sizeof size) || size[0] == 0 || size[1] == 0 || size[0] > 8192 ||
      size[1] > 8192)
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size[0]), static_cast<int>(size[1]), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  // Read row by row because a surface's pitch may be wider than its pixels. A file that ends early
  // gives null, which loadCached() treats as a miss.
  for (int y = 0; y < s->h; ++y)
    if (!in.read(static_cast<char*>(s->pixels) + y * s->pitch, static_cast<std::streamsize>(s->w) * 4)) {
      SDL_FreeSurface(s);
      return nullptr;
    }
  return s;
}

// Failure is not reported: the cache is only a shortcut, and a sprite that was not stored is
// rasterised again next time.
void writeRaw(const std::string& path, SDL_Surface* s) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (ec) return;
  const std::string tmp = path + ".tmp" + std::to_string(SDL_GetTicks64());
  {
    std::ofstream out(tmp, std::ios::binary);
    const uint32_t size[2] = {static_cast<uint32_t>(s->w), static_cast<uint32_t>(s->h)};
    out.write(kMagic, 4);
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    for (int y = 0; y < s->h; ++y)
      out.write(static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<std::streamsize>(s->w) * 4);
    if (!out) {
      out.close();
      std::filesystem::remove(tmp, ec);
      return;
    }
  }
  std::filesystem::rename(tmp, path, ec);  // whole or not at all
  if (ec) std::filesystem::remove(tmp, ec);
}

}  // namespace

void SpriteCache::trimDiskCache() {
  if (diskDir_.empty()) return;
  // Two limits keep trimming rare: at 60 MB nothing happens, while at 70 MB files are removed
  // until 32 MB or less remain.
  constexpr uintmax_t kMost = 64u << 20, kKeep = 32u << 20;
  std::error_code ec;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
  uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(diskDir_, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    total += entry.file_size(ec);
    files.emplace_back(entry.last_write_time(ec), entry.path());
  }
  if (total <= kMost) return;
  // The pairs sort by write time first, so the oldest files are removed first.
  std::sort(files.begin(), files.end());
  for (const auto& [time, path] : files) {
    if (total <= kKeep) break;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (std::filesystem::remove(path, ec)) total -= size;
  }
}

SDL_Surface* SpriteCache::loadCached(const std::string& svg, const std::string& name, int w, int h) {
  const std::string source = readFile(svg);
  char key[64];
  // The hash of the SVG's contents is in the file name, so an edited picture misses its old entry.
  // A 64 x 48 sprite is stored as its name, then "@64x48-", 16 hex digits and ".zsp".
  std::snprintf(key, sizeof key, "@%dx%d-%016llx.zsp", w, h, static_cast<unsigned long long>(fnv1a(source)));
  const std::string cached = diskDir_ + "/" + name + key;
  if (SDL_Surface* s = readRaw(cached)) return s;
  SDL_Surface* s = rasterize(svg, w, h);
  if (s && s->format->format == SDL_PIXELFORMAT_ARGB8888) writeRaw(cached, s);
  return s;
}

SDL_Surface* SpriteCache::load(const std::string& name, int w, int h) {
  const std::string svg = dir_ + "/" + name + ".svg";
  // The SVG wins when both kinds exist, and only SVGs go through the disk cache.
  if (std::filesystem::exists(svg)) return diskDir_.empty() ? rasterize(svg, w, h) : loadCached(svg, name, w, h);
  const std::string png = dir_ + "/" + name + ".png";
  if (std::filesystem::exists(png)) return rasterize(png, w, h);
  return nullptr;
}

Sized SpriteCache::get(const std::string& name, int w, int h, float dim) {
  if (name.empty() || w <= 0 || h <= 0) return {};
  // Darkness is keyed in hundredths: 0.5 gives 50, while 0.997 rounds to 100 and shares the
  // undarkened entry.
  const int dimKey = static_cast<int>(std::lround(dim * 100.0f));
  if (auto it = entries_.find(KeyView{name, w, h, dimKey}); it != entries_.end())
    return {it->second.texture.get(), it->second.w, it->second.h};
  // When loading fails the entry stays empty but is stored all the same, so a missing sprite costs
  // one disk lookup until clear().
  Entry e;
  if (SDL_Surface* s = load(name, w, h)) {
    if (dimKey < 100) darken(s, dim);
    const bool opaque = allOpaque(s);
    if (!opaque) e.solid = solidCells(s);
    e.w = s->w;
    e.h = s->h;
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, s));
    SDL_FreeSurface(s);
    // an opaque picture (a room, a background) is copied, not blended
    if (e.texture) SDL_SetTextureBlendMode(e.texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  }
  // Taken before the entry is moved into the map, since the move empties `e`.
  Sized out{e.texture.get(), e.w, e.h};
  entries_.emplace(Key{name, w, h, dimKey}, std::move(e));
  return out;
}

// Loads the sprite if needed and reads the answer from the blend mode get() set, so changing that
// mode on a cached texture would change the answer. A picture of another size than asked does not
// count, as it would not fill the area.
bool SpriteCache::opaque(const std::string& name, int w, int h) {
  const Sized t = get(name, w, h);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  return t.texture && t.w == w && t.h == h && SDL_GetTextureBlendMode(t.texture, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
}

SpriteCache::SolidMap SpriteCache::solidMap(const std::string& name, int w, int h, float dim) const {
  const int dimKey = static_cast<int>(std::lround(dim * 100.0f));
  const auto it = entries_.find(KeyView{name, w, h, dimKey});
  if (it == entries_.end() || it->second.solid.empty()) return {};
  // The pointer leads into a map node, and std::map does not move its nodes when other sprites are
  // added.
  return SolidMap{&it->second.solid, it->second.w, it->second.h};
}

bool SpriteCache::SolidMap::covers(const SDL_Rect& part) const {
  if (!cells || part.w <= 0 || part.h <= 0 || part.x < 0 || part.y < 0 || part.x + part.w > w || part.y + part.h > h)
    return false;
  const int cw = (w + kSolidCell - 1) / kSolidCell;
  // Each cell the part touches must be opaque: x = 3 with a width of 6 touches cells 0 to 2. A
  // clear pixel just outside the part but in a touched cell gives false, which costs an extra draw
  // but hides nothing.
  for (int cy = part.y / kSolidCell; cy <= (part.y + part.h - 1) / kSolidCell; ++cy)
    for (int cx = part.x / kSolidCell; cx <= (part.x + part.w - 1) / kSolidCell; ++cx)
      if (!(*cells)[static_cast<size_t>(cy) * static_cast<size_t>(cw) + static_cast<size_t>(cx)]) return false;
  return true;
}

// Textures and solid maps handed out earlier are invalid after this; the files of the disk cache
// stay.
void SpriteCache::clear() { entries_.clear(); }

}  // namespace zentaro::sdl

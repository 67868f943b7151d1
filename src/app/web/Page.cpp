#include "app/web/Page.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <array>
#include <utility>

#include "platform/Language.h"
#include "platform/SqliteStore.h"

namespace zentaro::web {

namespace {

// ---- the loop ----

struct PageLoop {
  std::function<int()> turn;
  std::function<void()> hidden;
  int timer = 0;
  bool timerSet = false;
  double dueAt = 0;  // when the pending timer fires (ms, the page's clock)
  bool over = false;
};

PageLoop& pageLoop() {
  static PageLoop loop;
  return loop;
}

void scheduleTurn(double ms);

EM_JS(void, countTurn, (), { Module.zentaroTurns = (Module.zentaroTurns || 0) + 1; });

void runTurn(void*) {
  PageLoop& loop = pageLoop();
  loop.timerSet = false;
  countTurn();  // for the idle measure
  const int next = loop.turn();
  if (next < 0) {
    loop.over = true;
    return;
  }
  scheduleTurn(next);
}

// A sooner turn replaces a later one; a later one waits for the pending one.
void scheduleTurn(double ms) {
  PageLoop& loop = pageLoop();
  if (loop.over) return;
  const double due = emscripten_get_now() + ms;
  if (loop.timerSet) {
    if (due >= loop.dueAt) return;
    emscripten_clear_timeout(loop.timer);
  }
  loop.timer = emscripten_set_timeout(runTurn, ms, nullptr);
  loop.timerSet = true;
  loop.dueAt = due;
}

// Called as SDL queues an event (from the page's input handlers): a turn follows at
// once. Hiding the page cannot wait for a turn: the page may be on its way out.
int onEvent(void*, SDL_Event* e) {
  if (e->type == SDL_POLLSENTINEL) return 0;  // SDL's own marker, queued by every poll
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN) {
    if (!pageLoop().over) pageLoop().hidden();
  } else {
    scheduleTurn(0);
  }
  return 0;
}

// ---- the store ----

// What the page tells the player about its storage, in the game's languages.
enum class StorageState { Saved = 0, Failed = 1, Full = 2, Unavailable = 3 };

struct StorageNotice {
  const char* english;
  const char* russian;
};
constexpr std::array<StorageNotice, 4> kStorageNotices{{
    {"", ""},
    {"The game could not be saved in this browser. Your last save is kept.",
     "Не удалось сохранить игру в этом браузере. Последнее сохранение цело."},
    {"The browser's storage is full: the game could not be saved. Your last save is kept.",
     "Хранилище браузера заполнено: игру не удалось сохранить. Последнее сохранение цело."},
    {"This browser keeps no saves: the game will start anew next time.",
     "Этот браузер не хранит сохранения: в следующий раз игра начнётся заново."},
}};

EM_JS(void, showStorageNotice, (const char* text), {
  if (Module.zentaroShowNotice) Module.zentaroShowNotice(UTF8ToString(text));
});
EM_JS(void, persistStoreFolder, (), {
  if (Module.zentaroStorage) Module.zentaroStorage.persist();
});
EM_JS(void, reportStorageState, (), {
  if (Module.zentaroStorage) Module.zentaroStorage.report();
});
EM_JS(void, markFirstFrame, (), {
  if (Module.zentaroFirstFrame) Module.zentaroFirstFrame();
});
EM_JS(void, openInNewTab, (const char* address), {
  window.open(UTF8ToString(address), "_blank", "noopener");
});

// Suspends SDL's audio context while nothing plays; wakes it (once the page has had a
// tap: browsers allow no sound before) when something does.
EM_JS(void, setSoundAwake, (int awake), {
  var context = Module.SDL2 && Module.SDL2.audioContext;
  if (!context) return;
  var activated = !navigator.userActivation || navigator.userActivation.hasBeenActive;
  if (awake && context.state === 'suspended' && activated) context.resume();
  else if (!awake && context.state === 'running') context.suspend();
});

constexpr const char* kStoreFolder = "/zentaro";  // storage.js keeps this folder

// The SQLite store, with the page's copy written after each outermost write.
class PageStore final : public KeyValueStore {
 public:
  explicit PageStore(std::unique_ptr<KeyValueStore> inner) : inner_(std::move(inner)) {}

  void setInt(const std::string& key, int32_t value) override {
    inner_->setInt(key, value);
    written();
  }
  void setText(const std::string& key, const std::string& value) override {
    inner_->setText(key, value);
    written();
  }
  int32_t getInt(const std::string& key) const override { return inner_->getInt(key); }
  std::string getText(const std::string& key) const override { return inner_->getText(key); }
  bool hasKey(const std::string& key) const override { return inner_->hasKey(key); }
  void deleteAll() override {
    inner_->deleteAll();
    written();
  }
  void transaction(const std::function<void()>& writes) override {
    ++depth_;
    try {
      inner_->transaction(writes);
    } catch (...) {
      --depth_;
      throw;
    }
    --depth_;
    written();
  }
  std::map<std::string, StoreValue> entries() const override { return inner_->entries(); }

 private:
  void written() {
    if (depth_ == 0) persistStoreFolder();
  }
  std::unique_ptr<KeyValueStore> inner_;
  int depth_ = 0;
};

}  // namespace

void runLoop(std::function<int()> turn, std::function<void()> hidden) {
  PageLoop& loop = pageLoop();
  loop.turn = std::move(turn);
  loop.hidden = std::move(hidden);
  SDL_AddEventWatch(onEvent, nullptr);
  scheduleTurn(0);
}

std::unique_ptr<KeyValueStore> openPageStore(bool memory, std::string& error) {
  if (memory) return std::make_unique<MemoryStore>();
  auto store = openDurableStore(kStoreFolder, error);
  if (!store) return nullptr;
  reportStorageState();  // a browser without storage is told now
  return std::make_unique<PageStore>(std::move(store));
}

CommandLine withSaveFolder(const CommandLine& options) {
  CommandLine out = options;
  if (!out.memoryStore) out.dataDir = kStoreFolder;
  return out;
}

PlayerRecord keptInPage(PlayerRecord record) {
  if (auto write = record.persist) {
    record.persist = [write](const PlayerRecord& r) {
      const bool written = write(r);
      persistStoreFolder();
      return written;
    };
  }
  return record;
}

void firstFrameShown() { markFirstFrame(); }

void soundPlaying(bool playing) { setSoundAwake(playing ? 1 : 0); }

void PageBrowser::open(const std::string& address) {
  // only web addresses leave the page
  if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) return;
  openInNewTab(address.c_str());
}

}  // namespace zentaro::web

// Called by the page: hidden or closed (pagehide), and what became of a storage write.
extern "C" {

EMSCRIPTEN_KEEPALIVE void zentaro_page_hidden() {
  zentaro::web::PageLoop& loop = zentaro::web::pageLoop();
  if (!loop.over && loop.hidden) loop.hidden();
}

EMSCRIPTEN_KEEPALIVE void zentaro_storage_state(int state) {
  using zentaro::web::kStorageNotices;
  const auto index = static_cast<size_t>(state);
  if (index >= kStorageNotices.size()) return;
  const auto& notice = kStorageNotices[index];
  zentaro::web::showStorageNotice(zentaro::language::pick(notice.english, notice.russian));
}

}

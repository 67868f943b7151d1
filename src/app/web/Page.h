#pragma once
// The game in a web page (Emscripten): the page's event loop, the page's storage, its
// links and the page around the canvas.
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/Browser.h"
#include "platform/KeyValueStore.h"
#include "platform/PlayerRecord.h"

namespace zentaro {
class GameHost;
}

namespace zentaro::web {

// Calls `turn` from the page's event loop: again after the milliseconds it returns, at
// once when input arrives, and no more once it returns a negative number. `hidden` runs
// the moment the page is hidden or closed (the game saves then, while it still can).
void runLoop(std::function<int()> turn, std::function<void()> hidden);

// The game's store: the SQLite store in the page's memory, whose folder is copied to
// the browser's IndexedDB after every write (see storage.js); or only in memory.
std::unique_ptr<KeyValueStore> openPageStore(bool memory, std::string& error);

// Whether any sound plays: the page's sound device is suspended while none does.
void soundPlaying(bool playing);

// The options with the page's save folder as the data folder: the player's record lives
// beside the store, and the page keeps the whole folder.
CommandLine withSaveFolder(const CommandLine& options);
// The record, written as before and then kept by the page with the rest of the folder.
PlayerRecord keptInPage(PlayerRecord record);

// The first picture is on the canvas: the page's progress bar goes.
void firstFrameShown();

#ifdef ZENTARO_WEB_TEST_HOOK
// Test builds: the console's commands for the page's scripts (zentaro_console).
void exposeConsole(GameHost& host, KeyValueStore& store);
#endif

// Addresses open in a new tab.
class PageBrowser final : public Browser {
 public:
  void open(const std::string& address) override;
};

}  // namespace zentaro::web

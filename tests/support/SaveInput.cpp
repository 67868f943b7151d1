#include "support/SaveInput.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/Vesk.h"
#include "support/FakePlatform.h"

namespace zentaro::testing {

namespace {

void fillStore(KeyValueStore& store, const std::string& bytes) {
  const auto doc = nlohmann::json::parse(bytes, nullptr, false);
  if (doc.is_object() && doc.contains("store") && doc["store"].is_object()) {
    for (const auto& [key, value] : doc["store"].items()) {
      if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        store.setInt(key, static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v)));
      } else if (value.is_string()) {
        store.setText(key, value.get<std::string>());
      }
    }
    return;
  }
  store.setText("SV", bytes);
  store.setText("LastSession", "2026-06-15 11:00:00");
}

// A few taps a player would make first.
void playAFewHandlers(GameHost& host) {
  const char* controls[] = {"open_ShopMoney", "Money1",        "open_ShopFood", "food7",   "open_ShopHype",
                            "btnPhoto",       "btn_makeVideo", "open_Quests",   "open_Shop", "shopBody3",
                            "btnBuyShop",     "btnRooms",      "shopRoom2",     "btnHomeShop", "processVideo",
                            "open_Equipment", "equip1",        "open_profile",  "musicButton", "gift"};
  for (const char* id : controls) {
    if (!host.current() || host.current()->sceneFile != "main") return;
    if (Widget* w = host.current()->scene->find(id); w && w->isVisible()) host.runAction(*w);
  }
  if (!host.current() || !host.current()->vesk) return;
  Vesk& v = *host.current()->vesk;
  v.overVideo();
  v.updateTask();
  v.getRewardAch();
  v.getRewardDaily();
  v.getReward_task();
  v.UpdateStats();
}

}  // namespace

void playStoredSave(const uint8_t* data, size_t size) {
  FakePlatform fake;
  fillStore(fake.store, std::string(reinterpret_cast<const char*>(data), size));
  GameHost host(fake.platform);
  FrameDriver driver(host, fake.clock);
  if (!driver.launchToMain()) return;
  playAFewHandlers(host);
  driver.runSeconds(1.2);  // past the one-second callbacks
  host.setPaused(true);  // saves
  host.setPaused(false);
  host.quit();
}

}  // namespace zentaro::testing

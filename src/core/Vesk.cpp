/*
 * Sets up the main screen's controller, runs its first frame and turns callback names into
 * scheduled method calls. onCreated fills the tables that onFirstFrame writes to, so it has to
 * come first, and the widgets must be bound by then because onFirstFrame calls through
 * selectLanguage. invoke and invokeRepeating look a name up in one fixed map and give the
 * scheduler a callback under that name, which cancelInvoke later uses to stop it.
 */
#include "core/Vesk.h"

#include <map>

#include "core/GameTables.h"
#include "platform/Language.h"

namespace zentaro {

int32_t Vesk::pDiamond = 0;
// A reference, so assigning to sel (as resetClassValues does) changes the language service's own
// string.
std::string& Vesk::sel = language::code();
int32_t Vesk::videoTimer = 0;

void Vesk::resetClassValues() {
  pDiamond = 0;
  sel = "en";
  videoTimer = 0;
}

Vesk::Vesk(Scene& s, Scheduler& sch, Services& svc)
    : bgMusic(svc.music), sounds(svc.effects), scene(s), scheduler(sch), services(svc) {}

namespace {

// Numbers from 0: ("icoTypes", 4) gives icoTypes0 to icoTypes3. The count must not be negative, as
// the cast would make it huge and reserve would throw.
std::vector<std::string> numbered(const std::string& base, int count) {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back(base + std::to_string(i));
  return out;
}

}  // namespace

const std::vector<std::string> Vesk::icoAchievments = numbered("icoAchievments", 4);
const std::vector<std::string> Vesk::icoThemes = numbered("icoThemes", 8);
const std::vector<std::string> Vesk::icoTypes = numbered("icoTypes", 4);
const std::vector<std::string> Vesk::icoPartnership = numbered("icoPartnership", 5);
const std::vector<std::string> Vesk::skinsBody = numbered("skinsBody", 10);
const std::vector<std::string> Vesk::skinsPants = numbered("skinsPants", 10);
const std::vector<std::string> Vesk::skinsBoots = numbered("skinsBoots", 10);
const std::vector<std::string> Vesk::ico_btnMusic = numbered("ico_btnMusic", 2);

void Vesk::onCreated() {
  // the fields already hold their defaults from construction
  sv = Save{};
  bodies = tables::bodies();
  pants = tables::pants();
  boots = tables::boots();
  rooms = tables::rooms();
  pAchievments = tables::achievements();
  pThemes = tables::themes();
  pTypes = tables::types();
  pPartnership = tables::partnerships();
  combinations = tables::combinations();
  videoCreatingRules = tables::videoCreatingRules();
  checkBtnVideo.assign(3, false);
  rnd = Random(services.seeds.next());
}

void Vesk::onFirstFrame() {
  CheckOffline();
  if (cat) cat->show();
  // onCreated filled rooms from the stock table, so ownership held in house1 and house2 is written
  // into it before loadWorld runs.
  if (house1 == 1) rooms.set(1, tables::kOwned, 1);
  if (house2 == 1) rooms.set(2, tables::kOwned, 1);
  updateMusic();
  loadWorld();
  UpdateStats();
  lvlUnlock();
  updateEquip();
  if (gift_ny20 == 1) gift->hide();
  if (pLevel <= 1) {
    selectLanguage->show();
    invokeRepeating("checkerSelection", 0.1, 0.1);
  }
  // While the language panel is up at level 1, the start is left to checkerSelection, which polls
  // every 0.1 seconds.
  if (!selectLanguage->isVisible()) tutorial("start");
}

// Saves on both pausing and resuming, since the flag is ignored.
void Vesk::onPauseChanged(bool /*paused*/) { save(); }

void Vesk::checkerSelection() {
  if (selectLanguage->isVisible()) return;
  tutorial("start");
  // Ends its own repeat; without this the tutorial would be started again every 0.1 seconds.
  cancelInvoke("checkerSelection");
}

// ---- named callbacks ----

namespace {
using Callback = void (Vesk::*)();
// A callback must be listed here to be scheduled by name. The map is static and const, so pointers
// to its entries stay valid for callbacks still waiting.
const std::map<std::string, Callback>& namedCallbacks() {
  static const std::map<std::string, Callback> callbacks = {
      {"alertOff", &Vesk::alertOff},
      {"hide_animMoney", &Vesk::hide_animMoney},
      {"hide_animSubs", &Vesk::hide_animSubs},
      {"cooldownOrsin", &Vesk::cooldownOrsin},
      {"soundQuality", &Vesk::soundQuality},
      {"counterVideo", &Vesk::counterVideo},
      {"timerDailyTask", &Vesk::timerDailyTask},
      {"timer_Stream", &Vesk::timer_Stream},
      {"checkerSelection", &Vesk::checkerSelection},
  };
  return callbacks;
}
}  // namespace

// (The calls hold the table's entry, not a copy of the member pointer: two pointers fit
// in the scheduler's callback itself, which a repeating call copies each time it runs,
// where a member pointer and `this` would take an allocation at every copy.)
void Vesk::invoke(const std::string& name, double delaySeconds) {
  auto it = namedCallbacks().find(name);
  // An unlisted name is dropped silently: nothing is scheduled.
  if (it == namedCallbacks().end()) return;
  scheduler.once(name, delaySeconds, [this, fn = &it->second] { (this->**fn)(); });
}

void Vesk::invokeRepeating(const std::string& name, double firstDelaySeconds, double periodSeconds) {
  auto it = namedCallbacks().find(name);
  if (it == namedCallbacks().end()) return;
  scheduler.repeat(name, firstDelaySeconds, periodSeconds, [this, fn = &it->second] { (this->**fn)(); });
}

void Vesk::cancelInvoke(const std::string& name) { scheduler.cancel(name); }

// ---- duration labels ----

std::string minutesSecondsLabel(int32_t seconds, bool english) {
  const DurationParts p = splitSeconds(seconds);
  return std::to_string(p.minutes) + (english ? "m " : "м ") + std::to_string(p.seconds) + (english ? "s" : "с");
}

// Zero parts are still printed and nothing is padded: parts 0, 2 and 5 give "0h 2m 5s".
std::string hoursMinutesSecondsLabel(int32_t seconds, bool english) {
  const DurationParts p = splitSeconds(seconds);
  return std::to_string(p.hours) + (english ? "h " : "ч ") + std::to_string(p.minutes) + (english ? "m " : "м ") +
         std::to_string(p.seconds) + (english ? "s" : "с");
}

}  // namespace zentaro

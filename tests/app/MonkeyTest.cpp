// The monkey player: a seeded random game through the headless console, with the
// game's invariants checked after every action. ZENTARO_MONKEY_ACTIONS and
// ZENTARO_MONKEY_SEEDS set the length; ZENTARO_LONG_TESTS=1 plays the long form.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>
#include <sstream>

#include "app/Console.h"
#include "core/Vesk.h"
#include "platform/NumberFormat.h"
#include "support/FakePlatform.h"
#include "support/GateRun.h"

namespace zentaro {
namespace {

using testing::envNumber;
using testing::FakePlatform;
using testing::longTests;

// The keys every whole save holds besides "SV" and "LastSession".
std::vector<std::string> perRowKeys() {
  std::vector<std::string> keys;
  const std::pair<const char*, int> rows[] = {{"pAchievments", 4}, {"pThemesLvl", 8}, {"pThemesExp", 8},
                                              {"pTypesLvl", 4},    {"pTypesExp", 4},  {"bodies", 10},
                                              {"pants", 10},       {"boots", 10},     {"rooms", 3}};
  // Index suffixes start at 0, so {"rooms", 3} gives rooms0, rooms1 and rooms2; the nine rows make
  // 61 keys in all.
  for (const auto& [prefix, n] : rows)
    for (int i = 0; i < n; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

// Plays one seeded game. play() alternates act(), which sends console lines through run(), with
// checkInvariants(), and stops at the first broken rule. An empty string means "nothing wrong" all
// the way up from the checks to the test. The seed feeds the fake platform, the start date and the
// random draws, so the same seed plays the same lines again.
class Monkey {
 public:
  // The seed also picks the starting month, so different seeds meet different seasons: seed 1
  // starts on 10 February 2026 at 9:00, seed 12 on 10 January.
  explicit Monkey(uint64_t seed)
      : seed_(seed), fake_(DateTime::fromFields(2026, 1 + static_cast<int>(seed % 12), 10, 9, 0, 0), seed),
        host_(fake_.platform),
        console_(host_, ConsolePlatform{fake_.clock, fake_.store, fake_.music, fake_.effects, fake_.browser}),
        rng_(seed) {}

  // Plays `actions` actions; returns an empty string or what went wrong.
  std::string play(int64_t actions) {
    host_.launch();
    run("wait 2");
    for (int64_t i = 0; i < actions; ++i) {
      act();
      if (std::string broken = checkInvariants(); !broken.empty())
        return "seed " + std::to_string(seed_) + ", action " + std::to_string(i) + ": " + broken + "\nlast actions:\n" +
               recent();
    }
    return {};
  }

 private:
  void run(const std::string& line) {
    log_.push_back(line);
    // The limit counts console lines, not actions: a restart alone logs three or four, so the
    // report may reach back fewer than 30 actions.
    if (log_.size() > 30) log_.pop_front();
    std::ostringstream out;
    console_.execute(line, out);  // refusals and unknown names are part of random play
  }
  std::string recent() const {
    std::string s;
    for (const auto& l : log_) s += "  " + l + "\n";
    return s;
  }
  // The distribution includes both ends, hence n - 1. n must be at least 1, so callers test a list
  // for emptiness before picking from it.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  // The scene keeps ownership of the widgets. A command may change the scene, so use the pointers
  // before the next run() and collect them afresh for each action.
  std::vector<Widget*> controls(bool visibleOnly) {
    std::vector<Widget*> out;
    if (!host_.current()) return out;
    for (const auto& w : host_.current()->scene->all())
      if (!w->onClick.empty() && (!visibleOnly || w->isVisible())) out.push_back(w.get());
    return out;
  }

  void act() {
    // An earlier action may have left the game stopped; starting it again then takes up the whole
    // action.
    if (!host_.running()) {
      run("launch");
      run("wait 2");
      return;
    }
    // One roll out of 100 sets the mix: 50 clicks, 12 direct calls, 18 waits, 3 pauses or resumes,
    // 2 restarts, 4 language changes, 5 raw taps and 6 jumps.
    const int roll = pick(100);
    if (roll < 50) {  // a tap on a visible control, as a player would
      auto cs = controls(true);
      if (!cs.empty()) run("click " + cs[static_cast<size_t>(pick(static_cast<int>(cs.size())))]->id());
    } else if (roll < 62) {  // a control's operation with an argument of its own or a random one
      // Hidden controls count here too, so operations also run at moments when no click could
      // reach them.
      auto cs = controls(false);
      if (cs.empty()) return;
      const Widget* w = cs[static_cast<size_t>(pick(static_cast<int>(cs.size())))];
      std::string line = "call " + w->onClick.op;
      for (const auto& a : w->onClick.args) {
        // Half of the draws (2 and 3) keep the control's own argument, with "self" replaced by its
        // id; 0 puts in a number from -2 to 11, and 1 the control's name.
        const int r = pick(4);
        line += " " + (r == 0 ? std::to_string(pick(14) - 2) : (r == 1 ? w->name() : (a == "self" ? w->id() : a)));
      }
      run(line);
    } else if (roll < 80) {
      // One wait in ten is long, 60 to 7200 in steps of 60; the others run from 0.05 to 5 in steps
      // of 0.05.
      const double s = chance(0.1) ? 60.0 * (1 + pick(120)) : 0.05 * (1 + pick(100));
      run("wait " + std::to_string(s));
    } else if (roll < 83) {
      run(chance(0.5) ? "pause" : "resume");
    } else if (roll < 85) {
      run("quit");
      // The clock moves between quit and launch, so the game finds the time changed when it starts
      // again.
      if (chance(0.3)) run("clock +" + std::to_string(pick(90000)));
      run("launch");
      run("wait 2");
    } else if (roll < 89) {
      const char* lang[] = {"lng.select_language en", "lng.select_language ru", "lng.change_language",
                            "lng.select_language EN"};
      run(std::string("call ") + lang[pick(4)]);
    } else if (roll < 94) {
      run("tap " + std::to_string(pick(360)) + " " + std::to_string(pick(640)));
    } else {  // jump ahead in the game so the later content gets played too
      const char* jumps[] = {"set pMoney 5000000", "set pSubs 1200000", "set pLevel 39", "set pDiamond 500",
                             "set pEquip5 9",      "set pFood 100",     "set pHype 100", "set tutorMakeVideo 1",
                             "set pSubs 99999",    "set pTask 2"};
      // The bound must equal the number of entries in jumps, as must the 4 for lang above; change
      // them together.
      run(jumps[pick(10)]);
    }
  }

  std::string checkInvariants() {
    // The store is checked first because its rule holds in any state, even with the game stopped;
    // the checks below need a started main scene.
    if (std::string s = checkStore(); !s.empty()) return s;
    SceneInstance* inst = host_.current();
    if (!host_.running() || !inst || inst->sceneFile != "main" || !inst->started || !inst->vesk) return {};
    Vesk& v = *inst->vesk;
    if (v.pLevel < 1) return "level below 1: " + std::to_string(v.pLevel);
    // Comes before the pause test, so wrapped values are caught in a paused game too.
    if (std::string s = checkWrapping(v); !s.empty()) return s;
    if (host_.paused()) return {};
    // The labels are compared only after this refresh, since an action may have changed the values
    // behind them.
    v.UpdateStats();
    if (v.pFood > 100 || v.pHype > 100)
      return "a need above 100 after a refresh: " + std::to_string(v.pFood) + " " + std::to_string(v.pHype);
    const auto text = [&](const char* id) { return inst->scene->find(id)->text(); };
    const NumberDisplay shown = host_.record().settings.numbers;  // the player's choice of form
    if (text("statsMoney") != formatAmount(v.pMoney, shown)) return "money label " + text("statsMoney") + " for " + std::to_string(v.pMoney);
    if (text("statsSubs") != formatAmount(v.pSubs, shown)) return "subscriber label " + text("statsSubs");
    if (text("statsDiamonds") != std::to_string(Vesk::pDiamond)) return "gem label " + text("statsDiamonds");
    if (text("statsLevel") != std::to_string(v.pLevel)) return "level label " + text("statsLevel");
    return {};
  }

  // A value that jumped from one end of the 32-bit range to the other wrapped.
  std::string checkWrapping(const Vesk& v) {
    const std::pair<const char*, int32_t> values[] = {
        {"pMoney", v.pMoney},           {"pSubs", v.pSubs},         {"pDiamond", Vesk::pDiamond},
        {"pExp", v.pExp},               {"pLevel", v.pLevel},       {"videoTimer", Vesk::videoTimer},
        {"timer_TaskDaily", v.timer_TaskDaily}, {"countStreamMoney", v.countStreamMoney},
        {"varTimeStream", v.varTimeStream},     {"lvlEquip", v.lvlEquip}, {"counterPhoto", v.counterPhoto}};
    // 2^30, half of the positive 32-bit range. Going from 2147483600 to -2147483600 is reported,
    // while a fall from 5000000 to -50 is not, as neither value is far enough out.
    constexpr int64_t kFar = int64_t{1} << 30;
    for (const auto& [name, now] : values) {
      // The first reading of a value has nothing to compare with and is only remembered. The
      // memory outlasts a quit and launch within one game.
      auto it = last_.find(name);
      if (it != last_.end() && ((it->second > kFar && now < -kFar) || (it->second < -kFar && now > kFar)))
        return std::string(name) + " wrapped from " + std::to_string(it->second) + " to " + std::to_string(now);
      last_[name] = now;
    }
    return {};
  }

  // The store holds nothing or a whole save.
  std::string checkStore() {
    const auto entries = fake_.store.entries();
    if (entries.empty()) return {};
    // Built once and shared, as this check runs after every action.
    static const std::vector<std::string> rows = perRowKeys();
    for (const char* key : {"SV", "LastSession"})
      if (!entries.count(key)) return std::string("the store holds a partial save: no ") + key;
    for (const auto& key : rows)
      if (!entries.count(key)) return "the store holds a partial save: no " + key;
    return {};
  }

  uint64_t seed_;
  // Members are built in this order: host_ takes its platform from fake_, and console_ refers to
  // both, so fake_ must stay ahead of them.
  FakePlatform fake_;
  GameHost host_;
  Console console_;
  std::mt19937_64 rng_;
  std::deque<std::string> log_;
  std::map<std::string, int64_t> last_;
};

TEST(Monkey, RandomPlayKeepsEveryInvariant) {
  // The actions are shared among the seeds: by default 100000 over 2 gives 50000 each, in the long
  // form 1000000 over 8 gives 125000.
  const int64_t actions = envNumber("ZENTARO_MONKEY_ACTIONS", longTests() ? 1000000 : 100000);
  const int64_t seeds = envNumber("ZENTARO_MONKEY_SEEDS", longTests() ? 8 : 2);
  // Lets a failing seed be replayed alone. With one seed the whole action count goes to it, so
  // under the same settings the replay reaches the failing action.
  const uint64_t first = static_cast<uint64_t>(envNumber("ZENTARO_MONKEY_FIRST_SEED", 1));
  int64_t played = 0;
  for (uint64_t seed = first; seed < first + static_cast<uint64_t>(seeds); ++seed) {
    Monkey monkey(seed);
    const std::string broken = monkey.play(actions / seeds);
    played += actions / seeds;
    EXPECT_EQ(broken, "") << "replay with ZENTARO_MONKEY_FIRST_SEED=" << seed << " ZENTARO_MONKEY_SEEDS=1";
    if (!broken.empty()) break;
  }
  std::printf("monkey: %lld actions over %lld seeds, peak resident %ld kB\n", static_cast<long long>(played),
              static_cast<long long>(seeds), testing::peakResidentKb());
}

}  // namespace
}  // namespace zentaro

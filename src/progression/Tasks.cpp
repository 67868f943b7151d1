// The tutorial task chain, the daily task, achievements and the community task.
#include <algorithm>

#include "core/GameTables.h"
#include "core/Vesk.h"
#include "platform/Language.h"
#include "platform/Saturating.h"
#include "shell/Messages.h"

namespace zentaro {
namespace {

constexpr int32_t kDailyTarget = Vesk::kDailyTarget;
constexpr int32_t kDailyReward = 10;
constexpr int32_t kTaskReward = 1;
constexpr int32_t kCommunityReward = 3;
constexpr int32_t kLastChainTask = 2;


// Progress of task 1 is counted by the video results; tasks 0 and 2 copy a value.
struct ChainTask {
  const char* hint;  // requested first while it is due; nullptr for none
  bool (*hintDue)(const Vesk&);
  int32_t Vesk::*progressFrom;  // copied into the progress at every refresh; nullptr: counted
  std::string Vesk::*icon;
  int32_t target;
  Message name;
};

const ChainTask kChain[] = {
    {nullptr, nullptr, &Vesk::pSubs, &Vesk::tico_subs, 1000, Message::TaskSubscribers},
    {"video", [](const Vesk& v) { return v.tutorMakeVideo == VideoWalkthrough::NotStarted; }, nullptr,
     &Vesk::tico_video, 3, Message::TaskVideos},
    {"equip", [](const Vesk& v) { return v.tutorEquip == 0; }, &Vesk::pEquip1, &Vesk::tico_equip, 3,
     Message::TaskEquipment},
};

// One row per achievement icon, never more rows than the table holds.
int achievementRows(const Vesk& v) {
  return std::min(static_cast<int>(v.icoAchievments.size()), v.pAchievments.rows());
}

void refreshChainCounter(Vesk& v) {
  if (v.pTask > kLastChainTask) return;
  v.nameTutorial->setText(messageText(Message::TutorialCounter, {std::to_string(v.pTask)}));
}

void refreshDaily(Vesk& v) {
  if (v.pTaskDailyAvailable == 1) {
    v.panelDailyTimer->hide();
    v.progressDaily->setText(std::to_string(v.pTaskDailyProgress) + "/10");
    if (v.pTaskDailyProgress >= kDailyTarget) {
      v.dailyGetReward->show();
      v.newQuest->show();
    }
  } else {
    v.progressDaily->setText("0/10");
    v.panelDailyTimer->show();
  }
}

// Shows the first unclaimed achievement; with every row claimed the area stays hidden.
void refreshAchievements(Vesk& v) {
  const int rows = achievementRows(v);
  for (int i = 0; i < rows; ++i) {
    if (v.pAchievments.get(i, tables::kAchClaimed) != 0) {
      v.panelAchievment->hide();
      continue;
    }
    const int32_t target = v.pAchievments.get(i, tables::kAchTarget);
    v.imgAchievment->setSprite(v.icoAchievments[static_cast<size_t>(i)]);
    v.progressAchSubs->setText(std::to_string(v.pSubs) + "/" + std::to_string(target));
    v.rewardAch->setText("x " + std::to_string(v.pAchievments.get(i, tables::kAchReward)));
    if (v.pSubs >= target) {
      v.newQuest->show();
      v.achievmentGetReward->show();
    }
    v.panelAchievment->show();
    return;
  }
}

void refreshCurrentTask(Vesk& v) {
  if (v.pTask < 0 || v.pTask > kLastChainTask) {
    // the chain is finished (or a value no task has): the daily task and the
    // achievements take its place
    v.orsinTasks->hide();
    v.panelDailyQuest->show();
    v.panelAchievment->show();
    return;
  }
  const ChainTask& t = kChain[v.pTask];
  if (t.hint && t.hintDue(v)) v.tutorial(t.hint);
  v.pTaskTarget = t.target;
  if (t.progressFrom) v.pTaskProgress = v.*t.progressFrom;
  v.taskImageTarget->setSprite(v.*t.icon);
  v.task->setText(messageText(t.name));
  v.taskProgress->setText(std::to_string(v.pTaskProgress) + " / " + std::to_string(v.pTaskTarget));
  if (v.pTaskProgress >= v.pTaskTarget) {
    v.newQuest->show();
    v.taskGetReward->show();
  }
}

}  // namespace

// Recomputes every label and claim control of the quest panel. It never hides a claim
// control or the reward marker: only the claims do.
void Vesk::updateTask() {
  refreshChainCounter(*this);
  refreshDaily(*this);
  refreshAchievements(*this);
  refreshCurrentTask(*this);
}

// The claim trusts the control: it is shown only once the target has been reached.
void Vesk::getReward_task() {
  taskGetReward->hide();
  newQuest->hide();
  pTaskProgress = 0;
  setDiamonds(kTaskReward);
  UpdateStats();
  satAddTo(pTask, 1);
  updateTask();
}

// Progress beyond ten videos is dropped; the marker stays until another claim hides it.
void Vesk::getRewardDaily() {
  if (pTaskDailyProgress < kDailyTarget || pTaskDailyAvailable != 1) return;
  setDiamonds(kDailyReward);
  UpdateStats();
  pTaskDailyAvailable = 0;
  pTaskDailyProgress = 0;
  timer_TaskDaily = kDailyCooldownSeconds;
  invokeRepeating("timerDailyTask", 1, 1);
  dailyGetReward->hide();
  panelDailyTimer->show();
}

// One press claims at most one row, the first reached one in table order.
void Vesk::getRewardAch() {
  const int rows = achievementRows(*this);
  for (int i = 0; i < rows; ++i) {
    if (pAchievments.get(i, tables::kAchClaimed) != 0 || pSubs < pAchievments.get(i, tables::kAchTarget)) continue;
    newQuest->hide();
    achievmentGetReward->hide();
    setDiamonds(pAchievments.get(i, tables::kAchReward));
    pAchievments.set(i, tables::kAchClaimed, 1);
    UpdateStats();
    break;
  }
  updateTask();
}

// The cooldown tick: the last value shown is 0h 0m 0s, the tick after it reopens the task.
void Vesk::timerDailyTask() {
  if (pTaskDailyAvailable != 0 || timer_TaskDaily <= 0) {
    pTaskDailyAvailable = 1;
    panelDailyTimer->hide();
    cancelInvoke("timerDailyTask");
    return;
  }
  timer_TaskDaily -= 1;
  txtTimerDaily->setText(hoursMinutesSecondsLabel(timer_TaskDaily, language::is(Language::English)));
}

// The reward does not depend on what the player does on the page.
void Vesk::taskVK() {
  if (pTaskVK != 0) return;
  btn_taskVK->hide();
  pTaskVK = 1;
  setDiamonds(kCommunityReward);
  UpdateStats();
  linkVK();
}

void Vesk::linkVK() { services.browser.open(services.settings.communityUrl); }

}  // namespace zentaro

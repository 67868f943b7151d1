// Part-time jobs, the food shop and the gem trade.
#include <array>
#include <string>

#include "activities/Catalogue.h"
#include "core/Vesk.h"
#include "shell/Messages.h"

namespace zentaro {
namespace {

using catalogue::kFoods;
using catalogue::kHeavyJobFood;
using catalogue::kJobs;
using catalogue::kMoneyPerGem;

template <typename Row, size_t N>
const Row* findByName(const std::array<Row, N>& rows, const std::string& name) {
  for (const Row& row : rows)
    if (name == row.name) return &row;
  return nullptr;
}

}  // namespace

void Vesk::makeMoney(Widget* element) {
  playEffect(audio_coins);  // even for a job that is then refused
  const catalogue::Job* job = element ? findByName(kJobs, element->name()) : nullptr;
  if (!job) return;
  // the first job has no level to reach, even for a level below 1 read from a damaged save
  if (job->level > 0 && pLevel < job->level) {
    alert(Message::NeedLevel, {std::to_string(job->level)});
    return;
  }
  services.record.count(Figure::Jobs);
  // paid before the costs are taken: a level-up on the way refills the needs first
  setMoney(rnd.range(job->minMoney, job->maxMoney));
  setStats(job->heavy ? kHeavyJobFood : minusFood, minusHype);
}

void Vesk::buyFood(Widget* element) {
  const catalogue::Food* food = element ? findByName(kFoods, element->name()) : nullptr;
  if (!food) return;
  if (pMoney < food->price) {
    alert(Message::NoMoney);
    return;
  }
  setStats(food->gain, minusHype);
  setMoney(-food->price);
}

void Vesk::tradeGems() {
  if (pDiamond < 1) {
    alert(Message::NoGems);
    return;
  }
  setDiamonds(-1);
  setMoney(kMoneyPerGem);
}

}  // namespace zentaro

// Part-time jobs, the food shop and the gem trade.
#include <array>
#include <string>

#include "core/Vesk.h"

namespace zentaro {
namespace {

struct Job {
  const char* name;
  int32_t level;  // 0: open from the start
  int32_t minMoney, maxMoney;  // drawn from [min, max)
  bool heavy;  // the manager's job costs 5 food instead of minusFood
  const char* tooLow;  // the alert exists only in Russian
};

constexpr std::array<Job, 9> kJobs{{
    {"1", 0, 50, 100, false, ""},
    {"2", 5, 100, 170, false, "Нужен 5 уровень!"},
    {"3", 10, 200, 250, false, "Нужен 10 уровень!"},
    {"4", 15, 100, 500, false, "Нужен 15 уровень!"},
    {"5", 20, 500, 1000, false, "Нужен 20 уровень!"},
    {"6", 25, 1000, 1500, false, "Нужен 25 уровень!"},
    {"7", 30, 1000, 5000, false, "Нужен 30 уровень!"},
    {"8", 35, 1000, 7000, false, "Нужен 35 уровень!"},
    {"9", 40, 1000, 10000, true, "Нужен 40 уровень!"},
}};
constexpr int32_t kHeavyJobFood = -5;

struct Food {
  const char* name;
  int32_t price;
  int32_t gain;
};

constexpr std::array<Food, 7> kFoods{{
    {"1", 10, 3}, {"2", 45, 5}, {"3", 100, 7}, {"4", 170, 9}, {"5", 270, 11}, {"6", 490, 14}, {"7", 300, 20},
}};

constexpr int32_t kMoneyPerGem = 20000;  // credited twice over, like every gain

template <typename Row, size_t N>
const Row* findByName(const std::array<Row, N>& rows, const std::string& name) {
  for (const Row& row : rows)
    if (name == row.name) return &row;
  return nullptr;
}

}  // namespace

void Vesk::makeMoney(Widget* element) {
  playEffect(audio_coins);  // even for a job that is then refused
  const Job* job = element ? findByName(kJobs, element->name()) : nullptr;
  if (!job) return;
  // the first job has no level to reach, even for a level below 1 read from a damaged save
  if (job->level > 0 && pLevel < job->level) {
    alert(job->tooLow);
    return;
  }
  services.record.count(Figure::Jobs);
  // paid before the costs are taken: a level-up on the way refills the needs first
  setMoney(rnd.range(job->minMoney, job->maxMoney));
  setStats(job->heavy ? kHeavyJobFood : minusFood, minusHype);
}

void Vesk::buyFood(Widget* element) {
  const Food* food = element ? findByName(kFoods, element->name()) : nullptr;
  if (!food) return;
  if (pMoney < food->price) {
    alert("Недостаточно средств!");
    return;
  }
  setStats(food->gain, minusHype);
  setMoney(-food->price);
}

void Vesk::tradeGems() {
  if (pDiamond < 1) {
    alert("Недостаточно кристаллов!");
    return;
  }
  setDiamonds(-1);
  setMoney(kMoneyPerGem);
}

}  // namespace zentaro

#pragma once
// What the jobs, the food shop, the gem trade, the photo and the equipment pay and cost:
// read by the rules and by the rows that tell the player about them.
#include <array>
#include <cstdint>

#include "activities/Equipment.h"

namespace zentaro::catalogue {

struct Job {
  const char* name;
  int32_t level;  // 0: open from the start
  int32_t minMoney, maxMoney;  // drawn from [min, max)
  bool heavy;  // the manager's job costs 5 food instead of minusFood
};

inline constexpr std::array<Job, 9> kJobs{{
    {"1", 0, 50, 100, false},
    {"2", 5, 100, 170, false},
    {"3", 10, 200, 250, false},
    {"4", 15, 100, 500, false},
    {"5", 20, 500, 1000, false},
    {"6", 25, 1000, 1500, false},
    {"7", 30, 1000, 5000, false},
    {"8", 35, 1000, 7000, false},
    {"9", 40, 1000, 10000, true},
}};
inline constexpr int32_t kHeavyJobFood = -5;
// the need costs of every other job, and of every food (popularity)
inline constexpr int32_t kJobFood = -3, kJobHype = -2;

struct Food {
  const char* name;
  int32_t price;
  int32_t gain;
};

inline constexpr std::array<Food, 7> kFoods{{
    {"1", 10, 3}, {"2", 45, 5}, {"3", 100, 7}, {"4", 170, 9}, {"5", 270, 11}, {"6", 490, 14}, {"7", 300, 20},
}};

inline constexpr int32_t kMoneyPerGem = 20000;  // credited twice over, like every gain

// A photo, and every opening of the video creation, costs kJobFood and brings this much
// popularity.
inline constexpr int32_t kActionHype = 5;
// A photo brings [kPhotoSubsMin, equipment level + kPhotoSubsSpan) subscribers.
inline constexpr int32_t kPhotoSubsMin = 5, kPhotoSubsSpan = 10;

// microphone, filter, camera, tripod, studio: the next upgrade costs (level + 1) x base,
// and each level of a piece weighs its place in the chain (microphone 1 .. studio 5)
inline constexpr std::array<int32_t, kEquipmentPieces> kEquipBasePrice{10000, 15000, 25000, 50000, 100000};

}  // namespace zentaro::catalogue

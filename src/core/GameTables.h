#pragma once
// The game's catalogue and progression tables, with their starting values.
#include <cstdint>

#include "core/Table.h"

namespace zentaro::tables {

Table bodies();
Table pants();
Table boots();
Table rooms();
Table achievements();
Table themes();
Table types();
Table partnerships();
Table combinations();
Table videoCreatingRules();

// wardrobe columns
constexpr int kPrice = 0, kCurrency = 1, kOwned = 2;
// achievement columns
constexpr int kAchTarget = 0, kAchReward = 1, kAchClaimed = 2;
// theme / type columns
constexpr int kLevel = 0, kExp = 1;
// partnership columns
constexpr int kShare = 0, kEquipRequired = 1;
// production rule columns
constexpr int kThreshold = 0, kRuleValue = 1;

// the pet doubles every gain of money and subscribers
constexpr int32_t kGainFactor = 2;

// the experience a level needs: level x 30
constexpr int32_t kExpPerLevel = 30;

}  // namespace zentaro::tables

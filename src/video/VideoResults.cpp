// Publishing a video: views, money, subscribers, quality and the theme and type levels.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameTables.h"
#include "core/Vesk.h"
#include "platform/NumberFormat.h"
#include "platform/Saturating.h"

namespace zentaro {
namespace {

constexpr int32_t kPhotoCounterReset = 100;
constexpr int32_t kFullHype = 100;
constexpr double kQualitySoundDelay = 2.5;
constexpr int32_t kSubsDrawMin = 100, kSubsDrawEnd = 250;
constexpr int32_t kQualityDrawMin = 0, kQualityDrawEnd = 11;
constexpr int32_t kEquipQualityCap = 20;

const std::string& iconAt(const std::vector<std::string>& icons, int32_t index, const std::string& fallback) {
  return index >= 0 && static_cast<size_t>(index) < icons.size() ? icons[static_cast<size_t>(index)] : fallback;
}

struct ProgressWidgets {
  Widget* level;
  Widget* experience;
  Widget* bar;
};

void writeProgress(const ProgressWidgets& w, int32_t level, int32_t experience) {
  w.level->setText(std::to_string(level));
  w.experience->setText(std::to_string(experience) + "/" + formatExactWhole(powerOfThree(level)));
}

// One more experience point for a theme or a type. The bar clamps its value into its
// range, and the value is set while the bar still has the maximum of the previous
// result: the level rises only when the clamped value reaches the new maximum.
// Experience past the threshold is not carried into the next level.
void gainExperience(Table& table, int32_t row, const ProgressWidgets& w) {
  int32_t level = table.get(row, tables::kLevel);
  const int32_t experience = satAdd(table.get(row, tables::kExp), 1);
  table.set(row, tables::kExp, experience);
  writeProgress(w, level, experience);
  w.bar->setValue(static_cast<float>(experience));
  w.bar->setMax(powerOfThree(level));
  if (w.bar->value() != w.bar->max()) return;
  level = satAdd(level, 1);
  table.set(row, tables::kLevel, level);
  table.set(row, tables::kExp, 0);
  writeProgress(w, level, 0);
  w.bar->setValue(0);
  w.bar->setMax(powerOfThree(level));
}

// Truncation toward zero, kept inside the 32-bit range.
int32_t truncateToInt(float value) {
  if (!(value > -2147483648.0f)) return value != value ? 0 : kIntMin;
  if (value >= 2147483648.0f) return kIntMax;
  return static_cast<int32_t>(value);
}

std::string viewsLabel(int32_t views) {
  if (views >= 1000000) return formatM(views);
  if (views >= 1000) return formatK(views);
  return std::to_string(views);
}

std::string moneyLabel(float money, int32_t truncated) {
  if (money >= 1000000.0f) return formatOneDecimal(money / 1000000.0f) + "m";
  if (money >= 1000.0f) return formatOneDecimal(money / 1000.0f) + "k";
  return std::to_string(truncated);
}

}  // namespace

void Vesk::showVideo() {
  services.record.count(Figure::Videos);
  if (counterPhoto >= kPhotoCounterReset) counterPhoto = 0;
  pHype = kFullHype;  // directly: no experience, the labels follow with the money
  if (hand_overVideo->isVisible()) hand_overVideo->hide();
  invoke("soundQuality", kQualitySoundDelay);
  closeShops();
  if (pTaskDailyAvailable == 1) {
    satAddTo(pTaskDailyProgress, 1);
    updateTask();
  }
  if (pTask == 1) {
    satAddTo(pTaskProgress, 1);
    updateTask();
  }
  processVideo->hide();
  panel_resultVideo->show();
  st_Theme->setSprite(iconAt(icoThemes, selectedTheme, Unknown));
  st_Type->setSprite(iconAt(icoTypes, selectedType, Unknown));

  gainExperience(pThemes, selectedTheme, {st_lvlTheme, st_expTheme, st_sliderTheme});
  gainExperience(pTypes, selectedType, {st_lvlType, st_expType, st_sliderType});
  const int32_t themeLevel = pThemes.get(selectedTheme, tables::kLevel);
  const int32_t typeLevel = pTypes.get(selectedType, tables::kLevel);

  // the theme level multiplies the views, and the partnership pays its share of them
  const int32_t views = satMul(pSubs / 2, themeLevel);
  st_views->setText(viewsLabel(views));
  const float money = static_cast<float>(views) / 100.0f *
                      static_cast<float>(pPartnership.get(selectedPartnership, tables::kShare));
  const int32_t paid = truncateToInt(money);
  setMoney(paid);
  st_money->setText(moneyLabel(money, paid));

  // the type level multiplies the new subscribers; this draw comes before the quality's
  const int32_t subs = satMul(rnd.range(kSubsDrawMin, kSubsDrawEnd), typeLevel);
  setSubs(subs);
  st_subs->setText(std::to_string(subs));

  const float quality = static_cast<float>(std::min(lvlEquip, kEquipQualityCap)) +
                        static_cast<float>(satAdd(themeLevel, typeLevel)) +
                        static_cast<float>(combinations.get(selectedTheme, selectedType)) +
                        static_cast<float>(rnd.range(kQualityDrawMin, kQualityDrawEnd));
  st_quality->setText(formatWhole(quality) + "%");
}

}  // namespace zentaro

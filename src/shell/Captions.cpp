/*
 * Builds the captions that stand beside the game's own labels, in English and Russian, and keeps
 * them in step with the language and the figures on screen. The fixed ones are put together once
 * from the catalogue, the game tables and the labels of lng; binding then pairs them with their
 * widgets. A frame rewrites the fixed captions only when the language code has changed, and the
 * derived ones only when the widgets they are read from show something new. Binding has to come
 * first, because the frame step works on the pointers it collected.
 */
#include "shell/Captions.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "activities/Catalogue.h"
#include "core/GameTables.h"
#include "core/Vesk.h"
#include "platform/Language.h"
#include "platform/NumberFormat.h"
#include "platform/Saturating.h"
#include "shell/Lng.h"
#include "platform/WidgetBinder.h"

namespace zentaro {
namespace {

using catalogue::kFoods;
using catalogue::kJobs;

// One phrase in both languages.
struct CaptionWords {
  const char* english;
  const char* russian;
};
const char* wordsIn(const CaptionWords& w, bool english) { return english ? w.english : w.russian; }

constexpr CaptionWords kJobsNote{"Pay as credited: your cat doubles every gain",
                          "Оплата с учётом кота: он удваивает каждый доход"};
// The fragments carry their own spaces, since the builders join them to a number with nothing in
// between: "From level " and 3 make "From level 3".
constexpr CaptionWords kFromLevel{"From level ", "С уровня "};
constexpr CaptionWords kLevel{"Level ", "Уровень "};
constexpr CaptionWords kLevelReached{"LEVEL ", "УРОВЕНЬ "};
constexpr CaptionWords kNewJob{"New job: ", "Новая работа: "};
constexpr CaptionWords kNeedsRefilled{"Food and popularity are full again", "Еда и популярность снова полные"};
constexpr CaptionWords kPhotoDraws{"Subscribers a photo draws, before the cat's ×2:", "Подписчики за фото до удвоения котом:"};
constexpr CaptionWords kSubscribers{" subscribers", " подписчиков"};
constexpr CaptionWords kFood{" food", " еды"};
constexpr CaptionWords kPopularity{" popularity", " популярности"};
constexpr CaptionWords kEachOpening{"Each opening: ", "Каждое открытие: "};
constexpr CaptionWords kEquipGives{" equipment level", " к уровню оборудования"};
constexpr CaptionWords kFirstOpens{"; the first opens ", "; первое открывает "};
constexpr CaptionWords kPartnershipsOpen{"Partnerships open at equipment level ",
                                  "Уровень оборудования открывает партнёрки на "};
constexpr CaptionWords kAnd{" and ", " и "};
constexpr CaptionWords kPartnershipOpen{"Open", "Открыта"};
constexpr CaptionWords kPartnershipNeeds{"Equip. ", "Обор. "};
constexpr CaptionWords kCatDoubles{"cat ×2", "кот ×2"};
constexpr CaptionWords kStreamBeforeCat{"Before the cat's ×2: you are paid twice this",
                                       "До удвоения котом: зачисляется вдвое больше"};
constexpr CaptionWords kQualityMeans{"A score only: it does not change views or pay",
                              "Только оценка: на просмотры и доход не влияет"};

// our own names for what the pictures show
constexpr std::array<CaptionWords, 7> kFoodNames{{{"Water", "Вода"},
                                           {"Bread", "Хлеб"},
                                           {"Apple", "Яблоко"},
                                           {"Noodles", "Лапша"},
                                           {"Burger", "Бургер"},
                                           {"Steak", "Стейк"},
                                           {"Pizza", "Пицца"}}};
// The position is the number in the widget id: "Games" goes to themeName0 and "Pets" to
// themeName7, so a changed order moves the names to other tiles.
constexpr std::array<CaptionWords, 8> kThemeNames{{{"Games", "Игры"},
                                            {"Cooking", "Кулинария"},
                                            {"Travel", "Поездки"},
                                            {"Music", "Музыка"},
                                            {"Sport", "Спорт"},
                                            {"Beauty", "Красота"},
                                            {"Science", "Наука"},
                                            {"Pets", "Питомцы"}}};
constexpr std::array<CaptionWords, 4> kTypeNames{{{"Vlog", "Влог"}, {"Review", "Обзор"}, {"Lesson", "Урок"}, {"Challenge", "Челлендж"}}};
// the profile's badges, one a job from the second on
constexpr std::array<CaptionWords, 8> kBadgeNames{{{"Flyers", "Листовки"},
                                            {"Courier", "Объявления"},
                                            {"Singer", "Певец"},
                                            {"Hot dogs", "Хот-доги"},
                                            {"Pizza", "Пицца"},
                                            {"Waiter", "Официант"},
                                            {"Barman", "Бармен"},
                                            {"Manager", "Менеджер"}}};

// Only a gain needs a sign added, because to_string writes the minus itself: 5 gives "+5", -5
// gives "-5" and 0 stays "0".
std::string signedFigure(int32_t v) { return (v > 0 ? "+" : "") + std::to_string(v); }
int32_t creditedGain(int32_t gain) { return satMul(gain, tables::kGainFactor); }
// "+100–198": a range drawn from [min, max) as the cat's double of it is credited
std::string creditedRange(int32_t min, int32_t maxExclusive) {
  // The upper bound is never drawn, so it is lowered by one before the doubling: [50, 100) gives
  // 50 × 2 = 100 and 99 × 2 = 198.
  return "+" + formatCompact(creditedGain(min)) + "–" + formatCompact(creditedGain(satSub(maxExclusive, 1)));
}

// the words of one of the game's own labels, by its id
CaptionWords gameLabelWords(const std::string& id) {
  for (const lng::Label& l : lng::labels())
    if (id == l.id) return {l.english, l.russian};
  // An unknown id gives empty words, not null pointers, because callers build a std::string from
  // the result.
  return {"", ""};
}

Captions::Text sameWords(std::string id, const std::string& words) { return {std::move(id), words, words}; }
Captions::Text captionText(std::string id, const std::string& english, const std::string& russian) {
  return {std::move(id), english, russian};
}
Captions::Text captionText(std::string id, const CaptionWords& w) { return {std::move(id), w.english, w.russian}; }

void addJobCaptions(std::vector<Captions::Text>& out) {
  out.push_back(captionText("jobsNote", kJobsNote));
  for (size_t i = 0; i < kJobs.size(); ++i) {
    const catalogue::Job& job = kJobs[i];
    const std::string n = job.name;
    out.push_back(sameWords("jobPay" + n, creditedRange(job.minMoney, job.maxMoney)));
    out.push_back(sameWords("jobFood" + n, signedFigure(job.heavy ? catalogue::kHeavyJobFood : catalogue::kJobFood)));
    out.push_back(sameWords("jobHype" + n, signedFigure(catalogue::kJobHype)));
    // A job with no level to reach gets no caption for it; bindWidgets applies the same test to
    // the locks.
    if (job.level > 0)
      out.push_back(captionText("jobLevel" + n, kFromLevel.english + std::to_string(job.level),
                         kFromLevel.russian + std::to_string(job.level)));
  }
  out.push_back(sameWords("btnTradeGems_text", "1 = " + std::to_string(creditedGain(catalogue::kMoneyPerGem))));
}

void addFoodCaptions(std::vector<Captions::Text>& out) {
  for (size_t i = 0; i < kFoods.size(); ++i) {
    const catalogue::Food& food = kFoods[i];
    const std::string n = food.name;
    // kFoodNames is read by the index of kFoods with no bounds check, so the two lists must keep
    // the same order, with a name for each food.
    out.push_back(captionText("foodName" + n, kFoodNames[i]));
    out.push_back(sameWords("food" + n + "_gain", signedFigure(food.gain)));
    out.push_back(sameWords("foodHype" + n, signedFigure(catalogue::kJobHype)));
    out.push_back(sameWords("food" + n + "_price", signedFigure(-food.price)));
  }
}

void addEquipmentCaptions(std::vector<Captions::Text>& out) {
  for (int i = 0; i < kEquipmentPieces; ++i) {
    const std::string gives = "+" + std::to_string(i + 1);
    std::string english = gives + kEquipGives.english, russian = gives + kEquipGives.russian;
    // Each piece but the last also names its successor: for i = 0 the text is "+1 equipment level;
    // the first opens FILTER", the name coming from name_equip2.
    if (i + 1 < kEquipmentPieces) {
      const CaptionWords next = gameLabelWords("name_equip" + std::to_string(i + 2));
      english += kFirstOpens.english + std::string(next.english);
      russian += kFirstOpens.russian + std::string(next.russian);
    }
    out.push_back(captionText("equipGives" + std::to_string(i + 1), english, russian));
  }
  // the tiles say what opens each partnership; the panel lists the equipment levels
  const Table partnerships = tables::partnerships();
  std::vector<std::string> needed;
  for (int r = 0; r < partnerships.rows(); ++r) {
    const int32_t need = partnerships.get(r, tables::kEquipRequired);
    const std::string id = "btnPartnership" + std::to_string(r) + "_needs";
    if (need > 0) {
      needed.push_back(std::to_string(need));
      out.push_back(captionText(id, kPartnershipNeeds.english + needed.back(), kPartnershipNeeds.russian + needed.back()));
    } else {
      out.push_back(captionText(id, kPartnershipOpen));
    }
  }
  auto listed = [&](bool english) {
    std::string text;
    // The i == 0 test comes first so that a single level stands bare. Levels 5, 10 and 20 are
    // joined as "5, 10 and 20".
    for (size_t i = 0; i < needed.size(); ++i)
      text += (i == 0 ? "" : i + 1 == needed.size() ? wordsIn(kAnd, english) : ", ") + needed[i];
    return text;
  };
  out.push_back(captionText("equipNote", kPartnershipsOpen.english + listed(true), kPartnershipsOpen.russian + listed(false)));
}

void addVideoCaptions(std::vector<Captions::Text>& out) {
  for (size_t i = 0; i < kThemeNames.size(); ++i) out.push_back(captionText("themeName" + std::to_string(i), kThemeNames[i]));
  for (size_t i = 0; i < kTypeNames.size(); ++i) out.push_back(captionText("typeName" + std::to_string(i), kTypeNames[i]));
  const std::string costs = signedFigure(catalogue::kJobFood), brings = signedFigure(catalogue::kActionHype);
  out.push_back(captionText("photoDraw", kPhotoDraws));
  out.push_back(captionText("streamCat", kStreamBeforeCat));
  out.push_back(captionText("videoGives", kEachOpening.english + costs + kFood.english + " · " + brings + kPopularity.english,
                     kEachOpening.russian + costs + kFood.russian + " · " + brings + kPopularity.russian));
  out.push_back(captionText("st_money_cat", kCatDoubles));
  out.push_back(captionText("st_subs_cat", kCatDoubles));
  out.push_back(captionText("qualityNote", kQualityMeans));
}

void addBadgeCaptions(std::vector<Captions::Text>& out) {
  for (size_t i = 0; i < kBadgeNames.size(); ++i) {
    // The first job has no badge, so badge i belongs to job i + 1: "Flyers", at index 0, goes with
    // the second job. kJobs must hold at least one row more than kBadgeNames.
    const catalogue::Job& job = kJobs[i + 1];
    out.push_back(captionText(std::string("profName") + job.name, kBadgeNames[i]));
    out.push_back(captionText(std::string("profNeeds") + job.name, kLevel.english + std::to_string(job.level),
                       kLevel.russian + std::to_string(job.level)));
  }
}

// A bar's figure as a whole number (the game sets them from whole numbers).
int32_t barFigure(float v) {
  // Written as a negated test to catch NaN too, which fails every ordered comparison and so gives
  // the minimum. Converting a float outside the int32 range is undefined, hence a guard on each
  // side of the cast; the upper one compares with 2^31 because the largest int32 has no exact
  // float.
  if (!(v > -2147483648.0f)) return std::numeric_limits<int32_t>::min();
  if (!(v < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

// A whole number written by the game into a label ("12"), or the fallback.
int32_t labelNumber(const Widget* w, int32_t fallback) {
  if (!w) return fallback;
  const std::string& t = w->text();
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The number must fill the whole label: "12" gives 12, while "12 ", "x12", an empty text or a
  // value beyond int32 gives the fallback.
  return ec == std::errc{} && end == t.data() + t.size() ? v : fallback;
}

}  // namespace

const std::vector<Captions::Text>& Captions::fixedTexts() {
  // Built at the first call and not changed afterwards, which matters because fixed_ keeps
  // pointers to the elements.
  static const std::vector<Text> texts = [] {
    std::vector<Text> out;
    addJobCaptions(out);
    addFoodCaptions(out);
    addEquipmentCaptions(out);
    addVideoCaptions(out);
    addBadgeCaptions(out);
    return out;
  }();
  return texts;
}

std::string Captions::experience(int32_t points, int32_t needed) {
  return std::to_string(points) + " / " + std::to_string(needed);
}

std::string Captions::photoGives(int32_t equipmentLevel, bool english) {
  // The equipment level moves only the upper bound: each level adds one to the largest draw, and
  // so two to the amount credited.
  const std::string range =
      creditedRange(catalogue::kPhotoSubsMin, satAdd(equipmentLevel, catalogue::kPhotoSubsSpan));
  return range + wordsIn(kSubscribers, english) + " · " + signedFigure(catalogue::kJobFood) + wordsIn(kFood, english) +
         " · " + signedFigure(catalogue::kActionHype) + wordsIn(kPopularity, english);
}

std::string Captions::levelReached(int32_t level, bool english) {
  return wordsIn(kLevelReached, english) + std::to_string(level) + "!";
}

std::string Captions::levelOpened(int32_t level, bool english) {
  // Only an exact match counts, and the first job in catalogue order is named if two share a
  // level. Jobs at level 0 are passed over, as no level-up opens them; a level without a new job
  // falls through to the words on refilled needs.
  for (size_t i = 0; i < kJobs.size(); ++i)
    if (kJobs[i].level > 0 && kJobs[i].level == level)
      return wordsIn(kNewJob, english) + std::string(wordsIn(gameLabelWords("name_money" + std::string(kJobs[i].name)), english));
  return wordsIn(kNeedsRefilled, english);
}

std::string Captions::bindWidgets() {
  WidgetBinder bind(scene_, "Captions");
  fixed_.clear();
  // The loop variable must stay a reference: &t is stored and has to point into the static list,
  // not at a copy that dies with the iteration. Captions whose widget is not found are left out.
  for (const Text& t : fixedTexts())
    if (Widget* w = bind.find(t.id)) fixed_.emplace_back(w, &t);
  jobLocks_.clear();
  for (const catalogue::Job& job : kJobs)
    if (job.level > 0) {
      Widget* lock = bind.find(std::string("jobLocked") + job.name);
      const Widget* button = bind.find(std::string("Money") + job.name);
      // A lock is kept only if its button was found as well, since writeDerived reads the button
      // with no null check.
      if (lock && button) jobLocks_.emplace_back(lock, button);
    }
  statsExp_ = bind.find("statsExp");
  sliderExp_ = bind.find("sliderExp");
  txtLvlEquip_ = bind.find("txt_lvlEquip");
  photoGives_ = bind.find("photoGives");
  lvlupTitle_ = bind.find("lvlupTitle");
  lvlupOpened_ = bind.find("lvlupOpened");
  return bind.error();
}

void Captions::onFrame() {
  const bool english = language::current() == Language::English;
  // The code is compared, not the english flag, so the walk over the fixed captions runs once per
  // change of code and not on every frame.
  if (language_ != language::code()) {
    language_ = language::code();
    writeFixed(english);
  }
  writeDerived(english);
}

void Captions::writeFixed(bool english) {
  for (auto& [w, t] : fixed_) w->setText(english ? t->english : t->russian);
}

// From what the screen shows: the job buttons' locks, the experience bar (its figures and
// the level they belong to) and the equipment level. The words are made again only when
// one of those changed.
void Captions::writeDerived(bool english) {
  // Done on every frame and ahead of the checks below, so the locks follow their buttons even when
  // a status widget is missing or no figure has changed.
  for (auto& [lock, button] : jobLocks_) lock->setShown(!button->interactable());
  if (!statsExp_ || !sliderExp_ || !txtLvlEquip_ || !photoGives_ || !lvlupTitle_ || !lvlupOpened_) return;
  Shown now{sliderExp_->value(), sliderExp_->max(), txtLvlEquip_->text(), english};
  if (now == shown_) return;
  // The snapshot is moved from here, so the lines below read shown_ and no longer now.
  shown_ = std::move(now);
  statsExp_->setText(experience(barFigure(shown_.expValue), barFigure(shown_.expMax)));
  photoGives_->setText(photoGives(labelNumber(txtLvlEquip_, 0), english));
  // the bar's maximum is the new level's need as soon as a level is reached
  const int32_t level = std::max<int32_t>(1, barFigure(shown_.expMax) / tables::kExpPerLevel);
  // The division above takes the bar's maximum to be the level times kExpPerLevel; the lower limit
  // of 1 covers a maximum smaller than one level's need. Both texts are rewritten at any change,
  // not just when a level is reached.
  lvlupTitle_->setText(levelReached(level, english));
  lvlupOpened_->setText(levelOpened(level, english));
}

}  // namespace zentaro

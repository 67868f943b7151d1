// Choosing theme, type and partnership; the production countdown and its speed-ups.
#include <optional>
#include <string>
#include <vector>

#include "core/GameTables.h"
#include "core/Vesk.h"
#include "platform/Language.h"
#include "platform/Saturating.h"
#include "shell/Messages.h"

namespace zentaro {
namespace {

constexpr int32_t kBaseProductionSeconds = 1800;  // a video at rule value 1: half an hour
constexpr int32_t kSecondsPerTap = 15;
constexpr int32_t kSecondsPerGem = 1800;

// The choice buttons are named by their row in decimal ("0" .. "7"). Any other name
// (empty, signed, not a number, past the end of the row list) is no choice at all:
// it must never index the icon arrays or the tables.
std::optional<size_t> choiceIndex(const Widget* element, size_t count) {
  if (!element) return std::nullopt;
  const std::string& name = element->name();
  if (name.empty() || name.size() > 3) return std::nullopt;
  size_t index = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + static_cast<size_t>(c - '0');
  }
  if (index >= count) return std::nullopt;
  return index;
}

struct Choice {
  Widget* panel;
  int32_t& field;
  const std::vector<std::string>& icons;
  Widget* slot;
  size_t flag;
};

void choose(Vesk& v, const Choice& c, Widget* element) {
  const auto index = choiceIndex(element, c.icons.size());
  if (!index) return;
  v.close(c.panel);  // the mentor's cooldown may keep the panel open; the choice counts anyway
  c.field = static_cast<int32_t>(*index);
  c.slot->setSprite(c.icons[*index]);
  if (c.flag < v.checkBtnVideo.size()) v.checkBtnVideo[c.flag] = true;
  v.checkVideoSelections();
}

bool flagSet(const Vesk& v, size_t i) { return i < v.checkBtnVideo.size() && v.checkBtnVideo[i]; }

void showCountdown(Vesk& v) {
  v.text_timerVideo->setText(minutesSecondsLabel(Vesk::videoTimer, language::is(Language::English)));
}

}  // namespace

void Vesk::selectTheme(Widget* element) {
  choose(*this, {panel_selectTheme, selectedTheme, icoThemes, cr_Theme, 0}, element);
}

void Vesk::selectType(Widget* element) {
  choose(*this, {panel_selectType, selectedType, icoTypes, cr_Type, 1}, element);
}

void Vesk::selectPartnership(Widget* element) {
  choose(*this, {panel_selectPartnership, selectedPartnership, icoPartnership, cr_Partnership, 2}, element);
}

void Vesk::checkVideoSelections() {
  const bool theme = flagSet(*this, 0), type = flagSet(*this, 1), partnership = flagSet(*this, 2);
  if (tutorMakeVideo == VideoWalkthrough::Choosing) {
    if (theme) hand_theme->hide();
    if (type) hand_type->hide();
    if (partnership) hand_partnership->hide();
  }
  if (theme && type && partnership) {
    btnCreateVideo->setInteractable(true);
    if (tutorMakeVideo == VideoWalkthrough::Choosing) hand_create->show();
  } else {
    btnCreateVideo->setInteractable(false);
  }
}

void Vesk::startVideo() {
  close(panel_createVideo);
  if (tutorMakeVideo == VideoWalkthrough::Choosing) tutorMakeVideo = VideoWalkthrough::Producing;
  tutorial("video");
  processVideo->show();
  videoReady->hide();
  videoProcess = VideoProcess::Producing;
  videoCreatingRulesChecker();
  videoTimer = satMul(videoCreatingRule, kBaseProductionSeconds);
  sliderVideo->setMax(static_cast<float>(videoTimer));
  invokeRepeating("counterVideo", 1, 1);
  // the whole time to go and a full bar from the start, not a blank second
  showCountdown(*this);
  sliderVideo->setValue(static_cast<float>(videoTimer));
}

// The rows are in ascending threshold order: the last threshold reached sets the rule.
static int32_t creatingRuleFor(const Table& rules, int32_t subs) {
  int32_t rule = 1;
  for (int row = 0; row < rules.rows(); ++row) {
    if (subs < rules.get(row, tables::kThreshold)) break;
    rule = rules.get(row, tables::kRuleValue);
  }
  return rule;
}

void Vesk::videoCreatingRulesChecker() { videoCreatingRule = creatingRuleFor(videoCreatingRules, pSubs); }

int32_t Vesk::productionSeconds() const { return satMul(creatingRuleFor(videoCreatingRules, pSubs), kBaseProductionSeconds); }

void Vesk::markVideoReady() {
  videoProcess = VideoProcess::Ready;
  videoReady->show();  // the indicator's marker: a video waits for its tap
  // like the countdown before it, English only for "en" itself
  const Language words = language::is(Language::English) ? Language::English : Language::Russian;
  text_timerVideo->setText(messageText(Message::VideoReady, words));
}

void Vesk::counterVideo() {
  if (videoTimer <= 0) {
    cancelInvoke("counterVideo");
    markVideoReady();
    return;
  }
  if (!processVideo->isVisible()) processVideo->show();
  videoTimer = satSub(videoTimer, 1);
  showCountdown(*this);
  sliderVideo->setValue(static_cast<float>(videoTimer));
}

// Taps and gems only shorten the countdown; the next counterVideo call finishes it.
void Vesk::ClickerVideo() {
  videoTimer = satSub(videoTimer, kSecondsPerTap);
  animVideoTimer->play("timer");
  if (videoTimer <= 0) boostVideo->hide();
}

void Vesk::boostGemVideo() {
  if (pDiamond >= 1) {
    setDiamonds(-1);
    videoTimer = satSub(videoTimer, kSecondsPerGem);
  } else {
    alert(Message::NoGems);
  }
  if (videoTimer <= 0) boostVideo->hide();
}

void Vesk::overVideo() {
  if (videoProcess == VideoProcess::Producing) {
    boostVideo->show();
    return;
  }
  videoProcess = VideoProcess::Idle;
  processVideo->hide();
  showVideo();
  if (tutorMakeVideo == VideoWalkthrough::Producing) {
    tutorMakeVideo = VideoWalkthrough::Published;
    tutorial("video");
  }
}

}  // namespace zentaro

// Panels, the alert box and navigation.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "activities/Catalogue.h"
#include "activities/Streams.h"
#include "core/GameTables.h"
#include "core/Vesk.h"
#include "platform/Language.h"
#include "platform/Saturating.h"
#include "shell/Messages.h"
#include "video/Partnerships.h"

namespace zentaro {
namespace {

constexpr double kAlertSeconds = 4.0;

void hideIfVisible(Widget* w) {
  if (w->isVisible()) w->hide();
}

// Level label and experience bar of each row of a selection panel. The bar takes its
// value first and then its new maximum, so a value above the maximum the bar had from
// its last showing is clamped to that one; the next showing draws it in full.
template <size_t N>
void fillLevelRows(const Table& table, size_t icons, std::array<Widget*, N>& labels, std::array<Widget*, N>& bars) {
  const size_t rows = std::min(icons, N);
  for (size_t i = 0; i < rows; ++i) {
    const int row = static_cast<int>(i);
    labels[i]->setText(std::to_string(table.get(row, 0)));
    bars[i]->setValue(static_cast<float>(table.get(row, 1)));
    bars[i]->setMax(powerOfThree(table.get(row, 0)));
  }
}

void openQuests(Vesk& v) {
  v.closeShops();
  v.updateTask();
  v.panelQuest->show();
  // the community page is a Russian-speaking one
  if (language::is(Language::Russian) && v.pTaskVK == 0)
    v.btn_taskVK->show();
  else
    v.btn_taskVK->hide();
  hideIfVisible(v.hand_quests);
}

void openHype(Vesk& v) {
  v.closeShops();
  v.checkSubs();
  v.plusSubs->setText("5 - " + std::to_string(satAdd(v.lvlEquip, catalogue::kPhotoSubsSpan)));
  v.ShopHype->show();
  hideIfVisible(v.hand_shop_Hype);
  unlockStreams(v);
}

void openProfile(Vesk& v) {
  v.closeShops();
  v.panelProfile->show();
  const int32_t needed = satMul(v.pLevel, tables::kExpPerLevel);
  v.profile_exp->setText(std::to_string(v.pExp) + " / " + std::to_string(needed));
  v.profile_lvl->setText(std::to_string(v.pLevel));
  v.profile_slider->setMax(static_cast<float>(needed));
  v.profile_slider->setValue(static_cast<float>(v.pExp));
}

void openCreateVideo(Vesk& v) {
  v.closeShops();
  std::fill(v.checkBtnVideo.begin(), v.checkBtnVideo.end(), false);
  v.checkVideoSelections();
  v.cr_Theme->setSprite(v.Unknown);
  v.cr_Type->setSprite(v.Unknown);
  v.cr_Partnership->setSprite(v.Unknown);
  v.panel_createVideo->show();
}

// The selection panels open on top of the video-creation panel: nothing is closed.
void openSelectPartnership(Vesk& v) {
  v.panel_selectPartnership->show();
  unlockPartnerships(v);
}

}  // namespace

void Vesk::showShop(Widget* element) {
  playEffect(audio_pop);
  if (!element) return;
  const std::string& name = element->name();
  if (name == "Quests") {
    openQuests(*this);
  } else if (name == "ShopHype") {
    openHype(*this);
  } else if (name == "panelStream") {
    closeShops();
    panelStream->show();
  } else if (name == "Shop") {
    closeShops();
    shop->show();
    updateSectionsShop(0);
  } else if (name == "profile") {
    openProfile(*this);
  } else if (name == "ShopMoney") {
    closeShops();
    ShopMoney->show();
    newMoney->hide();
    hideIfVisible(hand_shop_money);
  } else if (name == "ShopFood") {
    closeShops();
    ShopFood->show();
    hideIfVisible(hand_shop_Food);
  } else if (name == "CreateVideo") {
    openCreateVideo(*this);
  } else if (name == "Equipment") {
    closeShops();
    updateEquip();
    panelEquipment->show();
  } else if (name == "selectTheme") {
    panel_selectTheme->show();
    fillLevelRows(pThemes, icoThemes.size(), lvlThemes, sliderThemes);
  } else if (name == "selectType") {
    panel_selectType->show();
    fillLevelRows(pTypes, icoTypes.size(), lvlTypes, sliderTypes);
  } else if (name == "selectPartnership") {
    openSelectPartnership(*this);
  }
}

void Vesk::closeShops() {
  for (Widget* panel : {panelProfile, panelEquipment, panelQuest, lvlup_obj, ShopHype, ShopMoney, ShopFood,
                        panel_createVideo, panelStream})
    panel->hide();
}

// Nothing closes during the second after a mentor hint.
void Vesk::close(Widget* element) {
  if (var_cooldownOrsin != 0 || !element) return;
  element->hide();
}

void Vesk::alert(Message message, std::initializer_list<std::string> args) {
  playEffect(audio_alert);
  // the first shortage of money in a game points at the jobs
  if (message == Message::NoMoney && tutorMoney == 0) {
    closeShops();
    tutorMoney = 1;
    hand_shop_money->show();
  }
  putUpAlert(messageText(message, args), readsAsHint(message));
}

void Vesk::alert(const std::string& text) {
  if (const auto message = stockMessage(text)) {
    alert(*message);
    return;
  }
  playEffect(audio_alert);
  putUpAlert(text, false);
}

// A message already up is replaced, and its four seconds start again.
void Vesk::putUpAlert(const std::string& text, bool asHint) {
  if (alertBox->isVisible()) {
    cancelInvoke("alertOff");
    alertBox->hide();
  }
  alertBox->show();
  alertBox->setLook(asHint ? Look::Hint : Look::Normal);
  anim->setBool("isHidden", true);
  textAlert->setText(text);
  invoke("alertOff", kAlertSeconds);
}

void Vesk::alertOff() {
  cancelInvoke("alertOff");
  anim->setBool("isHidden", false);
}

}  // namespace zentaro

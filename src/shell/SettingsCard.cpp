#include "shell/SettingsCard.h"

#include <algorithm>

#include "core/Reflection.h"
#include "core/Vesk.h"
#include "platform/Language.h"
#include "platform/NumberFormat.h"
#include "shell/Messages.h"
#include "shell/SaveTexts.h"
#include "platform/WidgetBinder.h"

namespace zentaro {

namespace {

Message problemText(SaveProblem::Kind kind) {
  using Kind = SaveProblem::Kind;
  switch (kind) {
    case Kind::NotASave: return Message::ProblemNotASave;
    case Kind::WrongVersion: return Message::ProblemVersion;
    case Kind::Truncated: return Message::ProblemTruncated;
    case Kind::BadChecksum: return Message::ProblemChecksum;
    default: return Message::ProblemContent;
  }
}

}  // namespace

std::string SettingsCard::bindWidgets() {
  WidgetBinder bind(scene_, "SettingsCard");
  bind(panel_, "panelSettings");
  bind(musicLabel_, "settingsMusicVolume");
  bind(effectsLabel_, "settingsEffectsVolume");
  bind(numbersLabel_, "settingsNumbersText");
  bind(message_, "settingsCodeMessage");
  bind(confirm_, "panelImportConfirm");
  bind(summary_, "importSummary");
  bind(keys_, "panelKeys");
  // named here, not in the scene data, so the loading screen counts the same pictures
  Widget *icon = nullptr, *keysIcon = nullptr;
  bind(icon, "profileSettings");
  bind(keysIcon, "settingsKeys");
  if (icon) icon->setSprite("iconSettings");
  if (keysIcon) keysIcon->setSprite("iconKeys");
  return bind.error();
}

void SettingsCard::onFirstFrame() { applyVolumes(); }

// The language can change while the card is open (its own flag): the texts follow.
void SettingsCard::onFrame() {
  if (panel_->isVisible() && filledIn_ != language::code()) fill();
}

void SettingsCard::open() {
  message_->setText("");
  fill();
  panel_->show();
}

void SettingsCard::showKeys() { keys_->show(); }

void SettingsCard::fill() {
  const PlayerSettings& s = services_.record.settings;
  musicLabel_->setText(messageText(Message::Percent, {std::to_string(s.musicVolume)}));
  effectsLabel_->setText(messageText(Message::Percent, {std::to_string(s.effectsVolume)}));
  const bool full = s.numbers == NumberDisplay::Full;
  numbersLabel_->setText(messageText(full ? Message::NumbersFull : Message::NumbersCompact));
  filledIn_ = language::code();
}

void SettingsCard::applyVolumes() {
  services_.music.setVolume(services_.record.settings.musicVolume);
  services_.effects.setVolume(services_.record.settings.effectsVolume);
}

void SettingsCard::musicVolume(int32_t step) {
  int32_t& v = services_.record.settings.musicVolume;
  v = std::clamp(v + std::clamp(step, -PlayerSettings::kMaxVolume, PlayerSettings::kMaxVolume) * kVolumeStep, 0,
                 PlayerSettings::kMaxVolume);
  applyVolumes();
  fill();
}

void SettingsCard::effectsVolume(int32_t step) {
  int32_t& v = services_.record.settings.effectsVolume;
  v = std::clamp(v + std::clamp(step, -PlayerSettings::kMaxVolume, PlayerSettings::kMaxVolume) * kVolumeStep, 0,
                 PlayerSettings::kMaxVolume);
  applyVolumes();
  fill();
}

void SettingsCard::switchNumbers() {
  NumberDisplay& n = services_.record.settings.numbers;
  n = n == NumberDisplay::Full ? NumberDisplay::Compact : NumberDisplay::Full;
  if (vesk_) vesk_->UpdateStats();  // the status bar shows the new form at once
  fill();
}

void SettingsCard::tell(const std::string& text) { message_->setText(text); }

void SettingsCard::copyCode() {
  // the code carries the game as it is now, as a pause would save it; after a game over
  // the erased store stays erased
  if (vesk_ && !vesk_->window_gameOver->isVisible()) vesk_->save();
  const auto code = SaveCode::write(services_.store);
  if (const auto* text = std::get_if<std::string>(&code)) {
    services_.clipboard.setText(*text);
    tell(messageText(Message::CodeCopied));
  } else {
    tell(messageText(Message::NoSaveYet));
  }
}

void SettingsCard::pasteCode() {
  const auto checked = SaveCode::read(services_.clipboard.text());
  if (const auto* problem = std::get_if<SaveProblem>(&checked)) {
    tell(messageText(Message::CodeRefused, {messageText(problemText(problem->kind))}));
    return;
  }
  pending_ = std::get<CheckedSave>(checked);
  const std::string money = formatAmount(pending_->money, services_.record.settings.numbers);
  summary_->setText(messageText(Message::ImportSummary, {std::to_string(pending_->level), money}));
  tell("");
  confirm_->show();
}

void SettingsCard::confirmImport() {
  if (!pending_) return;
  const WriteStatus written = SaveCode::apply(services_.store, *pending_);
  if (!written.ok()) {  // the game on screen and its save stay as they were
    tell(saveText(SaveText::NotSaved, language::code(), "", written.fault));
    return;
  }
  pending_.reset();
  confirm_->hide();
  panel_->hide();
  // the main screen goes without a save (that would write over the loaded game) and
  // comes back through the loading screen, restored from the loaded save
  services_.scenes.loadScene("loading");
}

void SettingsCard::describe(Registry& r) {
  r.op("open", [this](OpCall& c) { if (c.want(0)) open(); });
  r.op("showKeys", [this](OpCall& c) { if (c.want(0)) showKeys(); });
  r.op("musicVolume", [this](OpCall& c) { if (c.want(1)) musicVolume(c.integer(0)); });
  r.op("effectsVolume", [this](OpCall& c) { if (c.want(1)) effectsVolume(c.integer(0)); });
  r.op("switchNumbers", [this](OpCall& c) { if (c.want(0)) switchNumbers(); });
  r.op("copyCode", [this](OpCall& c) { if (c.want(0)) copyCode(); });
  r.op("pasteCode", [this](OpCall& c) { if (c.want(0)) pasteCode(); });
  r.op("confirmImport", [this](OpCall& c) { if (c.want(0)) confirmImport(); });
  r.field("musicVolume", &services_.record.settings.musicVolume);
  r.field("effectsVolume", &services_.record.settings.effectsVolume);
}

}  // namespace zentaro

#pragma once
// The settings card: the two volumes, how numbers are shown, the language, and the save
// as a code through the clipboard (copied out, or pasted in, confirmed and loaded).
#include <optional>

#include "core/Component.h"
#include "core/ControllerUser.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "shell/SaveCode.h"

namespace zentaro {

class SettingsCard final : public Component, public ControllerUser {
 public:
  static constexpr int32_t kVolumeStep = 10;

  SettingsCard(Scene& scene, Scheduler&, Services& services) : scene_(scene), services_(services) {}
  const char* typeName() const override { return "SettingsCard"; }
  std::string bindWidgets() override;
  void onFirstFrame() override;
  void onFrame() override;
  void describe(Registry& registry) override;
  void useController(Vesk* vesk) override { vesk_ = vesk; }

  void open();
  // The list of the window's keys.
  void showKeys();
  void musicVolume(int32_t step);    // by steps of kVolumeStep, held within 0 .. 100
  void effectsVolume(int32_t step);
  void switchNumbers();
  void copyCode();
  // Reads the clipboard: a sound code opens the confirmation, a bad one says what is wrong.
  void pasteCode();
  // The confirmed code replaces the game, which starts again from it.
  void confirmImport();

 private:
  void applyVolumes();
  void fill();
  void tell(const std::string& text);

  Scene& scene_;
  Services& services_;
  Vesk* vesk_ = nullptr;
  Widget *panel_ = nullptr, *musicLabel_ = nullptr, *effectsLabel_ = nullptr, *numbersLabel_ = nullptr,
         *message_ = nullptr, *confirm_ = nullptr, *summary_ = nullptr, *keys_ = nullptr;
  std::optional<CheckedSave> pending_;
  std::string filledIn_;  // the language the card's texts are in
};

}  // namespace zentaro

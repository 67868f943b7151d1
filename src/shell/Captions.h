#pragma once
// Captions: the screens' own words beside the game's labels. Every row says what it
// gives, what it costs and what it needs, with the amounts as credited (the cat doubles
// every gain); the status bar shows the experience in figures; the level-up card names
// the new level and what it opened; a tap on a locked job reaches the job's own refusal,
// which names the level it needs. The captions follow the language and what the
// screen shows; they change no rule.
#include <string>
#include <vector>

#include "core/Component.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace zentaro {

class Captions final : public Component {
 public:
  Captions(Scene& scene, Scheduler&, Services&) : scene_(scene) {}
  const char* typeName() const override { return "Captions"; }
  std::string bindWidgets() override;
  void onFrame() override;

  // One fixed caption: the label's id and its words in both languages.
  struct Text {
    std::string id;
    std::string english, russian;
  };
  // Every fixed caption, built from the game's tables.
  static const std::vector<Text>& fixedTexts();

  // The words that depend on what the screen shows, in one language.
  static std::string experience(int32_t points, int32_t needed);
  static std::string photoGives(int32_t equipmentLevel, bool english);
  static std::string levelReached(int32_t level, bool english);
  static std::string levelOpened(int32_t level, bool english);

 private:
  void writeFixed(bool english);
  void writeDerived(bool english);

  Scene& scene_;
  std::string language_;  // the language the fixed captions were last written in
  std::vector<std::pair<Widget*, const Text*>> fixed_;
  // the tap catcher over each locked job's button, shown while the button is locked
  std::vector<std::pair<Widget*, const Widget*>> jobLocks_;
  // what the derived words were last made from
  struct Shown {
    float expValue = -1, expMax = -1;
    std::string equipmentLevel;
    bool english = true;
    bool operator==(const Shown&) const = default;
  };
  Shown shown_;
  Widget *statsExp_ = nullptr, *sliderExp_ = nullptr, *txtLvlEquip_ = nullptr,
         *photoGives_ = nullptr, *lvlupTitle_ = nullptr, *lvlupOpened_ = nullptr;
};

}  // namespace zentaro

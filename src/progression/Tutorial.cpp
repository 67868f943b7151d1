// The mentor's hints and the pointing hands.
#include "core/Vesk.h"
#include "shell/Messages.h"

namespace zentaro {
namespace {

constexpr double kOrsinCooldownSeconds = 1.0;

void hintStart(Vesk& v) {
  v.orsin(messageText(Message::HintStart));
  v.img_tutor->setSprite(v.sprite_orsin);
  v.hand_shop_Hype->show();
  v.hand_makePhoto->show();
  v.tutorStart = 1;
}

void hintLowFood(Vesk& v) {
  v.hand_shop_Food->show();
  v.orsin(messageText(Message::HintLowFood));
  v.img_tutor->setSprite(v.sprite_food);
  v.tutorFood = 1;
}

void hintLowHype(Vesk& v) {
  v.hand_shop_Hype->show();
  v.orsin(messageText(Message::HintLowHype));
  v.img_tutor->setSprite(v.sprite_hype);
  v.tutorHype = 1;
}

void hintSuit(Vesk& v) {
  v.orsin(messageText(Message::HintSuit));
  v.tutorSuit = 1;
  v.img_tutor->setSprite(v.sprite_orsin);
}

void hintEquip(Vesk& v) {
  v.img_tutor->setSprite(v.sprite_orsin);
  v.orsin(messageText(Message::HintEquip));
  v.hand_equip2->show();
  v.tutorEquip = 1;
}

// Only a pointer: no box and no text.
void hintLvlUp(Vesk& v) {
  v.img_tutor->setSprite(v.sprite_orsin);
  v.hand_lvlUP->show();
  v.tutorLvlUp = 1;
}

void hintQuests(Vesk& v) {
  v.hand_quests->show();
  v.orsin(messageText(Message::HintQuests));
  v.img_tutor->setSprite(v.sprite_tasks);
  v.tutorQuests = 1;
}

// The first video, step by step; the popularity panel and video creation move the step on.
void videoWalkthrough(Vesk& v) {
  v.img_tutor->setSprite(v.sprite_orsin);
  switch (v.tutorMakeVideo) {
    case VideoWalkthrough::NotStarted:
      v.hand_shop_Hype->show();  // the shop that holds the video button
      v.tutorMakeVideo = VideoWalkthrough::ToVideoButton;
      v.hand_makeVideo->show();
      break;
    case VideoWalkthrough::ToVideoButton:
      v.hand_makeVideo->show();
      break;
    case VideoWalkthrough::Choosing:
      v.hand_makeVideo->hide();
      v.orsin(messageText(Message::HintVideo));
      v.hand_theme->show();
      v.hand_type->show();
      v.hand_partnership->show();
      break;
    case VideoWalkthrough::Producing:
      v.hand_overVideo->show();
      v.hand_boostVideo->show();
      v.hand_create->hide();
      break;
    case VideoWalkthrough::Published:
      v.hand_boostVideo->hide();
      break;
    default:  // a step no version of the game has written: nothing to show
      break;
  }
}

// A once-only hint: shown while its flag is 0.
struct OnceHint {
  const char* name;
  int32_t Vesk::*flag;
  void (*show)(Vesk&);
};

constexpr OnceHint kOnceHints[] = {
    {"start", &Vesk::tutorStart, hintStart},     {"lowFood", &Vesk::tutorFood, hintLowFood},
    {"lowHype", &Vesk::tutorHype, hintLowHype},  {"suit", &Vesk::tutorSuit, hintSuit},
    {"equip", &Vesk::tutorEquip, hintEquip},     {"lvlUP", &Vesk::tutorLvlUp, hintLvlUp},
    {"quests", &Vesk::tutorQuests, hintQuests},
};

}  // namespace

void Vesk::tutorial(const std::string& name) {
  if (name == "video") {
    videoWalkthrough(*this);
    return;
  }
  for (const OnceHint& h : kOnceHints) {
    if (name != h.name) continue;
    if (this->*h.flag == 0) h.show(*this);
    return;
  }
}

// After a hint the box cannot be dismissed for a second, so a hasty tap does not skip it.
void Vesk::orsin(const std::string& text) {
  var_cooldownOrsin = 1;
  textOrsin->setText(text);
  Orsin->show();
  invoke("cooldownOrsin", kOrsinCooldownSeconds);
}

void Vesk::cooldownOrsin() { var_cooldownOrsin = 0; }

}  // namespace zentaro

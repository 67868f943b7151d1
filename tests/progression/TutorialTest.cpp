// The mentor's named hints, the video walkthrough and the hint box's cooldown.
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace zentaro {
namespace {

// Requests the mentor's hints by name through tutorial and checks which pointing hands, picture
// and text come up. Most hints keep a flag that lets them appear once, while the video walkthrough
// keeps a step and shows different hands at each one. A hint that opens the box also starts a
// one-second cooldown, during which panels refuse to close, so tests that go on after a hint first
// let that second pass.
const char* const kHands[] = {"hand_shop_Food", "hand_shop_Hype", "hand_makePhoto", "hand_lvlUP",
                              "hand_quests",    "hand_shop_money", "hand_equip2",  "hand_makeVideo",
                              "hand_overVideo", "hand_theme",     "hand_type",     "hand_partnership",
                              "hand_create",    "hand_boostVideo"};

class TutorialTest : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }
  bool shown(const std::string& id) { return w(id).shown(); }
  // The result follows the order of kHands, not the order in which the hands were shown, so
  // expected lists must be written in that order too.
  std::vector<std::string> shownHands() {
    std::vector<std::string> out;
    for (const char* id : kHands)
      if (shown(id)) out.push_back(id);
    return out;
  }
};

struct HintCase {
  const char* name;
  // A pointer to the member of Vesk that remembers this hint, which lets one loop clear and check
  // a different flag for each row.
  int32_t Vesk::*flag;
  std::vector<std::string> hands;
  const char* picture;
  const char* english;
  const char* russian;
};

const HintCase kHints[] = {
    {"start", &Vesk::tutorStart, {"hand_shop_Hype", "hand_makePhoto"}, "sprite_orsin",
     "Welcom to Zentaro. I will help you as far as I can! To start, collect 1000 subscribers, publishing photos.",
     "Привет! Хочешь стать блогером? Я тебе в этом помогу и все расскажу! Для начала собери 1.000 подписчиков, "
     "публикуя фотографии."},
    {"lowFood", &Vesk::tutorFood, {"hand_shop_Food"}, "sprite_food",
     "Your basic needs that you need to care of which is Hunger and Popularity. Keep them in the high level or the "
     "game is over.",
     "Следи за показателем голода и не забывай вовремя кушать, иначе игра начнется заново."},
    {"lowHype", &Vesk::tutorHype, {"hand_shop_Hype"}, "sprite_hype",
     "Keep Popularity, publishing video and photo. Keep them in the high level or the game is over.",
     "Поддерживай уровень популярности, публикуя фото и видео, иначе игра начнется заново."},
    {"suit", &Vesk::tutorSuit, {}, "sprite_orsin", "Find in town clothing store and buy something.",
     "Найди в городе магазин одежды и прикупи себе что-нибудь!"},
    {"equip", &Vesk::tutorEquip, {"hand_equip2"}, "sprite_orsin", "Find equipment store and upgrade micrpohone! ",
     "Найди раздел оборудования и улучши микрофон до 3 уровня!"},
    {"quests", &Vesk::tutorQuests, {"hand_quests"}, "sprite_tasks", "You can check your tasks here.",
     "Тут ты можешь проверить прогресс текущего задания."},
};

// Each hint runs once per language, so everything it may touch is reset first: the flag, since a
// set flag would suppress the hint, then the hands, the box and the picture. A leftover hand from
// the previous row would otherwise be counted as this one's.
TEST_F(TutorialTest, EachBoxedHintShowsItsTextPictureAndHandsOnce) {
  for (const HintCase& c : kHints) {
    for (const char* language : {"en", "ru"}) {
      SCOPED_TRACE(std::string(c.name) + " " + language);
      Vesk& v = vesk();
      Vesk::sel = language;
      v.*c.flag = 0;
      for (const char* id : kHands) w(id).hide();
      w("Orsin").hide();
      // A name no hint uses, so a picture that was never set cannot pass for a correct one.
      w("img_tutor").setSprite("none");

      v.tutorial(c.name);
      EXPECT_EQ(v.*c.flag, 1);
      EXPECT_TRUE(shown("Orsin"));
      EXPECT_EQ(w("textOrsin").text(), std::string(language) == "ru" ? c.russian : c.english);
      EXPECT_EQ(w("img_tutor").sprite(), c.picture);
      EXPECT_EQ(shownHands(), c.hands);
      EXPECT_EQ(v.var_cooldownOrsin, 1);
      // Lets the box's cooldown run out, so the next row starts from zero and its own hint has to
      // set it again.
      runSeconds(1);
    }
  }
}

// All traces of the first welcome are cleared by hand, and the cooldown is allowed to end.
// Anything that shows up after the second request must then come from that request.
TEST_F(TutorialTest, StartRequestedTwiceShowsTheWelcomeOnce) {
  Vesk& v = vesk();
  v.tutorial("start");
  ASSERT_TRUE(shown("Orsin"));
  w("Orsin").hide();
  w("hand_shop_Hype").hide();
  w("hand_makePhoto").hide();
  w("textOrsin").setText("earlier");
  runSeconds(1);

  v.tutorial("start");
  EXPECT_FALSE(shown("Orsin"));
  EXPECT_EQ(w("textOrsin").text(), "earlier");
  EXPECT_TRUE(shownHands().empty());
  EXPECT_EQ(v.tutorStart, 1);
  // Still zero, so the second request did not reach the box at all.
  EXPECT_EQ(v.var_cooldownOrsin, 0);
}

// This hint shows its hand and sets the picture but leaves the box, its text and the cooldown
// alone, so it does not block closing panels. Its flag still limits it to one showing.
TEST_F(TutorialTest, LevelUpPointerChangesThePictureWithoutTheBox) {
  Vesk& v = vesk();
  w("img_tutor").setSprite("sprite_food");
  w("textOrsin").setText("earlier");
  v.tutorial("lvlUP");
  EXPECT_EQ(w("img_tutor").sprite(), "sprite_orsin");
  EXPECT_EQ(shownHands(), std::vector<std::string>{"hand_lvlUP"});
  EXPECT_FALSE(shown("Orsin"));
  EXPECT_EQ(w("textOrsin").text(), "earlier");
  EXPECT_EQ(v.tutorLvlUp, 1);
  EXPECT_EQ(v.var_cooldownOrsin, 0);

  w("hand_lvlUP").hide();
  v.tutorial("lvlUP");
  EXPECT_FALSE(shown("hand_lvlUP"));
}

// Names are matched exactly, including case, so "Start" and "VIDEO" are unknown although "start"
// and "video" exist. Even the picture must stay, which known names replace.
TEST_F(TutorialTest, UnknownNamesChangeNothing) {
  Vesk& v = vesk();
  w("img_tutor").setSprite("sprite_food");
  for (const char* name : {"", "Start", "money", "VIDEO"}) v.tutorial(name);
  EXPECT_EQ(w("img_tutor").sprite(), "sprite_food");
  EXPECT_FALSE(shown("Orsin"));
  EXPECT_TRUE(shownHands().empty());
}

// One request at step zero moves to step one and shows the hands of both, the popularity shop and
// the video button inside it.
TEST_F(TutorialTest, VideoAtStepZeroLandsOnStepOneWithBothHands) {
  Vesk& v = vesk();
  v.tutorial("video");
  EXPECT_EQ(v.tutorMakeVideo, VideoWalkthrough::ToVideoButton);
  EXPECT_EQ(shownHands(), (std::vector<std::string>{"hand_shop_Hype", "hand_makeVideo"}));
  EXPECT_FALSE(shown("Orsin"));

  w("hand_shop_Hype").hide();  // opening the popularity shop
  v.tutorial("video");         // step 1 again only points at the video button
  EXPECT_EQ(v.tutorMakeVideo, VideoWalkthrough::ToVideoButton);
  EXPECT_EQ(shownHands(), std::vector<std::string>{"hand_makeVideo"});
}

// The hand of the previous step is shown beforehand to check that this step takes it away. The
// request itself does not move the step on.
TEST_F(TutorialTest, VideoStepTwoAsksForTheThreeChoices) {
  Vesk& v = vesk();
  v.tutorMakeVideo = VideoWalkthrough::Choosing;
  w("hand_makeVideo").show();
  v.tutorial("video");
  EXPECT_EQ(v.tutorMakeVideo, VideoWalkthrough::Choosing);
  EXPECT_EQ(shownHands(), (std::vector<std::string>{"hand_theme", "hand_type", "hand_partnership"}));
  EXPECT_TRUE(shown("Orsin"));
  EXPECT_EQ(w("textOrsin").text(), "Choose topic, type, partnersthip of your video");
  EXPECT_EQ(w("img_tutor").sprite(), "sprite_orsin");
}

TEST_F(TutorialTest, VideoStepThreePointsAtTheProductionAndTheBoost) {
  Vesk& v = vesk();
  v.tutorMakeVideo = VideoWalkthrough::Producing;
  // The hand of the choosing step must be gone once production runs.
  w("hand_create").show();
  v.tutorial("video");
  EXPECT_EQ(shownHands(), (std::vector<std::string>{"hand_overVideo", "hand_boostVideo"}));
  EXPECT_FALSE(shown("Orsin"));
}

// After publishing, a request has only cleaning up to do and must be harmless when repeated. The
// hand over the video is not its concern and stays, while the picture is still set to the mentor.
TEST_F(TutorialTest, VideoAtStepFourOnlyHidesTheBoostHandHoweverOften) {
  Vesk& v = vesk();
  v.tutorMakeVideo = VideoWalkthrough::Published;
  w("hand_boostVideo").show();
  w("hand_overVideo").show();
  w("img_tutor").setSprite("sprite_food");
  for (int i = 0; i < 3; ++i) v.tutorial("video");
  EXPECT_EQ(v.tutorMakeVideo, VideoWalkthrough::Published);
  EXPECT_EQ(shownHands(), std::vector<std::string>{"hand_overVideo"});
  EXPECT_FALSE(shown("Orsin"));
  EXPECT_EQ(w("img_tutor").sprite(), "sprite_orsin");
}

// The second hint changes the text at 0.5 seconds but does not restart the cooldown. It still
// holds at 0.9 seconds and is over at 1.1, where a restarted one would have lasted until 1.5.
TEST_F(TutorialTest, HintBoxCooldownEndsOneSecondAfterTheFirstOfTwoHints) {
  Vesk& v = vesk();
  v.orsin("one");
  EXPECT_EQ(v.var_cooldownOrsin, 1);
  runSeconds(0.5);
  v.orsin("two");
  EXPECT_EQ(w("textOrsin").text(), "two");
  runSeconds(0.4);
  EXPECT_EQ(v.var_cooldownOrsin, 1);
  runSeconds(0.2);  // one second after the first hint
  EXPECT_EQ(v.var_cooldownOrsin, 0);
}

// The cooldown guards other panels as well as the hint box, so a tap made just as a hint appears
// cannot close it unread. After one second the same two presses work.
TEST_F(TutorialTest, PanelsRefuseToCloseDuringTheSecondAfterAHint) {
  vesk().tutorial("start");
  w("panelQuest").show();
  click("close_Orsin");
  click("close_panelQuest");
  EXPECT_TRUE(shown("Orsin"));
  EXPECT_TRUE(shown("panelQuest"));
  runSeconds(1);
  click("close_Orsin");
  click("close_panelQuest");
  EXPECT_FALSE(shown("Orsin"));
  EXPECT_FALSE(shown("panelQuest"));
}

}  // namespace
}  // namespace zentaro

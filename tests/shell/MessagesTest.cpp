// The message table, and the alerts raised by message id.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/Messages.h"
#include "support/GameFixture.h"

namespace zentaro {
namespace {

// Checks the words of the game's messages, first as plain functions and then as alerts on a
// running main screen. The table tests cover lookup by language, the filling of numbered marks and
// the way back from words to a message. The AlertById tests go through Vesk::alert, where
// Vesk::sel picks the language, and read the result from the textAlert widget; a shortage of money
// also changes tutorMoney and the panels.
TEST(MessageTable, EveryMessageHasWordsInBothLanguages) {
  for (int i = 0; i < kMessageCount; ++i) {
    // The cast relies on the messages being numbered from 0 to kMessageCount - 1 without gaps.
    const auto message = static_cast<Message>(i);
    SCOPED_TRACE(i);
    EXPECT_STRNE(messageWords(message, Language::English), "");
    EXPECT_STRNE(messageWords(message, Language::Russian), "");
  }
}

TEST(MessageTable, TheArgumentsFillTheMarksInEitherLanguage) {
  // The English column may hold Russian words, as here, so a test must not assume that the two
  // columns differ.
  EXPECT_EQ(messageText(Message::NeedLevel, Language::English, {"25"}), "Нужен 25 уровень!");
  EXPECT_EQ(messageText(Message::TutorialCounter, Language::English, {"1"}), "Tutorial [1/2]");
  EXPECT_EQ(messageText(Message::TutorialCounter, Language::Russian, {"2"}), "Обучение [2/2]");
  EXPECT_EQ(messageText(Message::NoMoney, Language::Russian, {"unused"}), "Недостаточно средств!");
  // an argument's own braces are words, not marks
  EXPECT_EQ(messageText(Message::ImportSummary, Language::English, {"{1}", "5"}), "Level {1}, money 5");
  // a mark without its argument stays as it is
  EXPECT_EQ(messageText(Message::ImportSummary, Language::Russian, {"3"}), "Уровень 3, деньги {1}");
}

TEST(MessageTable, OnlyTheShortagesRussianWordsNameTheirMessage) {
  EXPECT_EQ(stockMessage("Недостаточно средств!"), Message::NoMoney);
  EXPECT_EQ(stockMessage("Недостаточно кристаллов!"), Message::NoGems);
  // The match is on the whole text: English wording, another message's words, a dropped
  // exclamation mark and an empty text all yield no message.
  for (const char* words : {"Not enough money!", "Not enough gems!", "Вы проголодались!", "Недостаточно средств", ""})
    EXPECT_EQ(stockMessage(words), std::nullopt) << words;
}

class AlertById : public testing::GameFixture {
 protected:
  void SetUp() override { launchToMain(); }
};

struct ShownCase {
  Message message;
  const char* language;
  const char* shown;
};

const ShownCase kShown[] = {
    {Message::NoGems, "en", "Not enough gems!"},
    {Message::NoGems, "ru", "Недостаточно кристаллов!"},
    {Message::Hungry, "en", "You are hungry!"},
    {Message::Hungry, "ru", "Вы проголодались!"},
    {Message::Hungry, "de", "You are hungry!"},  // a code of no language the game has: English
    {Message::NeedSubscribers, "en", "Наберите хотя бы 1k подписчиков."},
};

TEST_F(AlertById, TheWordsAreThoseOfTheLanguageInEffect) {
  for (const ShownCase& c : kShown) {
    SCOPED_TRACE(std::string(c.language) + " " + c.shown);
    Vesk::sel = c.language;
    vesk().alert(c.message);
    EXPECT_EQ(w("textAlert").text(), c.shown);
    // Each round expects exactly one sound, which works because takePlayed() also empties the
    // recording.
    EXPECT_EQ(fake.effects.takePlayed(), std::vector<std::string>{"audio_alert"});
  }
}

TEST_F(AlertById, OnlyTheFirstShortageOfMoneyClosesThePanelsAndPointsAtTheJobs) {
  Vesk& v = vesk();
  click("open_ShopFood");
  v.alert(Message::NoGems);
  v.alert(Message::Hungry);
  EXPECT_TRUE(w("ShopFood").shown()) << "no other message is a shortage of money";
  // tutorMoney is the memory of the first shortage: it must still be 0 here for the next alert to
  // count as the first.
  EXPECT_EQ(v.tutorMoney, 0);

  v.alert(Message::NoMoney);
  EXPECT_FALSE(w("ShopFood").shown());
  EXPECT_TRUE(w("hand_shop_money").isVisible());
  EXPECT_EQ(v.tutorMoney, 1);

  // Hidden by hand and the shop reopened, so that the checks below can tell whether the second
  // shortage closes or points again.
  w("hand_shop_money").hide();
  click("open_ShopFood");
  v.alert(Message::NoMoney);
  EXPECT_TRUE(w("ShopFood").shown()) << "a later shortage only tells";
  EXPECT_FALSE(w("hand_shop_money").shown());
  EXPECT_EQ(w("textAlert").text(), "Not enough money!");
}

TEST_F(AlertById, WordsThatLookLikeAShortageInEnglishAreNoShortage) {
  // Raised as plain words, not by id. English words name no message, so they are shown but the
  // pointing hand stays away and tutorMoney stays 0.
  vesk().alert("Not enough money!");
  EXPECT_EQ(vesk().tutorMoney, 0);
  EXPECT_FALSE(w("hand_shop_money").shown());
  EXPECT_EQ(w("textAlert").text(), "Not enough money!");
}

}  // namespace
}  // namespace zentaro

#include "shell/Messages.h"

#include <array>

namespace zentaro {
namespace {

struct MessageWords {
  Message id;
  const char* english;
  const char* russian;
};

// Exactly as the game has always shown them. Some exist only in Russian.
constexpr std::array<MessageWords, kMessageCount> kMessages{{
    {Message::NoMoney, "Not enough money!", "Недостаточно средств!"},
    {Message::NoGems, "Not enough gems!", "Недостаточно кристаллов!"},
    {Message::Hungry, "You are hungry!", "Вы проголодались!"},
    {Message::LowHype, "Your popularity is low!", "Хайп на низком уровне!"},
    {Message::NeedLevel, "Нужен {0} уровень!", "Нужен {0} уровень!"},
    {Message::TooManyPhotos, "Too many photos, complete 1 video!", "Слишком много фото, заверши хотя бы 1 видео!"},
    {Message::NeedSubscribers, "Наберите хотя бы 1k подписчиков.", "Наберите хотя бы 1k подписчиков."},
    {Message::VideoNotYet, "Not yet available!", "Завершите публикацию предыдущего видео!"},
    {Message::GiftReceived, "Happy New Year! You received 100 gems ;)", "С новым годом! Вы получили 100 кристаллов ;)"},
    {Message::GiftNotYet, "The gift will be available in 2020!", "Подарок можно получить лишь в новый год!"},
    {Message::HintStart,
     "Welcom to Zentaro. I will help you as far as I can! To start, collect 1000 subscribers, publishing photos.",
     "Привет! Хочешь стать блогером? Я тебе в этом помогу и все расскажу! Для начала собери 1.000 подписчиков, "
     "публикуя фотографии."},
    {Message::HintLowFood,
     "Your basic needs that you need to care of which is Hunger and Popularity. Keep them in the high level or the "
     "game is over.",
     "Следи за показателем голода и не забывай вовремя кушать, иначе игра начнется заново."},
    {Message::HintLowHype, "Keep Popularity, publishing video and photo. Keep them in the high level or the game is over.",
     "Поддерживай уровень популярности, публикуя фото и видео, иначе игра начнется заново."},
    {Message::HintSuit, "Find in town clothing store and buy something.",
     "Найди в городе магазин одежды и прикупи себе что-нибудь!"},
    {Message::HintEquip, "Find equipment store and upgrade micrpohone! ",
     "Найди раздел оборудования и улучши микрофон до 3 уровня!"},
    {Message::HintQuests, "You can check your tasks here.", "Тут ты можешь проверить прогресс текущего задания."},
    {Message::HintVideo, "Choose topic, type, partnersthip of your video", "Выбери тему, тип и партнерку для своего видео"},
    {Message::TutorialCounter, "Tutorial [{0}/2]", "Обучение [{0}/2]"},
    {Message::TaskSubscribers, "COLLECT SUBSCRIBERS", "НАБРАТЬ 1K ПОДПИСЧИКОВ"},
    {Message::TaskVideos, "PUBLISHED 3 VIDEO", "ОПУБЛИКОВАТЬ 3 ВИДЕО"},
    {Message::TaskEquipment, "UPGRADE EQUIPMENT", "УЛУЧШИТЬ МИКРОФОН"},
    {Message::VideoReady, "Ready!", "Готово!"},
}};

constexpr bool rowsInIdOrder() {
  for (size_t i = 0; i < kMessages.size(); ++i)
    if (kMessages[i].id != static_cast<Message>(i)) return false;
  return true;
}
static_assert(rowsInIdOrder(), "each message's row sits at its id");

const MessageWords& wordsOf(Message message) {
  const auto i = static_cast<size_t>(message);
  return i < kMessages.size() ? kMessages[i] : kMessages.front();
}

}  // namespace

const char* messageWords(Message message, Language language) {
  const MessageWords& words = wordsOf(message);
  return language == Language::Russian ? words.russian : words.english;
}

std::string messageText(Message message, Language language, std::initializer_list<std::string> args) {
  std::string text = messageWords(message, language);
  size_t n = 0;
  for (const std::string& arg : args) {
    const std::string mark = "{" + std::to_string(n++) + "}";
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), arg);
  }
  return text;
}

std::string messageText(Message message, std::initializer_list<std::string> args) {
  return messageText(message, language::current(), args);
}

std::optional<Message> stockMessage(const std::string& words) {
  for (Message m : {Message::NoMoney, Message::NoGems})
    if (words == messageWords(m, Language::Russian)) return m;
  return std::nullopt;
}

}  // namespace zentaro

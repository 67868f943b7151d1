/*
 * Turns a message id into text for the player: the id picks a row of a constant table by position,
 * the language picks one of the row's two texts, and numbered marks in it give way to the caller's
 * arguments. Both the filling of marks and the recognition of a message by its words go through
 * messageWords, so they use the same table and the same fallback. Because position is the key, the
 * enum and the rows have to change together, and the build stops when they disagree. No state is
 * kept between calls; the current language is read only by the overload that is given none.
 */
#include "shell/Messages.h"

#include <array>
#include <string_view>

namespace zentaro {
namespace {

// A message with one wording for both languages repeats it in both columns, as NeedLevel does.
// Neither text may be null, since messageText builds a string_view from it and that reads up to
// the terminating zero.
struct MessageWords {
  // Read only by the compile-time order check; lookups go by the row's index.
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
    {Message::HintLowHype,
     "Keep Popularity, publishing video and photo. Keep them in the high level or the game is over.",
     "Поддерживай уровень популярности, публикуя фото и видео, иначе игра начнется заново."},
    {Message::HintSuit, "Find in town clothing store and buy something.",
     "Найди в городе магазин одежды и прикупи себе что-нибудь!"},
    {Message::HintEquip, "Find equipment store and upgrade micrpohone! ",
     "Найди раздел оборудования и улучши микрофон до 3 уровня!"},
    {Message::HintQuests, "You can check your tasks here.", "Тут ты можешь проверить прогресс текущего задания."},
    {Message::HintVideo, "Choose topic, type, partnersthip of your video",
     "Выбери тему, тип и партнерку для своего видео"},
    {Message::TutorialCounter, "Tutorial [{0}/2]", "Обучение [{0}/2]"},
    {Message::TaskSubscribers, "COLLECT SUBSCRIBERS", "НАБРАТЬ 1K ПОДПИСЧИКОВ"},
    {Message::TaskVideos, "PUBLISHED 3 VIDEO", "ОПУБЛИКОВАТЬ 3 ВИДЕО"},
    {Message::TaskEquipment, "UPGRADE EQUIPMENT", "УЛУЧШИТЬ МИКРОФОН"},
    {Message::VideoReady, "Ready!", "Готово!"},
    {Message::Away, "You were away for {0}.", "Вас не было {0}."},
    {Message::AwayVideoReady, "Your video is ready: publish it!", "Ваше видео готово: опубликуйте его!"},
    {Message::AwayVideoLeft, "Your video will be ready in {0}.", "Видео будет готово через {0}."},
    {Message::AwayDailyReady, "The daily task is open again.", "Ежедневное задание снова доступно."},
    {Message::AwayDailyLeft, "The daily task opens in {0}.", "Ежедневное задание откроется через {0}."},
    {Message::AwayFoodBelow, "Food is below zero: {0} more and the game is over!",
     "Еда ниже нуля: ещё {0} — и игра окончена!"},
    {Message::AwayHypeBelow, "Popularity is below zero: {0} more and the game is over!",
     "Хайп ниже нуля: ещё {0} — и игра окончена!"},
    {Message::AwayNothingNew, "Everything waited for you as it was.", "Всё ждало вас, как было."},
    {Message::SettingsSetAside, "Your settings could not be read: the defaults are used.",
     "Настройки не удалось прочитать: используются обычные."},
    {Message::SettingsNotWritten, "Your settings could not be saved.", "Настройки не удалось сохранить."},
    {Message::ToGameOver, "{0} to game over", "{0} до конца игры"},
    {Message::Percent, "{0}%", "{0}%"},
    {Message::NumbersCompact, "Compact: 12.3k", "Кратко: 12.3k"},
    {Message::NumbersFull, "Full: 12 345", "Полностью: 12 345"},
    {Message::CodeCopied, "The save code is on the clipboard.", "Код сохранения скопирован в буфер обмена."},
    {Message::NoSaveYet, "There is no saved game to copy yet.", "Сохранённой игры пока нет."},
    {Message::CodeRefused, "This code cannot be loaded: {0}.", "Этот код нельзя загрузить: {0}."},
    {Message::ImportSummary, "Level {0}, money {1}", "Уровень {0}, деньги {1}"},
    {Message::ProblemNotASave, "it is not a Zentaro save code", "это не код сохранения Zentaro"},
    {Message::ProblemVersion, "it is of another version", "он другой версии"},
    {Message::ProblemTruncated, "it is cut short", "он обрезан"},
    {Message::ProblemChecksum, "it was changed or damaged", "он изменён или повреждён"},
    {Message::ProblemContent, "the saved game in it is not readable", "сохранённая игра в нём не читается"},
    {Message::SaveKeptNewGame, "An unreadable save was kept as {0}; a new game was started.",
     "Нечитаемое сохранение оставлено как {0}; начата новая игра."},
    {Message::SaveKeptEntry, "A damaged part of the save was kept as {0}.",
     "Повреждённая часть сохранения оставлена как {0}."},
    {Message::SaveKeptRestored, "An unreadable save was kept as {0}; the last good save was restored.",
     "Нечитаемое сохранение оставлено как {0}; восстановлено последнее исправное сохранение."},
    {Message::SaveNotSaved, "The game could not be saved: {0}. It tries again at the next save.",
     "Игру не удалось сохранить: {0}. Новая попытка при следующем сохранении."},
    {Message::SaveWorksAgain, "Saving works again.", "Сохранение снова работает."},
    {Message::SaveNotOpened, "The save could not be opened: {0}. The game goes on and tries again at each save.",
     "Не удалось открыть сохранение: {0}. Игра продолжается, новая попытка при каждом сохранении."},
    {Message::SaveKeptUnopened, "The save that could not be opened was kept as {0}; this game is saved in its place.",
     "Сохранение, которое не удалось открыть, оставлено как {0}; на его месте сохранена эта игра."},
    {Message::FaultDiskFull, "the disk is full", "диск заполнен"},
    {Message::FaultReadOnly, "the save folder is read-only", "папка сохранений только для чтения"},
    {Message::FaultLocked, "another program holds the save", "сохранение занято другой программой"},
    {Message::FaultFailed, "the save file refused the write", "файл сохранения отказал в записи"},
}};

// Finds the mistakes the array's type lets through. A swapped or repeated row has an id that
// differs from its index. A forgotten row leaves the last element zero-filled, with null texts and
// the id of NoMoney, which matches only index 0, so that fails too.
constexpr bool rowsInIdOrder() {
  for (size_t i = 0; i < kMessages.size(); ++i)
    if (kMessages[i].id != static_cast<Message>(i)) return false;
  return true;
}
static_assert(rowsInIdOrder(), "each message's row sits at its id");

// An id outside the table, Message::Count included, gets the first row, NoMoney, instead of a read
// past the end. A negative id becomes a huge size_t in the cast, so the one comparison covers both
// ends.
const MessageWords& wordsOf(Message message) {
  const auto i = static_cast<size_t>(message);
  return i < kMessages.size() ? kMessages[i] : kMessages.front();
}

}  // namespace

// Any language other than Russian gets the English column. The pointer is to a string literal, so
// it stays valid for the whole run and must not be freed.
const char* messageWords(Message message, Language language) {
  const MessageWords& words = wordsOf(message);
  return language == Language::Russian ? words.russian : words.english;
}

// One pass over the words: what an argument holds is never read as a mark.
std::string messageText(Message message, Language language, std::initializer_list<std::string> args) {
  // A view is enough here because the literal outlives the call; positions below count bytes, not
  // letters, which matters for the Russian texts.
  const std::string_view words = messageWords(message, language);
  size_t size = words.size();
  for (const std::string& arg : args) size += arg.size();
  std::string text;
  text.reserve(size);  // (the text grown a letter at a time took several allocations)
  size_t copied = 0;   // the words before it are in the text
  for (size_t i = 0; i < words.size(); ++i) {
    // A mark is exactly three bytes: a brace, one digit, a brace, so at most ten arguments can be
    // addressed. The length test comes before the reads ahead, keeping them inside the words. A
    // digit with no argument behind it is no mark: "{1}" with a single argument stays in the text
    // as written.
    const bool mark = words[i] == '{' && i + 2 < words.size() && words[i + 2] == '}' && words[i + 1] >= '0' &&
                      words[i + 1] <= '9' && static_cast<size_t>(words[i + 1] - '0') < args.size();
    if (!mark) continue;
    // For "Tutorial [{0}/2]" with "1", the mark is found at i = 10: "Tutorial [" is copied, then
    // "1", and copied becomes 13. The tail "/2]" completes "Tutorial [1/2]".
    text.append(words.substr(copied, i - copied));
    text += *(args.begin() + (words[i + 1] - '0'));
    // Stops on the closing brace; the loop's own increment then steps past it.
    i += 2;
    copied = i + 1;
  }
  // Without any mark copied is still 0, so this copies the whole message.
  text.append(words.substr(copied));
  return text;
}

// The language is looked up on each call, so a string built earlier keeps its old language after a
// switch and has to be requested again.
std::string messageText(Message message, std::initializer_list<std::string> args) {
  return messageText(message, language::current(), args);
}

// The comparison is exact, so "Not enough money!" or a changed space gives nullopt. Rewording
// either Russian row also changes which string is recognised here.
std::optional<Message> stockMessage(const std::string& words) {
  for (Message m : {Message::NoMoney, Message::NoGems})
    if (words == messageWords(m, Language::Russian)) return m;
  return std::nullopt;
}

// A new message counts as a warning until it is added here.
bool readsAsHint(Message message) { return message == Message::GiftNotYet; }

}  // namespace zentaro

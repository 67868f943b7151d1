#include "shell/PlayerTexts.h"

#include <map>

#include "core/Vesk.h"

namespace zentaro {

namespace {

struct PlayerTextPair {
  const char* english;
  const char* russian;
};

const std::map<std::string, PlayerTextPair>& playerTextTable() {
  static const std::map<std::string, PlayerTextPair> texts = {
      // welcome back
      {"away", {"You were away for {0}.", "Вас не было {0}."}},
      {"videoReady", {"Your video is ready: publish it!", "Ваше видео готово: опубликуйте его!"}},
      {"videoLeft", {"Your video will be ready in {0}.", "Видео будет готово через {0}."}},
      {"dailyReady", {"The daily task is open again.", "Ежедневное задание снова доступно."}},
      {"dailyLeft", {"The daily task opens in {0}.", "Ежедневное задание откроется через {0}."}},
      {"foodBelow", {"Food is below zero: {0} more and the game is over!",
                     "Еда ниже нуля: ещё {0} — и игра окончена!"}},
      {"hypeBelow", {"Popularity is below zero: {0} more and the game is over!",
                     "Хайп ниже нуля: ещё {0} — и игра окончена!"}},
      {"nothingNew", {"Everything waited for you as it was.", "Всё ждало вас, как было."}},
      // the player's settings file
      {"settingsSetAside", {"Your settings could not be read: the defaults are used.",
                            "Настройки не удалось прочитать: используются обычные."}},
      {"settingsNotWritten", {"Your settings could not be saved.", "Настройки не удалось сохранить."}},
      // the needs' danger, under their bars
      {"toGameOver", {"{0} to game over", "{0} до конца игры"}},
      // settings
      {"percent", {"{0}%", "{0}%"}},
      {"numbersCompact", {"Compact: 12.3k", "Кратко: 12.3k"}},
      {"numbersFull", {"Full: 12 345", "Полностью: 12 345"}},
      {"codeCopied", {"The save code is on the clipboard.", "Код сохранения скопирован в буфер обмена."}},
      {"noSaveYet", {"There is no saved game to copy yet.", "Сохранённой игры пока нет."}},
      {"codeRefused", {"This code cannot be loaded: {0}.", "Этот код нельзя загрузить: {0}."}},
      {"importSummary", {"Level {0}, money {1}", "Уровень {0}, деньги {1}"}},
      // what is wrong with a save code
      {"problemNotASave", {"it is not a Zentaro save code", "это не код сохранения Zentaro"}},
      {"problemVersion", {"it is of another version", "он другой версии"}},
      {"problemTruncated", {"it is cut short", "он обрезан"}},
      {"problemChecksum", {"it was changed or damaged", "он изменён или повреждён"}},
      {"problemContent", {"the saved game in it is not readable", "сохранённая игра в нём не читается"}},
  };
  return texts;
}

}  // namespace

std::string playerText(const std::string& id, const std::string& sel, std::initializer_list<std::string> args) {
  const auto it = playerTextTable().find(id);
  if (it == playerTextTable().end()) return id;
  std::string text = sel == "ru" ? it->second.russian : it->second.english;
  size_t n = 0;
  for (const std::string& arg : args) {
    const std::string mark = "{" + std::to_string(n++) + "}";
    if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), arg);
  }
  return text;
}

int64_t stepsToGameOver(int32_t need) { return int64_t{need} - (int64_t{Vesk::kGameOverBelow} - 1); }

std::string spanText(int64_t seconds, const std::string& sel) {
  const bool ru = sel == "ru";
  if (seconds < 0) seconds = 0;
  const int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
  auto part = [&](int64_t n, const char* en, const char* rus) { return std::to_string(n) + (ru ? rus : en); };
  if (days > 0) return part(days, "d ", "д ") + part(hours, "h", "ч");
  if (hours > 0) return part(hours, "h ", "ч ") + part(minutes, "m", "м");
  return part(minutes, "m ", "м ") + part(secs, "s", "с");
}

}  // namespace zentaro

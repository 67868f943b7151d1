#include "shell/SaveTexts.h"

namespace zentaro {
namespace {

struct Words {
  const char* english;
  const char* russian;
};

// By SaveText.
const Words kSaveTexts[] = {
    {"An unreadable save was kept as {where}; a new game was started.",
     "Нечитаемое сохранение оставлено как {where}; начата новая игра."},
    {"A damaged part of the save was kept as {where}.", "Повреждённая часть сохранения оставлена как {where}."},
    {"An unreadable save was kept as {where}; the last good save was restored.",
     "Нечитаемое сохранение оставлено как {where}; восстановлено последнее исправное сохранение."},
    {"The game could not be saved: {reason}. It tries again at the next save.",
     "Игру не удалось сохранить: {reason}. Новая попытка при следующем сохранении."},
    {"Saving works again.", "Сохранение снова работает."},
    {"The save could not be opened: {reason}. The game goes on and tries again at each save.",
     "Не удалось открыть сохранение: {reason}. Игра продолжается, новая попытка при каждом сохранении."},
    {"The save that could not be opened was kept as {where}; this game is saved in its place.",
     "Сохранение, которое не удалось открыть, оставлено как {where}; на его месте сохранена эта игра."},
};

// By StoreFault.
const Words kFaults[] = {
    {"", ""},
    {"the disk is full", "диск заполнен"},
    {"the save folder is read-only", "папка сохранений только для чтения"},
    {"another program holds the save", "сохранение занято другой программой"},
    {"the save file refused the write", "файл сохранения отказал в записи"},
};

void fill(std::string& text, const std::string& slot, const std::string& value) {
  const auto at = text.find(slot);
  if (at != std::string::npos) text.replace(at, slot.size(), value);
}

}  // namespace

std::string saveText(SaveText text, const std::string& sel, const std::string& where, StoreFault reason) {
  const bool russian = sel == "ru";
  const Words& words = kSaveTexts[static_cast<int>(text)];
  const Words& fault = kFaults[static_cast<int>(reason)];
  std::string out = russian ? words.russian : words.english;
  fill(out, "{where}", where);
  fill(out, "{reason}", russian ? fault.russian : fault.english);
  return out;
}

}  // namespace zentaro

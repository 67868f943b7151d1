/*
 * Keeps the player record as a JSON text file. toText and fromText convert between record and
 * text, and both walk figureFields() for the play figures, so the two directions share one list of
 * names. load falls back to defaults and moves an unreadable file aside; save writes a temporary
 * file and renames it over the real one, so that a failed write leaves the old settings in place.
 */
#include "platform/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/Language.h"

namespace zentaro {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

const char* numbersName(NumberDisplay n) { return n == NumberDisplay::Full ? "full" : "compact"; }

json figuresJson(const PlayFigures& f) {
  json j = json::object();
  for (const FigureField& field : figureFields()) j[field.name] = f.*field.member;
  return j;
}

// Reads a member when it is there with the right type; otherwise the default stays.
template <class T>
void readMember(const json& object, const char* name, T& out) {
  const auto it = object.find(name);
  if (it == object.end()) return;
  if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) out = it->template get<std::string>();
  } else {
    // Unsigned values beyond the int64 range are ignored, because reading them as signed would
    // turn them negative. Others are clamped to T: for a 32-bit T, 3000000000 becomes 2147483647.
    if (it->is_number_integer() && !(it->is_number_unsigned() && it->template get<uint64_t>() > uint64_t(INT64_MAX)))
      out = static_cast<T>(std::clamp<int64_t>(it->template get<int64_t>(), std::numeric_limits<T>::min(),
                                               std::numeric_limits<T>::max()));
  }
}

void readFigures(const json& j, PlayFigures& f) {
  if (!j.is_object()) return;
  for (const FigureField& field : figureFields()) {
    // Starts from the present value, so a missing or mistyped figure keeps it.
    int64_t v = f.*field.member;
    readMember(j, field.name, v);
    f.*field.member = std::max<int64_t>(v, 0);  // counts are never negative
  }
}

// A single write may take only part of the text, so it goes on from where the last one stopped,
// and repeats a call that a signal interrupted.
bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string SettingsFile::toText(const PlayerRecord& r) {
  json settings = {{"musicVolume", r.settings.musicVolume},
                   {"effectsVolume", r.settings.effectsVolume},
                   {"numbers", numbersName(r.settings.numbers)},
                   {"language", r.settings.language}};
  if (r.settings.window) {
    const WindowPlacement& w = *r.settings.window;
    settings["window"] = {{"x", w.x}, {"y", w.y}, {"width", w.width}, {"height", w.height}};
  }
  json j = {{"version", kVersion},
            {"settings", settings},
            {"thisGame", figuresJson(r.thisGame)},
            {"allGames", figuresJson(r.allGames)}};
  // The replace handler swaps invalid UTF-8 for a substitute character; the default handler would
  // throw and lose the save.
  return j.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

// Returns false, with r untouched, for text that is not a JSON object or has another version
// number. Past that point r is reset and single bad members just keep their defaults.
bool SettingsFile::fromText(const std::string& text, PlayerRecord& r) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  const auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || version->get<int64_t>() != kVersion) return false;
  r = PlayerRecord{};
  if (const auto s = j.find("settings"); s != j.end() && s->is_object()) {
    readMember(*s, "musicVolume", r.settings.musicVolume);
    readMember(*s, "effectsVolume", r.settings.effectsVolume);
    r.settings.musicVolume = std::clamp(r.settings.musicVolume, 0, PlayerSettings::kMaxVolume);
    r.settings.effectsVolume = std::clamp(r.settings.effectsVolume, 0, PlayerSettings::kMaxVolume);
    std::string numbers;
    readMember(*s, "numbers", numbers);
    if (numbers == "full") r.settings.numbers = NumberDisplay::Full;
    std::string language;
    readMember(*s, "language", language);
    // An unknown language code leaves the default.
    if (language::known(language)) r.settings.language = language;
    if (const auto w = s->find("window"); w != s->end() && w->is_object()) {
      WindowPlacement p;
      readMember(*w, "x", p.x);
      readMember(*w, "y", p.y);
      readMember(*w, "width", p.width);
      readMember(*w, "height", p.height);
      // A placement without a positive width and height is dropped whole; the position may be
      // negative.
      if (p.width > 0 && p.height > 0) r.settings.window = p;
    }
  }
  if (const auto f = j.find("thisGame"); f != j.end()) readFigures(*f, r.thisGame);
  if (const auto f = j.find("allGames"); f != j.end()) readFigures(*f, r.allGames);
  return true;
}

PlayerRecord SettingsFile::load() {
  PlayerRecord record;
  std::error_code ec;
  // No file yet is an ordinary first start, so nothing is reported.
  if (!fs::exists(file_, ec)) return record;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (in && fromText(text.str(), record)) return record;
  // kept for a look by hand, never overwritten by the defaults written next
  fs::path aside = file_;
  aside += ".damaged";
  // Looks for a free name, so earlier damaged files survive: ".damaged", then ".damaged.1",
  // ".damaged.2" and so on.
  for (int n = 1; fs::exists(aside, ec); ++n) {
    aside = file_;
    aside += ".damaged." + std::to_string(n);
  }
  fs::rename(file_, aside, ec);
  if (!ec) setAside_ = aside;
  std::cerr << "zentaro: the settings file " << file_.string() << " is not readable; "
            << (ec ? "it could not be moved aside" : "it is kept as " + aside.string())
            << " and the defaults are used\n";
  return PlayerRecord{};
}

bool SettingsFile::save(const PlayerRecord& record) {
  const std::string text = toText(record);
  fs::path temp = file_;
  temp += ".new";
  // Readable and writable by the owner only; leftovers of an interrupted save are truncated.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // The data must reach the disk before the rename, or a crash could leave the real name on an
  // incomplete file.
  bool ok = fd >= 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  const int err = errno;
  // Closed even after a failed write, and a failing close also counts as a failed save.
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), file_.c_str()) == 0;
  if (!ok) {
    lastError_ = "cannot write " + file_.string() + ": " + std::strerror(err ? err : errno);
    std::cerr << "zentaro: " << lastError_ << "\n";
    ::unlink(temp.c_str());
    return false;
  }
  // the rename itself is durable once the folder is synced
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the new file is already in place, so a folder that cannot be opened does not fail
  // the save.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  lastError_.clear();
  return true;
}

}  // namespace zentaro

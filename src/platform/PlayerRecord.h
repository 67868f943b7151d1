#pragma once
// What belongs to the player rather than to one game: their settings and the figures of
// this game and of all games. It outlives a game over (which erases the game's store),
// so the runtime keeps it in a file of its own (platform/SettingsFile.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zentaro {

enum class NumberDisplay { Compact, Full };

struct WindowPlacement {
  int32_t x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowPlacement&) const = default;
};

struct PlayerSettings {
  static constexpr int32_t kMaxVolume = 100;
  int32_t musicVolume = kMaxVolume;    // 0 .. 100; the game's own music switch stays as it is
  int32_t effectsVolume = kMaxVolume;  // 0 .. 100
  NumberDisplay numbers = NumberDisplay::Compact;
  std::optional<WindowPlacement> window;  // none until a window has closed once
  std::string language;                   // "en", "ru", or empty until one is chosen
  bool operator==(const PlayerSettings&) const = default;
};

// Counts of a game, or of all games. Wide and saturating: lifetime sums grow without end.
struct PlayFigures {
  int64_t playedMicros = 0;
  int64_t jobs = 0, photos = 0, videos = 0, streams = 0, streamEarnings = 0, moneyEarned = 0,
          subsEarned = 0, bestLevel = 0, gamesLost = 0;
  bool operator==(const PlayFigures&) const = default;
};

// One figure: its name in the file and in the text tables, and its member.
struct FigureField {
  const char* name;
  int64_t PlayFigures::*member;
};
const std::vector<FigureField>& figureFields();

enum class Figure { Jobs, Photos, Videos, Streams, StreamEarnings, MoneyEarned, SubsEarned };

class PlayerRecord {
 public:
  PlayerSettings settings;
  PlayFigures thisGame, allGames;

  // Adds to this game's and all games' figure; amounts below 1 add nothing.
  void count(Figure figure, int64_t amount = 1);
  void addPlayTime(int64_t micros);
  void reachLevel(int64_t level);
  // The game ended: counted once, however many needs ran out at that instant; this
  // game's figures start again with the next game.
  void gameLost();
  // A main screen starts: after a loss, a new game starts counting from zero.
  void screenStarted();

  // Writes the record where the runtime keeps it (nothing when no one set `persist`).
  // False when it could not be written.
  bool save() const { return !persist || persist(*this); }
  std::function<bool(const PlayerRecord&)> persist;
  // The file it came from could not be read and was set aside (for the player to be told).
  bool setAsideAtLoad = false;
};

// a + b for a non-negative b, held at the largest value instead of overflowing
int64_t saturatingSum(int64_t a, int64_t b);

}  // namespace zentaro

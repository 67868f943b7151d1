#pragma once
// How a widget looks, as the scene data's "style" gives it: read and checked once when
// the scene is loaded, so the renderer and the hit test compare plain values and a
// misspelt key or role stops the load instead of quietly drawing a plain widget.
// (The scene loader, Scene.cpp, reads it; the names are defined in Widget.cpp.)
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace zentaro {

// What the renderer draws a widget as. None: the kind's plain look.
enum class RenderRole : uint8_t {
  None,
  Alert, Badge, Big, Body, Button, Caption, Card, Close, Countdown, Cover, Delta, Dot, Fullscreen,
  Hand, Hint, Icon, Nav, Navbar, NavCaption, Primary, Section, Sheet, Shield, Slot, Snow, Sparkle,
  Stat, StatusBar, Subtitle, Tab, Tile, Title, Window,
};
// The scene data's name of a role ("" for None), and the role of a name.
const char* roleName(RenderRole role);
bool parseRole(const std::string& text, RenderRole& out);

// What a bar measures, which gives its colours.
enum class Tone : uint8_t { None, Violet, Accent, Exp, Food, Hype, Money, Gems };
// How a label sets its lines; Default leaves it to the role (and a tile's centring).
// A look the game picks while it runs: an alert that only says when to come back reads as
// a hint.
enum class Look : uint8_t { Normal, Hint };

enum class TextAlign : uint8_t { Default, Left, Center, Right };
enum class StyleMotion : uint8_t { None, Float };
// The value of a name as the scene data writes it; false for a name it does not know.
bool parseTone(const std::string& text, Tone& out);
bool parseAlign(const std::string& text, TextAlign& out);
bool parseMotion(const std::string& text, StyleMotion& out);

struct WidgetStyle {
  RenderRole role = RenderRole::None;
  Tone tone = Tone::None;
  TextAlign align = TextAlign::Default;
  StyleMotion motion = StyleMotion::None;
  // a label's size in design px (-1: the role's), or sizes by language where the words
  // of one language are longer
  int size = -1;
  std::map<std::string, int> sizeByLanguage;
  std::optional<bool> bold;  // unset: the role's weight
  // a decorative label's words by language
  std::map<std::string, std::string> texts;
  // the part of the sprite an image shows: x, y, w, h as fractions of its box
  std::optional<std::array<float, 4>> crop;
  std::string follows;   // a delta label beside this total moves when it changes
  std::string mirrors;   // an image that shows this widget's picture
  std::string variantOf; // an image whose picture follows this widget's picture ...
  std::map<std::string, std::string> variants;  // ... that picture -> the sprite shown
  bool blocksTaps = false;  // takes taps without an action, so nothing beneath gets them
  // a decorative label (its id starts with "deco_") shows its own words even where the
  // game has written some; read at load, so the frame compares no id
  bool decorative = false;

  // No style at all (a plain picture is drawn only where nothing covers it).
  bool plain() const;
  // The label size for a language: its own entry, else the single size, else -1.
  int sizeFor(const std::string& language) const;
};

}  // namespace zentaro

#pragma once
// The game takes no typed text, so Xlib need not read the locale's compose table when
// SDL opens its input method: thousands of lines, a good part of the start-up. While an
// instance lives XCOMPOSEFILE names an empty file; the setting is put back right after,
// so a browser the game opens composes as usual.
#include <cstdlib>
#include <optional>
#include <string>

namespace zentaro::sdl {

class WithoutComposeTable {
 public:
  static constexpr const char* kName = "XCOMPOSEFILE";

  WithoutComposeTable() {
    if (const char* v = std::getenv(kName)) previous_ = v;
    setenv(kName, "/dev/null", 1);
  }
  ~WithoutComposeTable() {
    if (previous_) setenv(kName, previous_->c_str(), 1);
    else unsetenv(kName);
  }
  WithoutComposeTable(const WithoutComposeTable&) = delete;
  WithoutComposeTable& operator=(const WithoutComposeTable&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace zentaro::sdl

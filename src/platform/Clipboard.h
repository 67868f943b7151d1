#pragma once
// The system clipboard, for save codes. It holds its text in memory unless the window
// connects it to the desktop's clipboard.
#include <functional>
#include <string>

namespace zentaro {

class Clipboard {
 public:
  void setText(const std::string& text) {
    if (write) write(text);
    else text_ = text;
  }
  std::string text() const { return read ? read() : text_; }

  std::function<std::string()> read;
  std::function<void(const std::string&)> write;

 private:
  std::string text_;
};

}  // namespace zentaro

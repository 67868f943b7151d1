#pragma once
#include <string>
#include <vector>

namespace zentaro {

// Opens a web address in the system's browser.
class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open(const std::string& address) = 0;
};

class RecordingBrowser final : public Browser {
 public:
  void open(const std::string& address) override { opened_.push_back(address); }
  std::vector<std::string> takeOpened() {
    std::vector<std::string> out;
    out.swap(opened_);
    return out;
  }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
};

// The desktop browser: xdg-open started directly (argument vector, never a shell).
class SystemBrowser final : public Browser {
 public:
  void open(const std::string& address) override;
};

}  // namespace zentaro

#pragma once
// The key-value store the game saves into: integer and text entries under string keys.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace zentaro {

using StoreValue = std::variant<int32_t, std::string>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual void setInt(const std::string& key, int32_t value) = 0;
  virtual void setText(const std::string& key, const std::string& value) = 0;
  // A missing key (or one holding the other kind) reads 0 / the empty text.
  virtual int32_t getInt(const std::string& key) const = 0;
  virtual std::string getText(const std::string& key) const = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  virtual void deleteAll() = 0;

  // Runs `writes` as one atomic unit: afterwards the store holds all of them or, if the
  // process dies on the way, none. When it returns, the writes are durable.
  virtual void transaction(const std::function<void()>& writes) = 0;

  // Every entry, for the console and the tests.
  virtual std::map<std::string, StoreValue> entries() const = 0;
};

class MemoryStore final : public KeyValueStore {
 public:
  void setInt(const std::string& key, int32_t value) override { data_[key] = value; }
  void setText(const std::string& key, const std::string& value) override { data_[key] = value; }
  int32_t getInt(const std::string& key) const override;
  std::string getText(const std::string& key) const override;
  bool hasKey(const std::string& key) const override { return data_.count(key) != 0; }
  void deleteAll() override { data_.clear(); }
  void transaction(const std::function<void()>& writes) override { writes(); }
  std::map<std::string, StoreValue> entries() const override { return data_; }

 private:
  std::map<std::string, StoreValue> data_;
};

}  // namespace zentaro

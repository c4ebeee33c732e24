// The ring of waiting key presses: one writer (the window or the key script)
// and one reader (the program thread), lock-free.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace schemes {

struct Key {
  std::uint8_t character = 0;  // 0 for keys without a character
  std::uint8_t keyCode = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

class KeyBuffer {
 public:
  static constexpr int kSlots = 16;  // at most kSlots - 1 keys wait

  // Writer side. Returns false, and the key is lost, when 15 keys wait.
  bool push(Key key) {
    const std::uint8_t write = write_.load(std::memory_order_relaxed);
    const std::uint8_t next = static_cast<std::uint8_t>((write + 1) % kSlots);
    if (next == read_.load(std::memory_order_acquire)) return false;
    slots_[write] = key;
    write_.store(next, std::memory_order_release);
    return true;
  }

  // Reader side: takes the oldest waiting key.
  std::optional<Key> pop() {
    const std::uint8_t read = read_.load(std::memory_order_relaxed);
    if (read == write_.load(std::memory_order_acquire)) return std::nullopt;
    const Key key = slots_[read];
    read_.store(static_cast<std::uint8_t>((read + 1) % kSlots), std::memory_order_release);
    return key;
  }

  bool empty() const {
    return read_.load(std::memory_order_acquire) == write_.load(std::memory_order_acquire);
  }

 private:
  std::array<Key, kSlots> slots_{};
  std::atomic<std::uint8_t> read_{0};
  std::atomic<std::uint8_t> write_{0};
};

}  // namespace schemes

#include "console/typed_keys.h"

#include <algorithm>
#include <cstdlib>

namespace schemes {

bool printableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::string valueKeys(const std::vector<std::string>& values) {
  std::string keys;
  for (const std::string& value : values) keys += value + '\r';
  return keys;
}

std::string speedKeys(int speed) {
  return std::string(static_cast<std::size_t>(std::abs(speed)), speed < 0 ? '-' : '+');
}

namespace {

// The program reads a typed character and never its key code.
Key typedKey(char c) {
  return Key{static_cast<std::uint8_t>(c), 0};
}

}  // namespace

TypedKeys::TypedKeys(std::string_view fromStart, std::string_view forTracing)
    : forTracing_(forTracing),
      holdingTracingKeys_(!forTracing.empty()),
      keysWaiting_(!fromStart.empty()) {
  for (const char c : fromStart) waiting_.push_back(typedKey(c));
}

bool TypedKeys::programWantsKey(bool inNumberEntry) {
  if (!inNumberEntry && holdingTracingKeys_.load() && !tracingKeysReleased_.exchange(true)) {
    return true;
  }
  return keysWaiting_.load();
}

void TypedKeys::feed(KeyBuffer& buffer) {
  if (holdingTracingKeys_.load() && tracingKeysReleased_.load()) {
    for (const char c : forTracing_) waiting_.push_back(typedKey(c));
    forTracing_.clear();
    holdingTracingKeys_.store(false);
  }
  while (!waiting_.empty() && buffer.push(waiting_.front())) waiting_.pop_front();
  // Set while keys wait, so that the program's side asks for a feed each
  // time it takes a key and room appears.
  keysWaiting_.store(!waiting_.empty());
}

bool TypedKeys::queueBehind(Key key) {
  if (waiting_.empty()) return false;
  waiting_.push_back(key);
  return true;
}

}  // namespace schemes

#include "console/web/link_keys.h"

namespace schemes {

namespace {

// The program reads a typed character and never its key code.
Key typedKey(char c) {
  return Key{static_cast<std::uint8_t>(c), 0};
}

}  // namespace

void LinkKeys::type(std::string_view values, std::string_view speedKeys) {
  for (const char c : values) waiting_.push_back(typedKey(c));
  speedKeys_ = speedKeys;
}

void LinkKeys::programWantsKey(Console& console) {
  if (!speedKeys_.empty() && !console.numberEntryActive()) {
    for (const char c : speedKeys_) waiting_.push_back(typedKey(c));
    speedKeys_.clear();
  }
  while (!waiting_.empty() && console.keyBuffer().push(waiting_.front())) waiting_.pop_front();
}

bool LinkKeys::queueBehind(Key key) {
  if (waiting_.empty()) return false;
  waiting_.push_back(key);
  return true;
}

}  // namespace schemes

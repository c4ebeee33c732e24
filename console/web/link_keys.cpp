/*
 * Replaces the waiting link keys, or, outside a number entry, releases the speed keys before
 * feeding the buffer.
 */
#include "console/web/link_keys.h"

namespace schemes {

void LinkKeys::type(std::string_view values, std::string_view speedKeys) {
  keys_ = TypedKeys(values, speedKeys);
}

void LinkKeys::programWantsKey(Console& console) {
  if (!console.numberEntryActive()) keys_.releaseTracingKeys();
  keys_.feed(console.keyBuffer());
}

}  // namespace schemes

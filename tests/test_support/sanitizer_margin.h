// The sanitizer builds run the program several times slower: the wall-clock
// bounds that are the program's own behaviour (how soon a run or a closed
// program ends, how little it works while it waits) get this factor there.
#pragma once

namespace schemes {

#if defined(__SANITIZE_THREAD__)
inline constexpr int kSanitizerFactor = 8;
#elif defined(__SANITIZE_ADDRESS__)
inline constexpr int kSanitizerFactor = 3;
#else
inline constexpr int kSanitizerFactor = 1;
#endif

}  // namespace schemes

// How the coil groups of a phase that lie one pole pair apart are joined.
// The choice is one parameter of the winding model: it decides only in
// which order the trace tables visit each even-numbered pole pair's coil
// sides, and so in which direction its group is traced; every step of the
// run stays where it is.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace schemes {

enum class GroupConnection {
  // Each second pole pair's group traced the other way, from its last coil
  // side back to its first: conductors one pole pair apart carry opposite
  // directions, so for an even number of pole pairs the groups' EMFs
  // cancel. The program's own drawing, and the default.
  kAlternate,
  // Every group traced the same way, each joined from its end to the start
  // of the next: conductors one pole pair apart carry the same direction
  // and the groups' EMFs add, as such groups are joined in a machine. For
  // one pole pair the same drawing as kAlternate.
  kAiding,
};

// The names the command lines and the page's links take, in the order of
// the enumerators. The page's build reads this line for its list of names.
inline constexpr std::array<std::string_view, 2> kGroupConnectionNames{"alternate", "aiding"};

inline std::string_view nameOf(GroupConnection groups) {
  return kGroupConnectionNames[static_cast<std::size_t>(groups)];
}

// The connection named `name` exactly; none for any other word.
inline std::optional<GroupConnection> groupConnectionNamed(std::string_view name) {
  for (std::size_t i = 0; i < kGroupConnectionNames.size(); ++i) {
    if (kGroupConnectionNames[i] == name) return static_cast<GroupConnection>(i);
  }
  return std::nullopt;
}

}  // namespace schemes

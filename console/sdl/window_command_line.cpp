/*
 * Turns the words after the program name into a WindowCommand, or into a bare exit status when
 * help, the version or a usage error ends the run. splitCommandWords sorts the words into options
 * and values by the rules in kSyntax; parseWindowCommandLine first collects the options as text
 * and converts them only once help and version are dealt with. The converters and checkValues
 * refuse bad input by throwing UsageError, which parseWindowCommandLine catches to print the
 * reason and the usage lines.
 */
#include "console/sdl/window_command_line.h"

#include <ostream>
#include <string_view>

#include "console/typed_keys.h"
#include "schemes_version.h"

namespace schemes {

namespace {

constexpr std::string_view kUsageLines =
    "Usage: schemes [Z P Y1] [--speed N] [--palette light|standard]\n"
    "               [--groups alternate|aiding]\n"
    "  or:  schemes --help | --version\n";

std::string description() {
  // The limits in the text come from the same constants that checkValues and speedFrom enforce, so
  // the help stays true when one of them changes.
  const std::string longest = std::to_string(kLongestTypedValue);
  const std::string fastest = std::to_string(kFastestTypedSpeed);
  return "\n"
         "Opens a window and draws, as a slow animation, the developed winding diagram of\n"
         "a three-phase stator winding (lap, single layer, short pitch). Type the slot\n"
         "count Z, the pole-pair count p' and the coil pitch y1, each followed by Enter;\n"
         "while the phases are traced, + doubles the speed and - halves it. Closing the\n"
         "window ends the program at any time.\n"
         "\n"
         "Given Z P Y1, schemes types them for you, key by key, each followed by Enter,\n"
         "so the number entry accepts or refuses their characters as it would yours.\n"
         "Each is at most " +
         longest +
         " printable ASCII characters; a value such as -24 or -.5 is\n"
         "a value, not an option. Keys you type yourself come after them.\n"
         "\n"
         "Options:\n"
         "      --speed N       when the tracing begins, type + N times, or - -N times\n"
         "                      for N < 0, as if you typed them: -" +
         fastest + " to " + fastest +
         " (default 0)\n"
         "      --palette NAME  light: each colour in its counterpart for a white page,\n"
         "                      for projectors and print; standard: as the program draws\n"
         "                      it (default standard)\n"
         "      --groups NAME   how the coil groups of a phase that lie one pole pair\n"
         "                      apart are joined: alternate, each second pole pair's\n"
         "                      group traced the other way, so that for an even p' their\n"
         "                      EMFs cancel (the default); aiding, every group traced\n"
         "                      the same way and joined end to start, so that their\n"
         "                      EMFs add, as in a machine\n"
         "      --help          show this help and exit\n"
         "      --version       show the version and exit\n"
         "\n"
         "Schemes needs a desktop session (an X11 or Wayland display); without one it\n"
         "says so and ends. schemes-render draws the same scheme into a PNG picture\n"
         "without a window.\n";
}

// Indexed by a value's position in checkValues, which refuses a wrong number of values before it
// reads this; the order must stay that of the command line.
constexpr const char* kValueNames[] = {"Z", "P", "Y1"};

// Long options only, so that every other word is a value: "-24", "-.5" and
// "-x" are values.
const OptionSyntax kSyntax{
    [](std::string_view word) { return word.starts_with("--"); },
    [](const std::string& name) -> std::optional<bool> {
      // False marks an option that stands alone, true one that takes a value, and nullopt a name
      // schemes does not have. A new option needs an entry here as well as a line in the loop of
      // parseWindowCommandLine.
      if (name == "--help" || name == "--version") return false;
      if (name == "--speed" || name == "--palette" || name == "--groups") return true;
      return std::nullopt;
    },
    quotedIfPrintable,
};

int speedFrom(const std::string& text) {
  // The range is the same both ways, so a command's speed stays within -6 to 6 and speedKeys makes
  // at most six keys of it.
  const std::optional<int> speed = wholeNumberIn(text, -kFastestTypedSpeed, kFastestTypedSpeed);
  if (!speed) {
    throw UsageError{"--speed: expected a whole number from -" +
                     std::to_string(kFastestTypedSpeed) + " to " +
                     std::to_string(kFastestTypedSpeed) + ", got " + quotedIfPrintable(text)};
  }
  return *speed;
}

GroupConnection groupsFrom(const std::string& name) {
  const std::optional<GroupConnection> groups = groupConnectionNamed(name);
  if (!groups) {
    throw UsageError{"--groups: expected alternate or aiding, got " + quotedIfPrintable(name)};
  }
  return *groups;
}

bool lightPaletteFrom(const std::string& name) {
  // Tested before the comparison below, which would otherwise quietly take a misspelt "ligth" for
  // standard.
  if (name != "light" && name != "standard") {
    throw UsageError{"--palette: expected light or standard, got " + quotedIfPrintable(name)};
  }
  return name == "light";
}

void checkValues(const std::vector<std::string>& values) {
  // All three or none: an empty list passes and leaves the typing to the user, while one, two or
  // four values are refused.
  if (!values.empty() && values.size() != 3) {
    throw UsageError{"expected the three values Z P Y1 or none, got " +
                     std::to_string(values.size())};
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string& value = values[i];
    // This goes before the length check, whose message prints the value as it stands; the message
    // here leaves the value out, so control characters are not echoed. It also keeps out a
    // carriage return, which would act as an extra Enter in the keys that valueKeys builds.
    if (!printableAscii(value)) {
      throw UsageError{std::string(kValueNames[i]) +
                       ": holds a character that is not printable ASCII"};
    }
    // Exactly 16 characters still pass. So does an empty value, which valueKeys turns into a bare
    // Enter.
    if (value.size() > kLongestTypedValue) {
      throw UsageError{std::string(kValueNames[i]) + ": '" + value + "' is longer than " +
                       std::to_string(kLongestTypedValue) + " characters"};
    }
  }
}

}  // namespace

// The last of a repeated option counts.
CommandLineResult<WindowCommand> parseWindowCommandLine(int argc, const char* const* argv,
                                                        std::ostream& out, std::ostream& err) {
  try {
    // The range starts after argv[0], the program name, so argc must be at least 1.
    const CommandWords words = splitCommandWords({argv + 1, argv + argc}, kSyntax);
    std::string speed = "0";
    std::string palette = "standard";
    std::string groups = "alternate";
    bool help = false;
    bool version = false;
    for (const OptionWord& option : words.options) {
      if (option.name == "--help") help = true;
      if (option.name == "--version") version = true;
      // The value is read without a test because kSyntax says that these three options take one.
      // Only the text is kept here, so a value that a later repeat replaces is not checked:
      // "--speed x --speed 5" gives 5.
      if (option.name == "--speed") speed = *option.value;
      if (option.name == "--palette") palette = *option.value;
      if (option.name == "--groups") groups = *option.value;
    }
    // Help wins over version, and both come before the values are checked: "--help --speed 99"
    // prints the help and ends with status 0.
    if (help) {
      out << kUsageLines << description();
      return {std::nullopt, 0};
    }
    if (version) {
      out << "schemes " << kVersion << '\n';
      return {std::nullopt, 0};
    }
    WindowCommand command;
    command.values = words.values;
    checkValues(command.values);
    // The defaults go through the same converters as the user's text, so "0", "standard" and
    // "alternate" must remain accepted there.
    command.speed = speedFrom(speed);
    command.lightPalette = lightPaletteFrom(palette);
    command.groups = groupsFrom(groups);
    return {command, 0};
  } catch (const UsageError& error) {
    err << "schemes: " << error.message << '\n' << kUsageLines;
    return {std::nullopt, kUsageError};
  }
}

}  // namespace schemes

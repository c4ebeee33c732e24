#include "console/sdl/window_command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ostream>
#include <string_view>

#include "schemes_version.h"

namespace schemes {

namespace {

constexpr std::string_view kUsageLines =
    "Usage: schemes [Z P Y1] [--speed N] [--palette light|standard]\n"
    "  or:  schemes --help | --version\n";

constexpr std::string_view kDescription =
    "\n"
    "Opens a window and draws, as a slow animation, the developed winding diagram of\n"
    "a three-phase stator winding (lap, single layer, short pitch). Type the slot\n"
    "count Z, the pole-pair count p' and the coil pitch y1, each followed by Enter;\n"
    "while the phases are traced, + doubles the speed and - halves it. Closing the\n"
    "window ends the program at any time.\n"
    "\n"
    "Given Z P Y1, schemes types them for you, key by key, each followed by Enter,\n"
    "so the number entry accepts or refuses their characters as it would yours.\n"
    "Each is at most 16 printable ASCII characters; a value such as -24 or -.5 is\n"
    "a value, not an option. Keys you type yourself come after them.\n"
    "\n"
    "Options:\n"
    "      --speed N       after Z P Y1, type + N times, or - -N times for N < 0,\n"
    "                      as the tracing reads your keys: -6 to 6 (default 0)\n"
    "      --palette NAME  light: each colour in its counterpart for a white page,\n"
    "                      for projectors and print; standard: as the program draws\n"
    "                      it (default standard)\n"
    "      --help          show this help and exit\n"
    "      --version       show the version and exit\n"
    "\n"
    "Schemes needs a desktop session (an X11 or Wayland display); without one it\n"
    "says so and ends. schemes-render draws the same scheme into a PNG picture\n"
    "without a window.\n";

constexpr const char* kValueNames[] = {"Z", "P", "Y1"};

struct UsageError {
  std::string message;
};

bool printableAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// A word of the command line in a message. One that is not printable is not
// echoed: it could be a terminal's control sequence.
std::string quoted(const std::string& word) {
  return printableAscii(word) ? "'" + word + "'" : "a word that is not printable ASCII";
}

int speedFrom(const std::string& text) {
  int speed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), speed);
  if (error != std::errc{} || end != text.data() + text.size() || speed < -6 || speed > 6) {
    throw UsageError{"--speed: expected a whole number from -6 to 6, got " + quoted(text)};
  }
  return speed;
}

bool lightPaletteFrom(const std::string& name) {
  if (name != "light" && name != "standard") {
    throw UsageError{"--palette: expected light or standard, got " + quoted(name)};
  }
  return name == "light";
}

void checkValues(const std::vector<std::string>& values) {
  if (!values.empty() && values.size() != 3) {
    throw UsageError{"expected the three values Z P Y1 or none, got " +
                     std::to_string(values.size())};
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string& value = values[i];
    if (!printableAscii(value)) {
      throw UsageError{std::string(kValueNames[i]) +
                       ": holds a character that is not printable ASCII"};
    }
    if (value.size() > kLongestPresetValue) {
      throw UsageError{std::string(kValueNames[i]) + ": '" + value + "' is longer than " +
                       std::to_string(kLongestPresetValue) + " characters"};
    }
  }
}

}  // namespace

// Long options only, so that every other word is a value: "-24" and "-.5"
// are values, and after a lone "--" every word is. An option's value follows
// '=' or is the next word, whatever it starts with. The last of a repeated
// option counts.
ParsedWindowCommand parseWindowCommandLine(int argc, const char* const* argv, std::ostream& out,
                                           std::ostream& err) {
  WindowCommand command;
  std::string speed = "0";
  std::string palette = "standard";
  bool help = false;
  bool version = false;
  try {
    const std::vector<std::string> words(argv + 1, argv + argc);
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string& word = words[i];
      if (word == "--") {
        command.values.insert(command.values.end(),
                              words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
        break;
      }
      if (!word.starts_with("--")) {
        command.values.push_back(word);
        continue;
      }
      const std::size_t equals = word.find('=');
      const std::string name = word.substr(0, equals);
      if (name == "--help" || name == "--version") {
        if (equals != std::string::npos) throw UsageError{name + ": takes no value"};
        (name == "--help" ? help : version) = true;
        continue;
      }
      std::string* const value = name == "--speed"     ? &speed
                                 : name == "--palette" ? &palette
                                                       : nullptr;
      if (value == nullptr) throw UsageError{"unknown option " + quoted(word)};
      if (equals != std::string::npos) {
        *value = word.substr(equals + 1);
      } else if (i + 1 < words.size()) {
        *value = words[++i];
      } else {
        throw UsageError{name + ": missing value"};
      }
    }
    if (help) {
      out << kUsageLines << kDescription;
      return {std::nullopt, 0};
    }
    if (version) {
      out << "schemes " << kVersion << '\n';
      return {std::nullopt, 0};
    }
    checkValues(command.values);
    command.speed = speedFrom(speed);
    command.lightPalette = lightPaletteFrom(palette);
    return {command, 0};
  } catch (const UsageError& error) {
    err << "schemes: " << error.message << '\n' << kUsageLines;
    return {std::nullopt, kWindowUsageError};
  }
}

std::string entryKeys(const WindowCommand& command) {
  std::string keys;
  for (const std::string& value : command.values) keys += value + '\r';
  return keys;
}

std::string speedKeys(const WindowCommand& command) {
  return std::string(static_cast<std::size_t>(std::abs(command.speed)),
                     command.speed < 0 ? '-' : '+');
}

}  // namespace schemes

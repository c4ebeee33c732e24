#include "tools/render_command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <string_view>
#include <vector>

#include "console/headless/headless_run.h"
#include "schemes_version.h"

namespace schemes {

namespace {

constexpr const char* kUsage =
    "Usage: schemes-render Z P Y1 [options]\n"
    "  or:  schemes-render --keys TEXT [options]\n"
    "\n"
    "Draws the winding scheme for Z slots, P pole pairs and coil pitch Y1 and writes\n"
    "the screen as a PNG picture: the finished diagram, or the screen as it stood\n"
    "when the program ended or first waited for a key it was not given. With --gif\n"
    "it writes the whole run as an animated GIF, as a student sees it in the window.\n"
    "The three values are typed as at the keyboard, each followed by Enter, so the\n"
    "number entry accepts or refuses their characters as it would for a user.\n"
    "A value such as -24 or -.5 is a value, not an option.\n";

constexpr const char* kFooter =
    "--keys: \\r is Enter, \\b Backspace, \\t Tab, \\\\ a backslash; use --keys=TEXT when\n"
    "TEXT starts with '-'. Keys after the three entries are taken one per tracing\n"
    "step ('+', '-'). Every error dialog is also written to standard error.\n"
    "The GIF shows each screen for as long as it stood in the run's own time (the\n"
    "step delays, halved by '+' and doubled by '-'); --speed, --hold, --typing and\n"
    "--play-once need --gif.\n"
    "--steps counts the tracing steps of all three phases, Z - 2 each for a whole Z\n"
    "(66 for 24 2 5): the picture and the GIF end with the N-th step drawn, a\n"
    "half-traced diagram for a worksheet; an N beyond the run changes nothing.\n"
    "--table writes one line per coil side, phase U, V or W, in tracing order:\n"
    "its number in the phase, its slot as the diagram numbers it, and up or down.";

// The help: our usage text, then one line per option with its default.
class HelpFormatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App*, std::string) const override { return kUsage; }
  std::string make_description(const CLI::App*) const override { return {}; }
  std::string make_positionals(const CLI::App*) const override { return {}; }
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_type_name().empty() ? "" : " " + option->get_type_name();
  }
};

struct UsageError {
  std::string message;
};

// "-24" and "-.5" are values; "-o" and "--keys" are options.
bool looksLikeOption(std::string_view word) {
  if (word.size() < 2 || word[0] != '-') return false;
  const char next = word[1];
  return !(next == '.' || (next >= '0' && next <= '9'));
}

// CLI11 reads "-24" as a value but "-.5" as an unknown option "-.". So the
// values are moved behind "--", where every word is a value, and each option
// is followed by its value as a word of its own.
std::vector<std::string> valuesLast(const CLI::App& app, const std::vector<std::string>& words) {
  std::vector<std::string> options;
  std::vector<std::string> values;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--") {
      values.insert(values.end(), words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
      break;
    }
    if (!looksLikeOption(word)) {
      values.push_back(word);
      continue;
    }
    const bool isLong = word.starts_with("--");
    const std::size_t split = isLong ? word.find('=') : 2;
    const std::string name = word.substr(0, split);
    const CLI::Option* option = app.get_option_no_throw(name);
    if (!option) throw UsageError{"unknown option '" + word + "'"};
    options.push_back(name);
    if (option->get_items_expected_min() == 0) {
      if (split < word.size()) throw UsageError{name + ": takes no value"};
    } else if (split < word.size()) {
      options.push_back(word.substr(isLong ? split + 1 : split));
    } else if (i + 1 < words.size()) {
      options.push_back(words[++i]);
    } else {
      throw UsageError{name + ": missing value"};
    }
  }
  options.push_back("--");
  options.insert(options.end(), values.begin(), values.end());
  return options;
}

std::string unescapeKeys(std::string_view text) {
  std::string keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      keys.push_back(text[i]);
      continue;
    }
    if (++i == text.size()) throw UsageError{"--keys: a lone backslash at the end"};
    switch (text[i]) {
      case 'r':
        keys.push_back('\r');
        break;
      case 'b':
        keys.push_back('\b');
        break;
      case 't':
        keys.push_back('\t');
        break;
      case '\\':
        keys.push_back('\\');
        break;
      default:
        throw UsageError{std::string("--keys: unknown escape \\") + text[i] +
                         " (use \\r, \\b, \\t or \\\\)"};
    }
  }
  return keys;
}

int wholeNumber(std::string_view option, std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    throw UsageError{std::string(option) + ": expected a whole number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ", got '" + std::string(text) + "'"};
  }
  return value;
}

// Seconds such as 5, 0.15 or .5, from 0 to `high`, as whole milliseconds.
int milliseconds(std::string_view option, std::string_view text, int high) {
  double seconds = 0.0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), seconds, std::chars_format::fixed);
  if (error != std::errc{} || end != text.data() + text.size() || !(seconds >= 0.0) ||
      seconds > high) {
    throw UsageError{std::string(option) + ": expected seconds from 0 to " + std::to_string(high) +
                     ", got '" + std::string(text) + "'"};
  }
  return static_cast<int>(std::lround(seconds * 1000.0));
}

// The options as typed, turned into the command; throws UsageError.
struct TypedOptions {
  std::vector<std::string> values;
  std::string keys;
  std::string output = "scheme.png";
  std::string onError = "continue";
  std::string maxErrors = "1000";
  std::string scale = "1";
  std::string gif;
  std::string table;
  std::string steps;
  std::string palette = "standard";
  std::string speed = "1";
  std::string hold = "5";
  std::string typing = "0.15";
  bool playOnce = false;
};

RenderCommand commandFrom(const CLI::App& app, const TypedOptions& typed) {
  auto given = [&app](const char* name) { return app.get_option(name)->count() > 0; };
  RenderCommand command;
  if (given("--keys")) {
    command.keys = unescapeKeys(typed.keys);
    if (!typed.values.empty()) {
      throw UsageError{"--keys replaces Z P Y1; unexpected '" + typed.values[0] + "'"};
    }
  } else if (typed.values.size() != 3) {
    throw UsageError{typed.values.size() < 3 ? "missing argument: expected Z P Y1 or --keys TEXT"
                                             : "too many arguments: expected Z P Y1"};
  } else {
    command.keys = keysForParameters(typed.values[0], typed.values[1], typed.values[2]);
  }
  if (typed.output.empty()) throw UsageError{"--output: empty file name"};
  if (typed.onError == "continue") {
    command.headless.onError = DialogAnswer::kContinue;
  } else if (typed.onError == "end") {
    command.headless.onError = DialogAnswer::kEnd;
  } else {
    throw UsageError{"--on-error: expected 'continue' or 'end', got '" + typed.onError + "'"};
  }
  command.headless.maxErrors = wholeNumber("--max-errors", typed.maxErrors, 0, 1000000000);
  command.scale = wholeNumber("--scale", typed.scale, 1, 8);
  if (typed.palette != "light" && typed.palette != "standard") {
    throw UsageError{"--palette: expected light or standard, got '" + typed.palette + "'"};
  }
  command.lightPalette = typed.palette == "light";
  if (given("--gif")) {
    if (typed.gif.empty()) throw UsageError{"--gif: empty file name"};
    command.gif = typed.gif;
  }
  if (given("--table")) {
    if (typed.table.empty()) throw UsageError{"--table: empty file name"};
    command.table = typed.table;
  }
  if (given("--steps")) {
    command.steps = wholeNumber("--steps", typed.steps, 0, std::numeric_limits<int>::max());
  }
  if (given("--output") || (!command.gif && !command.table)) command.png = typed.output;
  command.timing.speed = wholeNumber("--speed", typed.speed, 1, 64);
  command.timing.holdMilliseconds = milliseconds("--hold", typed.hold, 3600);
  command.timing.typingMilliseconds = milliseconds("--typing", typed.typing, 10);
  command.loop = !typed.playOnce;
  return command;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                   std::ostream& err) {
  CLI::App app("", "schemes-render");
  auto formatter = std::make_shared<HelpFormatter>();
  formatter->column_width(22);
  app.formatter(formatter);
  app.footer(kFooter);
  TypedOptions typed;
  app.add_option("values", typed.values)->type_name("");
  auto option = [&app](const char* name, std::string& target, const char* typeName,
                       const char* description) {
    return app.add_option(name, target, description)->type_name(typeName);
  };
  option("-o,--output", typed.output, "FILE",
         "the picture (default scheme.png; none with --gif or --table alone)");
  option("--keys", typed.keys, "TEXT", "the exact keystrokes instead of Z P Y1 (default: none)");
  option("--on-error", typed.onError, "ANSWER",
         "continue or end: how error dialogs are answered (default continue)");
  option("--max-errors", typed.maxErrors, "N", "answer End after N dialogs (default 1000)");
  option("--scale", typed.scale, "N", "N x N pixels per screen pixel, 1 to 8 (default 1)");
  option("--palette", typed.palette, "NAME",
         "light: the colours for a white page, or standard (the default)");
  option("--steps", typed.steps, "N",
         "stop after the N-th tracing step, 0 before the first (default: all)");
  option("--table", typed.table, "FILE",
         "the winding table as CSV, - for standard output (default: none)");
  CLI::Option* gif =
      option("--gif", typed.gif, "FILE", "the whole run as an animated GIF (default: none)");
  option("--speed", typed.speed, "N",
         "the GIF N times faster than the program's delays, 1 to 64 (default 1)")
      ->needs(gif);
  option("--hold", typed.hold, "SECONDS",
         "the GIF's last frame, before it plays again, 0 to 3600 (default 5)")
      ->needs(gif);
  option("--typing", typed.typing, "SECONDS",
         "each key typed into an entry, in the GIF, 0 to 10 (default 0.15)")
      ->needs(gif);
  app.add_flag("--play-once", typed.playOnce, "the GIF plays once (default: it loops for ever)")
      ->needs(gif);
  app.set_version_flag("--version", "schemes-render " + std::string(kVersion), "show the version");
  app.set_help_flag("-h,--help", "show this help");

  auto usageError = [&err](const std::string& message) {
    err << "schemes-render: " << message << "\nTry 'schemes-render --help'.\n";
    return ParsedCommandLine{std::nullopt, kUsageError};
  };
  try {
    std::vector<std::string> words =
        valuesLast(app, std::vector<std::string>(argv + 1, argv + argc));
    std::reverse(words.begin(), words.end());  // CLI11 takes the words from the back
    app.parse(words);
    return {commandFrom(app, typed), 0};
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, 0};
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& error) {
    return usageError(error.what());
  } catch (const UsageError& error) {
    return usageError(error.message);
  }
}

}  // namespace schemes

// schemes-render: runs the program on the headless console with typed keys
// and writes the screen as a PNG picture.
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/headless/png_writer.h"
#include "schemes_version.h"

namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "usage: schemes-render Z P Y1 [options]\n"
    "       schemes-render --keys TEXT [options]\n"
    "\n"
    "Draws the winding scheme for Z slots, P pole pairs and coil pitch Y1 and writes\n"
    "the screen as a PNG picture: the finished diagram, or the screen as it stood\n"
    "when the program ended or first waited for a key it was not given.\n"
    "The three values are typed as at the keyboard, each followed by Enter, so the\n"
    "number entry accepts or refuses their characters as it would for a user.\n"
    "A value such as -24 or -.5 is a value, not an option.\n"
    "\n"
    "options:\n"
    "  -o, --output FILE       the picture to write (default scheme.png)\n"
    "  --keys TEXT             the exact keystrokes instead of Z P Y1: \\r Enter,\n"
    "                          \\b Backspace, \\t Tab, \\\\ a backslash; use --keys=TEXT\n"
    "                          when TEXT starts with '-'. Keys after the three\n"
    "                          entries are taken one per tracing step ('+', '-').\n"
    "  --on-error continue|end how each error dialog is answered (default continue);\n"
    "                          every dialog is also written to standard error\n"
    "  --max-errors N          answer End after N dialogs (default 1000)\n"
    "  --scale N               write the picture N times larger, 1 to 8 (default 1)\n"
    "  -h, --help              show this help\n"
    "  --version               show the version\n";

struct Options {
  std::string keys;
  std::string output = "scheme.png";
  schemes::HeadlessOptions headless;
  int scale = 1;
};

struct Version {};

struct UsageError {
  std::string message;
};

// "-24" and "-.5" are values; "-o" and "--keys" are options.
bool looksLikeOption(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  const char next = arg[1];
  return !(next == '.' || (next >= '0' && next <= '9'));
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
      case 'r': keys.push_back('\r'); break;
      case 'b': keys.push_back('\b'); break;
      case 't': keys.push_back('\t'); break;
      case '\\': keys.push_back('\\'); break;
      default:
        throw UsageError{std::string("--keys: unknown escape \\") + text[i] +
                         " (use \\r, \\b, \\t or \\\\)"};
    }
  }
  return keys;
}

int parseWholeNumber(std::string_view option, std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    throw UsageError{std::string(option) + ": expected a whole number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ", got '" + std::string(text) + "'"};
  }
  return value;
}

// Returns nullopt when help was asked for.
std::optional<Options> parseArguments(int argc, char** argv) {
  Options options;
  options.headless.errorLog = &std::cerr;
  std::vector<std::string> values;
  std::optional<std::string> keys;
  const std::vector<std::string_view> args(argv + 1, argv + argc);

  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!looksLikeOption(arg)) {
      values.emplace_back(arg);
      continue;
    }
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      inlineValue = arg.substr(equals + 1);
    }
    auto value = [&]() -> std::string_view {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw UsageError{std::string(name) + ": missing value"};
      return args[++i];
    };
    if (name == "-h" || name == "--help") return std::nullopt;
    if (name == "--version") throw Version{};
    if (name == "-o" || name == "--output") {
      options.output = std::string(value());
      if (options.output.empty()) throw UsageError{std::string(name) + ": empty file name"};
    } else if (name == "--keys") {
      keys = unescapeKeys(value());
    } else if (name == "--on-error") {
      const std::string_view answer = value();
      if (answer == "continue") {
        options.headless.onError = schemes::DialogAnswer::kContinue;
      } else if (answer == "end") {
        options.headless.onError = schemes::DialogAnswer::kEnd;
      } else {
        throw UsageError{"--on-error: expected 'continue' or 'end', got '" + std::string(answer) + "'"};
      }
    } else if (name == "--max-errors") {
      options.headless.maxErrors = parseWholeNumber(name, value(), 0, 1000000000);
    } else if (name == "--scale") {
      options.scale = parseWholeNumber(name, value(), 1, 8);
    } else {
      throw UsageError{"unknown option '" + std::string(arg) + "'"};
    }
  }

  if (keys) {
    if (!values.empty()) throw UsageError{"--keys replaces Z P Y1; unexpected '" + values[0] + "'"};
    options.keys = *keys;
  } else if (values.size() != 3) {
    throw UsageError{values.size() < 3 ? "missing argument: expected Z P Y1 or --keys TEXT"
                                       : "too many arguments: expected Z P Y1"};
  } else {
    options.keys = schemes::keysForParameters(values[0], values[1], values[2]);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options;
  try {
    options = parseArguments(argc, argv);
  } catch (const Version&) {
    std::cout << "schemes-render " << schemes::kVersion << '\n';
    return 0;
  } catch (const UsageError& error) {
    std::cerr << "schemes-render: " << error.message << "\n"
              << "Try 'schemes-render --help'.\n";
    return kUsageError;
  }
  if (!options) {
    std::cout << kUsage;
    return 0;
  }

  schemes::HeadlessRun run(options->keys, options->headless);
  run.run();

  const schemes::WriteResult written =
      schemes::writeScreenPng(options->output, run.console().screenImage(),
                              run.console().palette(), options->scale);
  if (!written.ok) {
    std::cerr << "schemes-render: cannot write " << written.error << "\n";
    return kUsageError;
  }
  return 0;
}

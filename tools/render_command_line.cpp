/*
 * Turns the program's arguments into a RenderCommand, or into an exit status when there is nothing
 * to render. The words are first put in an order CLI11 can read, CLI11 then stores them as plain
 * text in a TypedOptions, and commandFrom checks that text and converts it. Since CLI11 converts
 * no numbers here, range and choice errors keep this code's own wording and leave by the same
 * two-line message as CLI11's parse errors. The options must be registered before the words are
 * reordered, because the reordering asks the app which of them take a value.
 */
#include "tools/render_command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <limits>
#include <ostream>
#include <string_view>
#include <vector>

#include "console/headless/headless_run.h"
#include "console/typed_keys.h"
#include "schemes_version.h"
#include "tools/render_help.h"
#include "tools/render_values.h"

namespace schemes {

namespace {

// "-24" and "-.5" are values; "-o" and "--keys" are options.
bool looksLikeOption(std::string_view word) {
  // A lone "-" is too short to be an option and counts as a value.
  if (word.size() < 2 || word[0] != '-') return false;
  // One character decides, so "-5x" is a value as well; whether it makes a number is not judged
  // here.
  const char next = word[1];
  return !(next == '.' || (next >= '0' && next <= '9'));
}

// CLI11 reads "-24" as a value but "-.5" as an unknown option "-.". So the
// values are moved behind "--", where every word is a value, and each option
// is followed by its value as a word of its own.
std::vector<std::string> valuesLast(const CLI::App& app, const std::vector<std::string>& words) {
  // With "-.5 24 5 --scale 2" the split gives the option --scale with its value 2 and the values
  // -.5, 24 and 5, so the result is "--scale 2 -- -.5 24 5".
  const OptionSyntax syntax{
      looksLikeOption,
      [&app](const std::string& name) -> std::optional<bool> {
        const CLI::Option* option = app.get_option_no_throw(name);
        // An empty answer means that the app has no such option, which is different from false, an
        // option without a value.
        if (!option) return std::nullopt;
        // A flag such as --play-once expects no items and gives false; --scale expects one and
        // gives true, so the word after it belongs to it.
        return option->get_items_expected_min() != 0;
      },
      quoted,
  };
  const CommandWords split = splitCommandWords(words, syntax);
  std::vector<std::string> options;
  for (const OptionWord& option : split.options) {
    options.push_back(option.name);
    if (option.value) options.push_back(*option.value);
  }
  options.push_back("--");
  options.insert(options.end(), split.values.begin(), split.values.end());
  return options;
}

// The options as typed, turned into the command; throws UsageError.
struct TypedOptions {
  // Z, P and Y1 as typed, in any number; commandFrom checks the count.
  std::vector<std::string> values;
  std::string keys;
  // The defaults from here on pass through the same checks as typed words, so a changed default
  // must be one that commandFrom accepts.
  std::string output = "scheme.png";
  std::string onError = "continue";
  std::string maxErrors = "1000";
  std::string scale = "1";
  // The file names of --gif and --table and the count of --steps have no default: commandFrom
  // reads them only when the option was given.
  std::string gif;
  std::string table;
  std::string steps;
  std::string palette = "standard";
  std::string groups = "alternate";
  std::string speed = "1";
  std::string hold = "5";
  std::string typing = "0.15";
  bool playOnce = false;
};

// Must run after app.parse, which fills `typed` and the option counts. The first bad value found
// ends the conversion with a UsageError.
RenderCommand commandFrom(const CLI::App& app, const TypedOptions& typed) {
  // Asks the count rather than the text, because an option given with an empty value would
  // otherwise look like one left out.
  auto given = [&app](const char* name) { return app.get_option(name)->count() > 0; };
  RenderCommand command;
  // An empty --keys still counts as given: the run then gets no keys, and Z P Y1 are not asked
  // for.
  if (given("--keys")) {
    command.keys = unescapeKeys(typed.keys);
    if (!typed.values.empty()) {
      throw UsageError{"--keys replaces Z P Y1; unexpected " + quoted(typed.values[0])};
    }
  } else if (typed.values.size() != 3) {
    throw UsageError{typed.values.size() < 3 ? "missing argument: expected Z P Y1 or --keys TEXT"
                                             : "too many arguments: expected Z P Y1"};
  } else {
    // The count was checked above, so the three indexes exist.
    command.keys = valueKeys({typed.values[0], typed.values[1], typed.values[2]});
  }
  if (typed.output.empty()) throw UsageError{"--output: empty file name"};
  if (typed.onError == "continue") {
    command.headless.onError = DialogAnswer::kContinue;
  } else if (typed.onError == "end") {
    command.headless.onError = DialogAnswer::kEnd;
  } else {
    throw UsageError{"--on-error: expected 'continue' or 'end', got " + quoted(typed.onError)};
  }
  command.headless.maxErrors = wholeNumber("--max-errors", typed.maxErrors, 0, 1000000000);
  command.scale = wholeNumber("--scale", typed.scale, 1, 8);
  if (typed.palette != "light" && typed.palette != "standard") {
    throw UsageError{"--palette: expected light or standard, got " + quoted(typed.palette)};
  }
  command.lightPalette = typed.palette == "light";
  const std::optional<GroupConnection> groups = groupConnectionNamed(typed.groups);
  if (!groups) {
    throw UsageError{"--groups: expected alternate or aiding, got " + quoted(typed.groups)};
  }
  command.groups = *groups;
  if (given("--gif")) {
    if (typed.gif.empty()) throw UsageError{"--gif: empty file name"};
    command.gif = typed.gif;
  }
  if (given("--table")) {
    if (typed.table.empty()) throw UsageError{"--table: empty file name"};
    command.table = typed.table;
  }
  if (given("--steps")) {
    // There is no practical upper limit, because a number beyond the run's last step just never
    // matches a step.
    command.steps = wholeNumber("--steps", typed.steps, 0, std::numeric_limits<int>::max());
  }
  // The picture is the output of last resort: "--gif a.gif" alone writes no PNG, "--gif a.gif -o
  // b.png" writes both, and with none of the three options the default scheme.png is written.
  if (given("--output") || (!command.gif && !command.table)) command.png = typed.output;
  command.timing.speed = wholeNumber("--speed", typed.speed, 1, 64);
  // The limit is in seconds and the result in milliseconds: at most 3600000, which fits an int.
  command.timing.holdMilliseconds = milliseconds("--hold", typed.hold, 3600);
  command.timing.typingMilliseconds = milliseconds("--typing", typed.typing, 10);
  command.loop = !typed.playOnce;
  return command;
}

}  // namespace

CommandLineResult<RenderCommand> parseCommandLine(int argc, const char* const* argv,
                                                  std::ostream& out, std::ostream& err) {
  CLI::App app("", "schemes-render");
  useRenderHelp(app);
  // CLI11 keeps references to these members and writes to them during the parse, so `typed` must
  // outlive app.parse.
  TypedOptions typed;
  // The vector takes however many values come, so that a wrong count is reported by commandFrom,
  // which can name Z P Y1.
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
  option("--groups", typed.groups, "NAME",
         "alternate or aiding: how each phase's coil groups are joined (default alternate)");
  option("--steps", typed.steps, "N",
         "stop after the N-th tracing step, 0 before the first (default: all)");
  option("--table", typed.table, "FILE",
         "the winding table as CSV, - for standard output (default: none)");
  // Kept so that the options that shape only the GIF can require it; using one of them without
  // --gif is a parse error.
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
    return CommandLineResult<RenderCommand>{std::nullopt, kUsageError};
  };
  // CLI11 reports help and version by exceptions derived from ParseError, so their handlers must
  // stand before the one for ParseError; otherwise --help would end as a usage error.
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

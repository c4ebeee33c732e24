// What the command lines of schemes and schemes-render share: their result,
// the usage error, and the way their words split into options and values.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace schemes {

// The exit status of a command line that cannot be carried out.
inline constexpr int kUsageError = 2;

// A run to start, or an exit status when the command line has been answered
// already: help or version printed (status 0), or a usage error explained
// (status kUsageError).
template <typename Command>
struct CommandLineResult {
  std::optional<Command> command;
  int exitStatus = 0;
};

// What is wrong with a command line, in a sentence for standard error.
struct UsageError {
  std::string message;
};

struct OptionWord {
  std::string name;                  // as typed before any value: "--speed", "-o"
  std::optional<std::string> value;  // none for an option that takes none
};

struct CommandWords {
  std::vector<OptionWord> options;  // in the order given
  std::vector<std::string> values;
};

struct OptionSyntax {
  // Whether a word is an option; every other word is a value.
  std::function<bool(std::string_view word)> isOption;
  // Whether the option of that name takes a value; nullopt for a name that
  // is no option.
  std::function<std::optional<bool>(const std::string& name)> takesValue;
  // A word as a message shows it.
  std::function<std::string(const std::string& word)> quote;
};

// Splits the words after the program's name. After a lone "--" every word
// is a value. A long option ("--name") takes its value after '=' or as the
// next word, whatever that starts with; a short one ("-o") right after its
// letter or as the next word. Throws UsageError for an unknown option, a
// value given to an option that takes none, and a missing value.
CommandWords splitCommandWords(const std::vector<std::string>& words, const OptionSyntax& syntax);

// A number as a user may write it: `text` without the one '+' that may
// stand before its first digit or point ("+3" is 3, "+.5" is .5); any other
// text as it stands, for the caller to refuse what is not a number.
std::string_view withoutPlusSign(std::string_view text);

// A whole number from low to high, written as such and nothing else (a '+'
// before it allowed).
std::optional<int> wholeNumberIn(std::string_view text, int low, int high);

// 'word'
std::string quoted(const std::string& word);
// 'word', or words that say it is not printable: a word that is not
// printable ASCII could be a terminal's control sequence.
std::string quotedIfPrintable(const std::string& word);

}  // namespace schemes

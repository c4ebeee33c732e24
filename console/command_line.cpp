/*
 * Splits a command line into options and values and reads the numbers in it. The splitter knows no
 * option itself: it asks the caller's OptionSyntax what counts as an option and whether that takes
 * a value, and throws UsageError at the first word that does not fit. Number reading reports
 * failure as nullopt instead.
 */
#include "console/command_line.h"

#include <charconv>

#include "console/typed_keys.h"

namespace schemes {

CommandWords splitCommandWords(const std::vector<std::string>& words, const OptionSyntax& syntax) {
  CommandWords split;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--") {
      split.values.insert(split.values.end(), words.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                          words.end());
      break;
    }
    if (!syntax.isOption(word)) {
      split.values.push_back(word);
      continue;
    }
    const bool isLong = word.starts_with("--");
    // "--speed=3" splits at 7 into "--speed" and "3"; "-ofile" splits at 2 into "-o" and "file".
    // Without '=' the result is npos, so substr takes the whole word and the size tests below find
    // no attached value.
    const std::size_t valueAt = isLong ? word.find('=') : 2;
    const std::string name = word.substr(0, valueAt);
    const std::optional<bool> takesValue = syntax.takesValue(name);
    if (!takesValue) throw UsageError{"unknown option " + syntax.quote(word)};
    if (!*takesValue) {
      if (valueAt < word.size()) throw UsageError{name + ": takes no value"};
      split.options.push_back({name, std::nullopt});
    } else if (valueAt < word.size()) {
      // "--speed=" gets here with an empty value, which counts as given.
      split.options.push_back({name, word.substr(isLong ? valueAt + 1 : valueAt)});
    } else if (i + 1 < words.size()) {
      split.options.push_back({name, words[++i]});
    } else {
      throw UsageError{name + ": missing value"};
    }
  }
  return split;
}

std::string_view withoutPlusSign(std::string_view text) {
  // "+-3" keeps its plus, so the number parser refuses it rather than reading -3.
  const bool signedNumber =
      text.size() >= 2 && text[0] == '+' && ((text[1] >= '0' && text[1] <= '9') || text[1] == '.');
  return signedNumber ? text.substr(1) : text;
}

std::optional<int> wholeNumberIn(std::string_view text, int low, int high) {
  text = withoutPlusSign(text);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "12x"; a number too large for int arrives as an
  // error.
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::string quoted(const std::string& word) {
  return "'" + word + "'";
}

std::string quotedIfPrintable(const std::string& word) {
  return printableAscii(word) ? quoted(word) : "a word that is not printable ASCII";
}

}  // namespace schemes

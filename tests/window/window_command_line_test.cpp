// The command line of schemes: the values typed for the user, the speed keys,
// the palette, the connection of the coil groups, and the usage errors
// (status 2) for what cannot be typed.
#include "console/sdl/window_command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "console/typed_keys.h"

namespace schemes {
namespace {

// What one parse gave: the result, and the texts it wrote to the two streams, kept apart so that a
// test can tell which stream was used.
struct Parsed {
  CommandLineResult<WindowCommand> result;
  std::string out;
  std::string err;
};

// Takes the words without the program's name and puts that in front as argv[0]. The words are a
// copy, so the cases' own lists stay as they are.
Parsed parse(std::vector<std::string> words) {
  words.insert(words.begin(), "schemes");
  std::vector<const char*> argv;
  // The pointers are taken only after the insertion above, which may move the strings. They stay
  // good for the parse because words is not changed again.
  for (const std::string& word : words) argv.push_back(word.c_str());
  std::ostringstream out, err;
  Parsed parsed{
      parseWindowCommandLine(static_cast<int>(argv.size()), argv.data(), out, err), {}, {}};
  // The texts can be read only once the parse has written them, so both start empty in the braces
  // above and are filled here.
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

// The same lines open the help on standard output and close each usage error on standard error.
const std::string kUsageLines =
    "Usage: schemes [Z P Y1] [--speed N] [--palette light|standard]\n"
    "               [--groups alternate|aiding]\n"
    "  or:  schemes --help | --version\n";

struct RunCase {
  std::vector<std::string> words;
  std::string valueKeys;  // what the number entries are typed
  std::string speedKeys;
  bool light;
  // Cases that leave this out expect the alternate connection, which also checks that it is the
  // default when --groups is not given.
  GroupConnection groups = GroupConnection::kAlternate;
};

// Found by GoogleTest through the argument's namespace to name a failing case. The quotes make an
// empty word or one with blanks visible: {"--speed", ""} prints as '--speed' ''.
void PrintTo(const RunCase& c, std::ostream* os) {
  for (const std::string& word : c.words) *os << "'" << word << "' ";
}

class WindowCommandLineRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(WindowCommandLineRun, GivesTheKeysToTypeAndThePalette) {
  const RunCase& c = GetParam();
  const Parsed parsed = parse(c.words);
  // Must stop the test here, since the lines below read through the command.
  ASSERT_TRUE(parsed.result.command) << parsed.err;
  // Each value is followed by '\r', the Enter that ends its entry: 24, 2 and 5 become
  // "24\r2\r5\r", and no values give an empty text.
  EXPECT_EQ(valueKeys(parsed.result.command->values), c.valueKeys);
  // One key for each step of speed, '+' upwards and '-' downwards: 3 gives "+++", -2 gives "--",
  // and no --speed gives none.
  EXPECT_EQ(speedKeys(parsed.result.command->speed), c.speedKeys);
  EXPECT_EQ(parsed.result.command->lightPalette, c.light);
  EXPECT_EQ(parsed.result.command->groups, c.groups);
  // The joined text is empty only if both streams are, so a good command line prints nothing.
  EXPECT_EQ(parsed.out + parsed.err, "");
}

// A word with a single dash is a value, even between options: in "-x --speed -1 - -e" the -1
// belongs to --speed and the other three are the values. After "--" even "--x" is a value, and an
// empty word counts as one, typed as a bare Enter. Sixteen characters is the longest value taken;
// the error cases refuse seventeen.
INSTANTIATE_TEST_SUITE_P(
    Forms, WindowCommandLineRun,
    ::testing::Values(
        RunCase{{}, "", "", false}, RunCase{{"24", "2", "5"}, "24\r2\r5\r", "", false},
        RunCase{{"24", "2", "5", "--speed", "3", "--palette", "light"}, "24\r2\r5\r", "+++", true},
        RunCase{{"--speed=-2", "--palette=standard", "24", "2", "5"}, "24\r2\r5\r", "--", false},
        RunCase{{"--speed", "-6"}, "", "------", false},
        // A sign or a leading zero writes the same speed, as in a link.
        RunCase{{"--speed", "+3"}, "", "+++", false},
        RunCase{{"24", "2", "5", "--speed=+6"}, "24\r2\r5\r", "++++++", false},
        RunCase{{"--speed", "-02"}, "", "--", false},
        RunCase{{"24", "2", "5", "--groups", "aiding"},
                "24\r2\r5\r",
                "",
                false,
                GroupConnection::kAiding},
        RunCase{{"--groups=aiding", "--groups=alternate"}, "", "", false},
        RunCase{{"--speed", "6", "--palette", "light"}, "", "++++++", true},
        // The last of a repeated option counts.
        RunCase{{"--speed", "1", "--speed", "-1", "--palette=light", "--palette=standard"},
                "",
                "-",
                false},
        // Values are typed as they stand; the entry refuses what it refuses.
        RunCase{{"-24", "-.5", "-"}, "-24\r-.5\r-\r", "", false},
        RunCase{{"--palette", "light", "-x", "--speed", "-1", "-", "-e"}, "-x\r-\r-e\r", "-", true},
        RunCase{{"--", "--x", "2 4", ""}, "--x\r2 4\r\r", "", false},
        RunCase{{"1234567890123456", "~!@#$%^&*()_+{}|", "abc"},
                "1234567890123456\r~!@#$%^&*()_+{}|\rabc\r",
                "",
                false}));

struct ErrorCase {
  std::vector<std::string> words;
  std::string says;  // part of the message
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  for (const std::string& word : c.words) *os << "'" << word << "' ";
}

class WindowCommandLineError : public ::testing::TestWithParam<ErrorCase> {};

// An error yields no command, status 2 and nothing on standard output. The message comes first and
// the usage lines last, the "\n" before them making sure that they start on a line of their own.
TEST_P(WindowCommandLineError, ExplainsAndEndsWithStatusTwo) {
  const ErrorCase& c = GetParam();
  const Parsed parsed = parse(c.words);
  EXPECT_FALSE(parsed.result.command);
  EXPECT_EQ(parsed.result.exitStatus, 2);
  EXPECT_EQ(parsed.out, "");
  EXPECT_TRUE(parsed.err.starts_with("schemes: ")) << parsed.err;
  EXPECT_NE(parsed.err.find(c.says), std::string::npos) << parsed.err;
  EXPECT_TRUE(parsed.err.ends_with("\n" + kUsageLines)) << parsed.err;
  // A character that is not printable is never written back to the terminal.
  for (const char ch : parsed.err) EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch <= 0x7E)) << int{ch};
}

// The count of values is checked as well as their content: -h is no option but a single value,
// hence "got 1". A refused value is named by its position, Z, P or Y1. A speed outside -6 to 6 is
// quoted as it was written, so +7 is reported as '+7', while a word with unprintable characters is
// described instead of quoted. Names are matched with their case, so "Aiding" is refused.
INSTANTIATE_TEST_SUITE_P(
    Errors, WindowCommandLineError,
    ::testing::Values(
        ErrorCase{{"24", "2"}, "three values Z P Y1 or none, got 2"},
        ErrorCase{{"24", "2", "5", "7"}, "three values Z P Y1 or none, got 4"},
        ErrorCase{{"-h"}, "three values Z P Y1 or none, got 1"},
        ErrorCase{{"12345678901234567", "2", "5"}, "Z: '12345678901234567' is longer than 16"},
        ErrorCase{{"24", "2\x01", "5"}, "P: holds a character that is not printable ASCII"},
        ErrorCase{{"24", "2", "5\x1b[2J"}, "Y1: holds a character that is not printable ASCII"},
        ErrorCase{{"24", "\xc3\xa9", "5"}, "P: holds a character that is not printable ASCII"},
        ErrorCase{{"24", "2", "5\r"}, "Y1: holds a character that is not printable ASCII"},
        ErrorCase{{"--speed", "7"}, "--speed: expected a whole number from -6 to 6, got '7'"},
        ErrorCase{{"--speed=-7"}, "got '-7'"}, ErrorCase{{"--speed", "fast"}, "got 'fast'"},
        ErrorCase{{"--speed", "2.5"}, "got '2.5'"}, ErrorCase{{"--speed", ""}, "got ''"},
        ErrorCase{{"--speed", "+"}, "got '+'"}, ErrorCase{{"--speed", "++3"}, "got '++3'"},
        ErrorCase{{"--speed", "+-3"}, "got '+-3'"}, ErrorCase{{"--speed", "-+3"}, "got '-+3'"},
        ErrorCase{{"--speed", "+7"}, "got '+7'"}, ErrorCase{{"--speed", " 3"}, "got ' 3'"},
        ErrorCase{{"24", "2", "5", "--speed"}, "--speed: missing value"},
        ErrorCase{{"--palette", "dark"}, "--palette: expected light or standard, got 'dark'"},
        ErrorCase{{"--groups", "Aiding"}, "--groups: expected alternate or aiding, got 'Aiding'"},
        ErrorCase{{"24", "2", "5", "--groups"}, "--groups: missing value"},
        ErrorCase{{"--verbose"}, "unknown option '--verbose'"},
        ErrorCase{{"--help=yes"}, "--help: takes no value"},
        ErrorCase{{"--\x1b[2J"}, "unknown option a word that is not printable ASCII"},
        ErrorCase{{"--palette=\x9b"}, "got a word that is not printable ASCII"},
        ErrorCase{{"--speed3"}, "unknown option '--speed3'"}));

// Help and version give no command either, as an error does; the exit status 0 is what tells them
// apart from one, so a caller has to look at it when the command is empty.
TEST(WindowCommandLine, HelpAndVersionAnswerOnStandardOutput) {
  const Parsed help = parse({"--help"});
  EXPECT_FALSE(help.result.command);
  EXPECT_EQ(help.result.exitStatus, 0);
  EXPECT_TRUE(help.out.starts_with(kUsageLines)) << help.out;
  // "--palette NAME" and "--groups NAME" do not occur in the usage lines, which spell out the
  // choices, so finding them shows that the help goes on to describe the options.
  for (const char* option :
       {"--speed N", "--palette NAME", "--groups NAME", "--help", "--version"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.err, "");

  const Parsed version = parse({"--version"});
  EXPECT_FALSE(version.result.command);
  EXPECT_EQ(version.result.exitStatus, 0);
  // Only the program's name is compared here, so this test does not depend on the version number.
  EXPECT_TRUE(version.out.starts_with("schemes ")) << version.out;
  EXPECT_EQ(version.err, "");
}

}  // namespace
}  // namespace schemes

/*
 * Gives the command line its help text: a fixed usage part, the option list that CLI11 lays out,
 * and a fixed closing part. useRenderHelp installs a formatter that swaps CLI11's own usage for
 * the fixed one and blanks the parts it already covers. The option lines come from the
 * descriptions given at registration, so a changed default or range has to be carried into these
 * texts by hand.
 */
#include "tools/render_help.h"

#include <memory>
#include <string>

namespace schemes {

namespace {

// The line breaks are part of the text, so a reworded line must be wrapped by hand.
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

// Backslashes are doubled for C++: the help shows \r for Enter and two backslashes for one. The 66
// steps are three phases of 24 - 2 = 22 each.
constexpr const char* kFooter =
    "--keys: \\r is Enter, \\b Backspace, \\t Tab, \\\\ a backslash; use --keys=TEXT when\n"
    "TEXT starts with '-'. Keys after the three entries are taken one per tracing\n"
    "step ('+', '-'). Every error dialog is also written to standard error.\n"
    "The GIF shows each screen for as long as it stood in the run's own time (the\n"
    "step delays, halved by '+' and doubled by '-'); --speed, --hold, --typing and\n"
    "--play-once need --gif.\n"
    "--groups alternate, the program's own drawing, traces every second pole pair's\n"
    "coil group the other way, so that for an even P the groups' EMFs cancel;\n"
    "aiding traces every group the same way, joined from the end of one to the\n"
    "start of the next, so that their EMFs add, as in a machine.\n"
    "--steps counts the tracing steps of all three phases, Z - 2 each for a whole Z\n"
    "(66 for 24 2 5): the picture and the GIF end with the N-th step drawn, a\n"
    "half-traced diagram for a worksheet; an N beyond the run changes nothing.\n"
    "--table writes one line per coil side, phase U, V or W, in tracing order:\n"
    "its number in the phase, its slot as the diagram numbers it, and up or down;\n"
    "a comment line before the header gives each phase's winding factor of the\n"
    "fundamental, from the slots and directions drawn (0 for 24 2 5, whose second\n"
    "pole pair's group cancels the first; 0.837 with --groups aiding).";

// Our usage text, then the options without their positional arguments.
class HelpFormatter : public CLI::Formatter {
 public:
  // Both arguments are ignored, so the program's name in the usage is the one written in kUsage.
  std::string make_usage(const CLI::App*, std::string) const override { return kUsage; }
  std::string make_description(const CLI::App*) const override { return {}; }
  std::string make_positionals(const CLI::App*) const override { return {}; }
  // Leaves only the type name, as in "--scale N". CLI11's own version would also list what an
  // option needs, which the footer says once for all four GIF options.
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_type_name().empty() ? "" : " " + option->get_type_name();
  }
};

}  // namespace

void useRenderHelp(CLI::App& app) {
  // Shared ownership lets the app keep the formatter after this function returns.
  auto formatter = std::make_shared<HelpFormatter>();
  formatter->column_width(22);
  app.formatter(formatter);
  app.footer(kFooter);
}

}  // namespace schemes

// Shows the error dialog for a given report, without a program behind it,
// so that a test can compare the program's dialog with it pixel for pixel.
//
//   error_dialog_sample NUMBER STEP MESSAGE
//
// Exits with 0 after Yes and 1 after No.
#include <string>

#include "console/sdl/error_dialog.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const schemes::ErrorReport report{std::stoi(argv[1]), std::stoi(argv[2]), argv[3]};
  return schemes::showErrorDialog(nullptr, report) == schemes::DialogAnswer::kContinue ? 0 : 1;
}

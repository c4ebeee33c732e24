// The words of an error report: the dialog's caption and text.
#include "console/error_report.h"

#include <gtest/gtest.h>

#include "console/console.h"

namespace schemes {
namespace {

// Pins the exact strings that dialogText() builds from a report's error code, step number and
// message, with the message passed in by the caller.
TEST(ErrorDialogText, CaptionHasTheNumberAndTheTextThreeLines) {
  const ErrorDialogText dialog =
      ErrorReport{kIllegalFunctionCall, 426, std::string(errorMessage(kIllegalFunctionCall))}
          .dialogText();
  EXPECT_EQ(dialog.caption, "Unhandled Error #5");
  EXPECT_EQ(dialog.text, "Line:426\nIllegal function call\nContinue?");
}

// Step 0 is printed like any other number; the line is not dropped.
TEST(ErrorDialogText, StepZeroIsADelay) {
  const ErrorDialogText dialog =
      ErrorReport{kSubscriptOutOfRange, 0, "Subscript out of range"}.dialogText();
  EXPECT_EQ(dialog.caption, "Unhandled Error #9");
  EXPECT_EQ(dialog.text, "Line:0\nSubscript out of range\nContinue?");
}

}  // namespace
}  // namespace schemes

// The error dialog's caption and text.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/sdl/error_dialog.h"

namespace schemes {
namespace {

// The report's number goes into the caption and its step after "Line:", so error 5 at step 426
// gives "#5" and "Line:426".
TEST(ErrorDialogText, CaptionHasTheNumberAndTheTextThreeLines) {
  const ErrorDialogText dialog =
      errorDialogText({kIllegalFunctionCall, 426, std::string(errorMessage(kIllegalFunctionCall))});
  EXPECT_EQ(dialog.caption, "Unhandled Error #5");
  EXPECT_EQ(dialog.text, "Line:426\nIllegal function call\nContinue?");
}

// Step 0 is printed like other steps: the "Line:0" line stays in the text.
TEST(ErrorDialogText, StepZeroIsADelay) {
  const ErrorDialogText dialog = errorDialogText({kSubscriptOutOfRange, 0, "Subscript out of range"});
  EXPECT_EQ(dialog.caption, "Unhandled Error #9");
  EXPECT_EQ(dialog.text, "Line:0\nSubscript out of range\nContinue?");
}

}  // namespace
}  // namespace schemes

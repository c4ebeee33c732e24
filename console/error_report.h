// A run-time error as the end of its step reports it, and the words every
// front-end shows it in.
#pragma once

#include <string>

namespace schemes {

struct ErrorDialogText {
  std::string caption;  // "Unhandled Error #N"
  std::string text;     // "Line:S", the message and "Continue?" on three lines
};

struct ErrorReport {
  int number = 0;
  int step = 0;
  std::string message;

  // The question a window or a page asks, to be answered Yes or No.
  ErrorDialogText dialogText() const;
  // The report on one line, for a log: "Unhandled Error #N, Line:S, MESSAGE".
  std::string logLine() const;
};

}  // namespace schemes

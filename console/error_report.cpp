/*
 * Builds the dialog's and the log's wording from the same two fragments, so both name an error
 * alike; they differ in separators and in the dialog's closing question.
 */
#include "console/error_report.h"

namespace schemes {

namespace {

std::string caption(const ErrorReport& report) {
  return "Unhandled Error #" + std::to_string(report.number);
}

std::string line(const ErrorReport& report) {
  return "Line:" + std::to_string(report.step);
}

}  // namespace

ErrorDialogText ErrorReport::dialogText() const {
  return {caption(*this), line(*this) + "\n" + message + "\nContinue?"};
}

std::string ErrorReport::logLine() const {
  return caption(*this) + ", " + line(*this) + ", " + message;
}

}  // namespace schemes

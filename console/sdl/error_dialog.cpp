/*
 * Builds a Yes/No box from the report's dialog text, hands it to SDL and turns the pressed button
 * into an answer; only Yes lets the program go on.
 */
#include "console/sdl/error_dialog.h"

#include <iostream>

namespace schemes {

namespace {

constexpr int kYesButton = 1;
constexpr int kNoButton = 0;

}  // namespace

DialogAnswer showErrorDialog(SDL_Window* parent, const ErrorReport& report) {
  // Kept in a local because the box data below holds bare pointers into its strings, which must
  // live until SDL returns.
  const ErrorDialogText dialog = report.dialogText();
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYesButton, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNoButton, "No"},
  };
  const SDL_MessageBoxData data{
      SDL_MESSAGEBOX_ERROR | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
      parent,
      dialog.caption.c_str(),
      dialog.text.c_str(),
      SDL_arraysize(buttons),
      buttons,
      nullptr,
  };
  int pressed = kNoButton;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    std::cerr << "schemes: cannot show the error dialog: " << SDL_GetError() << '\n';
    return DialogAnswer::kEnd;
  }
  // A box closed without a button answers No as well.
  return pressed == kYesButton ? DialogAnswer::kContinue : DialogAnswer::kEnd;
}

}  // namespace schemes

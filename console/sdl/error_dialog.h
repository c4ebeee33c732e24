// The run-time error dialog: a modal Yes/No message box above the window.
#pragma once

#include <SDL.h>

#include "console/console_host.h"

namespace schemes {

// Shows the box and waits for the answer: Yes (Return) goes on, No (Escape)
// ends. Called on the program thread, so the window stays live meanwhile.
// A box that cannot be shown counts as No, after the reason is written to
// standard error.
DialogAnswer showErrorDialog(SDL_Window* parent, const ErrorReport& report);

}  // namespace schemes

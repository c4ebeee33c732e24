#include "console/web/web_host.h"

#include <emscripten.h>

#include "console/console.h"

namespace schemes {

namespace {

// About one frame of the display: the longest the program keeps the
// browser waiting while it computes or draws without a pause.
constexpr double kLongestRunMilliseconds = 16.0;

// The page's side of the console (window.schemesPage, page/main.js).
EM_ASYNC_JS(void, pageYield, (), { await window.schemesPage.yieldToBrowser(); });
EM_ASYNC_JS(void, pageNextInput, (), { await window.schemesPage.nextInput(); });
EM_ASYNC_JS(int, pageAskToContinue, (const char* caption, const char* text), {
  return await window.schemesPage.askToContinue(UTF8ToString(caption), UTF8ToString(text));
});
EM_JS(void, pageScreenChanged, (), { window.schemesPage.screenChanged(); });
EM_JS(void, pageEndPromptShown, (), { window.schemesPage.endPromptShown(); });
EM_JS(void, pageTitleChanged, (const char* title),
      { window.schemesPage.titleChanged(UTF8ToString(title)); });

}  // namespace

WebHost::WebHost(std::string_view typedFromStart, std::string_view typedWhenTracing)
    : typedKeys_(typedFromStart, typedWhenTracing),
      start_(emscripten_get_now()),
      lastYield_(start_) {}

std::int64_t WebHost::nowMilliseconds() {
  return static_cast<std::int64_t>(emscripten_get_now() - start_);
}

void WebHost::sleepMilliseconds(int milliseconds) {
  if (milliseconds <= 0) {
    yieldIfDue();
    return;
  }
  emscripten_sleep(static_cast<unsigned>(milliseconds));
  lastYield_ = emscripten_get_now();
}

void WebHost::yieldIfDue() {
  if (emscripten_get_now() - lastYield_ < kLongestRunMilliseconds) return;
  pageYield();
  lastYield_ = emscripten_get_now();
}

void WebHost::stepEnded() {
  stepSinceKeyWanted_ = true;
  yieldIfDue();
}

void WebHost::keyWanted(Console& console) {
  stepSinceKeyWanted_ = false;
  // One thread: the page feeds the buffer as soon as it is told.
  if (typedKeys_.programWantsKey(console.numberEntryActive())) {
    typedKeys_.feed(console.keyBuffer());
  }
}

// The program waits for a key in the number entry, after the drawing, where
// each look for a key ends a step, and at the end prompt, where none does.
void WebHost::waitingForKey(Console& console) {
  if (!stepSinceKeyWanted_ && !console.numberEntryActive() && !endPromptTold_) {
    endPromptTold_ = true;
    pageEndPromptShown();
  }
  pageNextInput();
  lastYield_ = emscripten_get_now();
}

DialogAnswer WebHost::askToContinue(const ErrorReport& report) {
  const ErrorDialogText dialog = report.dialogText();
  const int yes = pageAskToContinue(dialog.caption.c_str(), dialog.text.c_str());
  lastYield_ = emscripten_get_now();
  return yes != 0 ? DialogAnswer::kContinue : DialogAnswer::kEnd;
}

void WebHost::screenChanged() {
  pageScreenChanged();
}

void WebHost::windowTitleChanged(const std::string& title) {
  pageTitleChanged(title.c_str());
}

}  // namespace schemes

// What the program calls (through window.schemesPage, from web_host.cpp and
// web_page.cpp), and the start of the first run once the program is loaded.
// Read last: every part is in place by now. window.schemesPage also carries
// the page's own figures (pageParts.metrics).
window.schemesPage = Object.assign(pageParts.metrics, {
  screenChanged: pageParts.screen.changed,
  nextInput: pageParts.keys.nextInput,
  askToContinue: pageParts.dialog.askToContinue,
  titleChanged: pageParts.run.titleChanged,
  yieldToBrowser: pageParts.run.yieldToBrowser,
  numberEntered: pageParts.tracing.numberEntered,
  stepBegins: pageParts.tracing.stepBegins,
  stepDrawn: pageParts.tracing.stepDrawn,
});

pageParts.words.start();
pageParts.links.start();
pageParts.palette.start();
// The page is written: it may be painted now.
delete document.documentElement.dataset.words;
// The first run starts in a task of its own, so that loading the program
// and its first stretch of drawing do not keep the browser busy together.
Module.onRuntimeInitialized = () => setTimeout(pageParts.run.start, 0);

// What the page measures of itself, read by the measuring script through
// window.schemesPage: when the page, shown, first had a screen that is not
// blank on its canvas (the first screen's picture or the program's own
// frame), in milliseconds since navigation.
export const metrics = { firstFrameAt: null };

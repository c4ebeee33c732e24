// What the page measures of itself, read by the measuring script through
// window.schemesPage: when the canvas first showed a screen that is not
// blank, in milliseconds since navigation.
export const metrics = { firstFrameAt: null };

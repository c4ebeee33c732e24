// What the page measures of itself, read by the measuring script through
// window.schemesPage.
export const metrics = { firstFrameAt: null };

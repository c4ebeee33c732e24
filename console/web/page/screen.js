// The canvas that shows the program's screen, or the screen of a position
// of the timeline, in the palette chosen (the program decides which:
// schemes_web_frame). The styles scale it to the largest size that fits the
// stage with the screen's proportions.
(function (parts) {
  const kWidth = 640;
  const kHeight = 350;

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(kWidth, kHeight);

  let frameRequested = false;

  // Drawn in the browser's next frame, and only when what is shown changed
  // since the last one.
  function screenChanged() {
    if (frameRequested) return;
    frameRequested = true;
    requestAnimationFrame(drawFrame);
  }

  function drawFrame() {
    frameRequested = false;
    const pixels = Module._schemes_web_frame();
    if (!pixels) return;
    image.data.set(HEAPU8.subarray(pixels, pixels + kWidth * kHeight * 4));
    context.putImageData(image, 0, 0);
    if (parts.metrics.firstFrameAt === null) parts.metrics.firstFrameAt = performance.now();
  }

  stage.addEventListener('pointerdown', () => canvas.focus());

  // Gives the keyboard back to the program after a control was used.
  function focus() {
    canvas.focus();
  }

  // The screen's accessible name: what it shows, in the page's language.
  function name(key, params) {
    parts.words.put(canvas, key, params, 'aria-label');
  }

  parts.screen = { canvas, changed: screenChanged, focus, name };
})(pageParts);

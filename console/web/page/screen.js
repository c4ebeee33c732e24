// The canvas that shows the program's screen, or the screen of a position
// of the timeline, in the palette chosen (the program decides which). The
// styles scale it to the largest size that fits the stage with the
// screen's proportions.
import { metrics } from './metrics.js';
import { frame } from './program.js';
import { put } from './words.js';

const kWidth = 640;
const kHeight = 350;

export const canvas = document.getElementById('screen');
const stage = document.getElementById('stage');
const context = canvas.getContext('2d', { alpha: false });
const image = context.createImageData(kWidth, kHeight);

let frameRequested = false;

// Drawn in the browser's next frame, and only when what is shown changed
// since the last one.
export function screenChanged() {
  if (frameRequested) return;
  frameRequested = true;
  requestAnimationFrame(drawFrame);
}

function drawFrame() {
  frameRequested = false;
  const pixels = frame(kWidth, kHeight);
  if (!pixels) return;
  image.data.set(pixels);
  context.putImageData(image, 0, 0);
  if (metrics.firstFrameAt === null && !oneColour(pixels)) metrics.firstFrameAt = performance.now();
}

// Shows the program's first screen, a decoded picture (first_screen.js),
// before the program has drawn anything. Called in the task that makes the
// page visible.
export function showFirstScreen(picture) {
  context.drawImage(picture, 0, 0);
  metrics.firstFrameAt = performance.now();
}

// Whether every pixel has the first one's colour (a blank screen).
function oneColour(pixels) {
  const words = new Uint32Array(pixels.buffer, pixels.byteOffset, pixels.length / 4);
  for (let i = 1; i < words.length; i += 1) {
    if (words[i] !== words[0]) return false;
  }
  return true;
}

stage.addEventListener('pointerdown', () => canvas.focus());

// Gives the keyboard back to the program after a control was used.
export function focusScreen() {
  canvas.focus();
}

// The screen's accessible name: what it shows, in the page's language.
export function nameScreen(key, params) {
  put(canvas, key, params, 'aria-label');
}

// Save picture: the screen as shown (the colours chosen, the timeline's
// position) as a PNG, at 1x, 2x or 4x. Larger, each pixel of the screen
// becomes a square of 2 x 2 or 4 x 4 pixels of one colour, as
// schemes-render --scale writes it, so that the picture stays sharp on a
// slide instead of being smoothed by whatever enlarges it.
import { canvas, focusScreen } from './screen.js';

const scaleSelect = document.getElementById('picture-scale');

function scaledCanvas(scale) {
  if (scale === 1) return canvas;
  const width = canvas.width;
  const height = canvas.height;
  const source = new Uint32Array(
    canvas.getContext('2d').getImageData(0, 0, width, height).data.buffer);
  const picture = document.createElement('canvas');
  drawScaled(picture, source, width, height, scale);
  return picture;
}

// Draws `source` (RGBA pixels as 32-bit words, width x height) into
// `picture`, each pixel a square of scale x scale pixels (print.js too).
export function drawScaled(picture, source, width, height, scale) {
  picture.width = width * scale;
  picture.height = height * scale;
  const context = picture.getContext('2d', { alpha: false });
  const image = context.createImageData(picture.width, picture.height);
  const pixels = new Uint32Array(image.data.buffer);
  for (let y = 0; y < height; y += 1) {
    const row = pixels.subarray(y * scale * picture.width, (y * scale + 1) * picture.width);
    for (let x = 0; x < width; x += 1) {
      row.fill(source[y * width + x], x * scale, (x + 1) * scale);
    }
    for (let copy = 1; copy < scale; copy += 1) pixels.set(row, (y * scale + copy) * picture.width);
  }
  context.putImageData(image, 0, 0);
}

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

document.getElementById('save-picture').addEventListener('click', () => {
  const scale = Number(scaleSelect.value);
  const name = scale === 1 ? 'scheme.png' : `scheme-${scale}x.png`;
  scaledCanvas(scale).toBlob((blob) => download(blob, name), 'image/png');
  focusScreen();
});

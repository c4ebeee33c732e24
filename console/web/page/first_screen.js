// The program's first screen (its title, the speed keys and the prompt for
// Z), which the page shows as soon as it is written, while the program is
// still being loaded. The build ran the program to its first wait for a key
// and wrote what it drew, in both palettes (first_screen_generator); the
// program's own first frame then draws the same pixels again.
import { kFirstScreen } from 'schemes-generated/first_screen.js';

// Draws the screen in the standard colours or the light palette on the
// canvas's context: the first colour over the whole screen, then each run
// of another colour as rectangles one pixel high (whole pixels, opaque
// colours: exactly those pixels). A run is a byte naming its colour and its
// length as an unsigned LEB128 number, row after row.
export function drawFirstScreen(context, light) {
  const { width, height } = kFirstScreen;
  const colours = light ? kFirstScreen.light : kFirstScreen.standard;
  const bytes = atob(kFirstScreen.runs);
  context.fillStyle = colours[0];
  context.fillRect(0, 0, width, height);
  let at = 0;
  let i = 0;
  while (i < bytes.length) {
    const colour = bytes.charCodeAt(i++);
    let length = 0;
    let shift = 0;
    let byte;
    do {
      byte = bytes.charCodeAt(i++);
      length |= (byte & 0x7f) << shift;
      shift += 7;
    } while (byte & 0x80);
    if (colour !== 0) {
      context.fillStyle = colours[colour];
      for (let x = at % width, y = (at - x) / width, left = length; left > 0; x = 0, y += 1) {
        const stretch = Math.min(left, width - x);
        context.fillRect(x, y, stretch, 1);
        left -= stretch;
      }
    }
    at += length;
  }
}

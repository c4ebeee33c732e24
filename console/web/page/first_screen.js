// The program's first screen (its title, the speed keys and the prompt for
// Z), which the page shows as soon as it is written, while the program is
// still being loaded. The build ran the program to its first wait for a key
// and wrote what it drew, in both palettes (first_screen_generator); the
// program's own first frame then draws the same pixels again.
import { kFirstScreen } from 'schemes-generated/first_screen.js';

// The colours are the canvas's R, G, B, A bytes read as one little-endian
// number, as the program writes them; swapped where the machine is
// big-endian.
const kLittleEndian = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
const swapped = (colour) =>
  (((colour & 0xff) << 24) | ((colour & 0xff00) << 8) | ((colour >>> 8) & 0xff00) | (colour >>> 24)) >>> 0;

// Writes the screen in the standard colours or the light palette into
// `pixels` (width x height, as the canvas takes them: one number a pixel).
// The runs are a byte naming the colour and the run's length as an
// unsigned LEB128 number, row after row.
export function drawFirstScreen(pixels, light) {
  const colours = (light ? kFirstScreen.light : kFirstScreen.standard)
    .map((colour) => (kLittleEndian ? colour : swapped(colour)));
  const bytes = atob(kFirstScreen.runs);
  let at = 0;
  let i = 0;
  while (i < bytes.length) {
    const colour = colours[bytes.charCodeAt(i++)];
    let length = 0;
    let shift = 0;
    let byte;
    do {
      byte = bytes.charCodeAt(i++);
      length |= (byte & 0x7f) << shift;
      shift += 7;
    } while (byte & 0x80);
    pixels.fill(colour, at, at + length);
    at += length;
  }
}

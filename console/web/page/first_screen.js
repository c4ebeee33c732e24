// The program's first screen (its title, the speed keys and the prompt for
// Z), which the page shows as soon as it is written, while the program is
// still being loaded. The build ran the program to its first wait for a key
// and wrote what it drew as a picture in each palette
// (first_screen_generator); the program's own first frame then draws the
// same pixels again.
import { kFirstScreen } from 'schemes-generated/first_screen.js';

const pictures = new Map();  // palette -> the promise of its decoded picture

// The picture in the light palette or the standard colours, decoded (by
// the browser, off the page's thread) once it is first asked for; null
// where the browser could not decode it (the program draws the screen).
export function firstScreen(light) {
  const palette = light ? 'light' : 'standard';
  if (!pictures.has(palette)) {
    const picture = new Image();
    picture.src = `data:image/png;base64,${kFirstScreen[palette]}`;
    pictures.set(palette, picture.decode().then(() => picture, () => null));
  }
  return pictures.get(palette);
}

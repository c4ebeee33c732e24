// The program's first screen (its title, the speed keys and the prompt for
// Z), which the page shows as soon as it is written, while the program is
// still being loaded. The build ran the program to its first wait for a key
// and saved what it drew as a picture in each palette
// (first_screen_generator), which the bundle holds as data: addresses; the
// program's own first frame then draws the same pixels again.
import lightAddress from 'schemes-generated/first_screen_light.png';
import standardAddress from 'schemes-generated/first_screen_standard.png';

const kAddresses = { light: lightAddress, standard: standardAddress };

const pictures = new Map();  // palette -> the promise of its decoded picture

// The picture in the light palette or the standard colours, decoded (by
// the browser, off the page's thread) once it is first asked for; null
// where the browser could not decode it (the program draws the screen).
export function firstScreen(light) {
  const palette = light ? 'light' : 'standard';
  if (!pictures.has(palette)) {
    const picture = new Image();
    picture.src = kAddresses[palette];
    pictures.set(palette, picture.decode().then(() => picture, () => null));
  }
  return pictures.get(palette);
}

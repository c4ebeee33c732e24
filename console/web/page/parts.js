// The page around the program is put together from small files, one concern
// each, in the order CMakeLists.txt lists them. They share `pageParts`: each
// file adds what it offers the others, and a part calls another only when
// the page runs, never while the files are read (but to ask to be told what
// another part tells: listen, onChange, onPauseChanged), so the order
// matters only for the word tables (before words.js), for a part that asks
// to be told (after the part it asks) and for the last file, which hands
// the program its calls and starts the page. (The build's JavaScript optimiser reads no syntax newer
// than ES2019: no ?. or ??.)
const pageParts = {
  // What the page measures of itself (read by the measuring script).
  metrics: { firstFrameAt: null },
  // The page's words, one table per language (words/*.js).
  messages: {},
};

// The one schemes.html as it is written: the page's shell (shell.html)
// with its style sheets where it says {{{ STYLES }}} and its script
// elements, one a line, where it says {{{ SCRIPT }}}. The build writes the
// page from here (assemble_page.mjs), and the page writes its own file
// again from the same parts as they stand in it (course_package.js), so
// that both give the same bytes.

export const kStylesMark = '{{{ STYLES }}}';
export const kScriptsMark = '{{{ SCRIPT }}}';

// A script element: its type and id (either may be missing) and its text,
// which the browser keeps as it stands.
export const scriptElement = ({ type, id, text }) =>
  `<script${type ? ` type="${type}"` : ''}${id ? ` id="${id}"` : ''}>${text}</script>`;

// The page from its shell, its styles' text and its script elements in
// order ({ type, id, text }). Throws where the shell lacks a mark or holds
// a script element, or a text would end its element early.
export function pageFile(shell, styles, scripts) {
  for (const mark of [kStylesMark, kScriptsMark]) {
    if (shell.split(mark).length !== 2) throw new Error(`the shell must hold ${mark} once`);
  }
  // The page keeps its shell as a script element's text (assemble_page.mjs).
  if (/<\/?script/i.test(shell)) throw new Error('the shell holds a script element');
  if (/<\/style/i.test(styles)) throw new Error('a style sheet holds "</style", which would end its element');
  for (const { id, text } of scripts) {
    if (/<\/script/i.test(text)) {
      throw new Error(`the script ${id ?? 'of the page'} holds "</script", which would end its element`);
    }
  }
  return shell.replace(kStylesMark, () => styles)
    .replace(kScriptsMark, () => scripts.map(scriptElement).join('\n'));
}

// What schemes.html is made of, part by part: its bytes in the file and
// gzip-compressed on their own (as a web server would send them, give or
// take the parts' shared words), and, for the largest, what their content
// comes to with the strongest compression a browser reads (brotli at
// quality 11, all of one part in one stream): the floor under the file's
// compressed size as long as it carries them. Then the whole file's.
//   node measure_size.mjs PAGE
import { readFileSync } from 'node:fs';
import { brotliCompressSync, constants, gunzipSync, gzipSync } from 'node:zlib';

const html = readFileSync(process.argv[2], 'utf8');
const elements = [...html.matchAll(/<script([^>]*)>([\s\S]*?)<\/script>/g)].map(([, attributes, text]) => ({
  id: /id="([^"]+)"/.exec(attributes)?.[1] ?? '',
  type: /type="([^"]+)"/.exec(attributes)?.[1] ?? '',
  text,
}));
const bytes = (text) => Buffer.byteLength(text, 'utf8');
const gzipped = (text) => gzipSync(Buffer.from(text, 'utf8'), { level: 9 }).length;
const brotli = (buffer) => brotliCompressSync(buffer, {
  params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 24 },
}).length;
// An embedded part's content as the page reads it.
const content = ({ type, text }) => (type === 'application/gzip' ? gunzipSync(Buffer.from(text, 'base64'))
                                                                   : Buffer.from(text, 'utf8'));

const languages = JSON.parse(elements.find((e) => e.id === 'page-word-languages').text).length;
// [name, its elements, whether its content is measured too]
const parts = [
  ['the WebAssembly', elements.filter((e) => e.id === 'program-code'), true],
  [`the word tables (${languages} languages) and their keys`,
   elements.filter((e) => e.id.startsWith('page-word')), true],
  ["the page's script", elements.filter((e) => !e.id && !e.type), false],
  ["emscripten's runtime", elements.filter((e) => e.id === 'program-runtime'), false],
  ["the teacher's dialog's package maker and the page's shell", elements.filter((e) =>
    e.id === 'course-code' || e.id === 'page-shell'), true],
];
const kb = (n) => `${(n / 1000).toFixed(1)} KB`;
let inScripts = 0;
for (const [name, found, withContent] of parts) {
  const text = found.map((e) => e.text).join('');
  inScripts += bytes(text);
  const sum = found.reduce((total, e) => total + gzipped(e.text), 0);
  let line = `  ${name}: ${kb(bytes(text))} in the file, ${kb(sum)} gzip-compressed`;
  if (withContent) {
    line += `; its content ${kb(found.reduce((total, e) => total + content(e).length, 0))}, ` +
            `${kb(brotli(Buffer.concat(found.map(content))))} with brotli at its strongest`;
  }
  console.log(line);
}
// The rest: the HTML, with the script elements' tags, and the style.
const rest = html.replace(/(<script[^>]*>)[\s\S]*?(<\/script>)/g, '$1$2');
console.log(`  the HTML and style: ${kb(bytes(rest))} in the file, ${kb(gzipped(rest))} gzip-compressed`);
if (inScripts + bytes(rest) !== bytes(html)) throw new Error('the parts do not add up to the file');
// The whole file as one stream, as a web server sends it: parts that
// repeat each other's text (the shell kept for the teacher's dialog and
// the markup) cost less than on their own.
console.log(`  the whole file: ${kb(bytes(html))}, ${kb(gzipped(html))} gzip-compressed`);

// Writes the one schemes.html (page/page_file.js): the page's shell with
// its style sheets, the program's WebAssembly and the page's word tables
// gzip-compressed in base64 (the page decompresses them itself:
// embedded.js), the page's own script (its modules), the teacher's dialog's
// script and the shell itself, compressed likewise (run and read only when
// the dialog makes a package: course_package.js), and emscripten's runtime.
//   node assemble_page.mjs OUTPUT SHELL RUNTIME WASM WORDS_DIRECTORY PAGE_SCRIPT COURSE_SCRIPT STYLE...
// The page's script comes first: it makes the Module object that the
// runtime then fills in (program.js). The runtime stands as text, which
// the page runs once it has shown its first screen: run where it stands,
// it and the program's decompression it starts held up that screen.
import { readFileSync, readdirSync, renameSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { pageFile } from './page/page_file.js';

const [output, shellFile, scriptFile, wasmFile, wordsDirectory, pageScriptFile, courseScriptFile, ...styleFiles] =
  process.argv.slice(2);

function fail(message) {
  console.error(`assemble_page: ${message}`);
  process.exit(1);
}

const shell = readFileSync(shellFile, 'utf8');
const script = readFileSync(scriptFile, 'utf8');
const pageScript = readFileSync(pageScriptFile, 'utf8');
const courseScript = readFileSync(courseScriptFile);
const styles = styleFiles.map((file) => readFileSync(file, 'utf8')).join('');
const compressed = (bytes) => gzipSync(bytes, { level: 9 }).toString('base64');
const program = compressed(readFileSync(wasmFile));

// The word tables: the message keys once, in English's order, and each
// language's messages as a list in that order, a line each, all in one
// compressed stream, related languages side by side, where the
// compression finds one's words and forms in its neighbour's (a tenth
// smaller than each compressed on its own); a message a language lacks is
// null (the page says it in English, and reports it).
const tables = new Map();
for (const file of readdirSync(wordsDirectory).filter((name) => name.endsWith('.js')).sort()) {
  const code = path.basename(file, '.js');
  if (!/^[a-z]+$/.test(code)) fail(`${file}: a language's file is named by its code`);
  tables.set(code, (await import(pathToFileURL(path.join(wordsDirectory, file)).href)).default);
}
if (!tables.has('en')) fail('the English words are missing');
const keys = Object.keys(tables.get('en'));
for (const [code, table] of tables) {
  const unknown = Object.keys(table).filter((key) => !keys.includes(key));
  if (unknown.length) fail(`${code}.js has messages English lacks: ${unknown.join(', ')}`);
}
const kNeighbours = ['pt', 'es', 'it', 'fr', 'en', 'de', 'pl', 'tr', 'ru', 'uk', 'ar', 'zh'];
const codes = [...kNeighbours.filter((code) => tables.has(code)),
               ...[...tables.keys()].filter((code) => !kNeighbours.includes(code))];
// JSON writes no line break within a list: each language's stands on a line.
const words = codes.map((code) => JSON.stringify(keys.map((key) => tables.get(code)[key] ?? null))).join('\n');

// The program's bytes are data, never read as script: the browser only
// keeps the element's text.
// The shell stands as it is, first, where the page's compression on the
// way (a web server's gzip) finds it beside the markup it repeats.
const scripts = [
  { type: 'text/plain', id: 'page-shell', text: shell },
  { type: 'application/gzip', id: 'program-code', text: program },
  { type: 'application/json', id: 'page-word-keys', text: JSON.stringify(keys) },
  { type: 'application/json', id: 'page-word-languages', text: JSON.stringify(codes) },
  { type: 'application/gzip', id: 'page-words', text: compressed(Buffer.from(words, 'utf8')) },
  { type: 'application/gzip', id: 'course-code', text: compressed(courseScript) },
  { text: pageScript },
  { type: 'text/plain', id: 'program-runtime', text: script },
];
let page;
try {
  page = pageFile(shell, styles, scripts);
} catch (error) {
  fail(error.message);
}
writeFileSync(`${output}.part`, page);
renameSync(`${output}.part`, output);

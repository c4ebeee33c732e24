// Writes the one schemes.html: the page's shell with its style sheets, the
// program's WebAssembly and the page's word tables gzip-compressed in
// base64 (the page decompresses them itself, off its thread: embedded.js),
// the page's own script (its modules) and emscripten's runtime.
//   node assemble_page.mjs OUTPUT SHELL RUNTIME WASM WORDS_DIRECTORY PAGE_SCRIPT STYLE...
// The page's script comes first: it makes the Module object that the
// runtime then fills in (program.js).
import { readFileSync, readdirSync, renameSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const [output, shellFile, scriptFile, wasmFile, wordsDirectory, pageScriptFile, ...styleFiles] =
  process.argv.slice(2);

function fail(message) {
  console.error(`assemble_page: ${message}`);
  process.exit(1);
}

const shell = readFileSync(shellFile, 'utf8');
const script = readFileSync(scriptFile, 'utf8');
const pageScript = readFileSync(pageScriptFile, 'utf8');
const styles = styleFiles.map((file) => readFileSync(file, 'utf8')).join('');
const compressed = (bytes) => gzipSync(bytes, { level: 9 }).toString('base64');
const program = compressed(readFileSync(wasmFile));

// The word tables, one line a language: "code<tab>table as JSON".
const tables = [];
for (const file of readdirSync(wordsDirectory).filter((name) => name.endsWith('.js')).sort()) {
  const table = (await import(pathToFileURL(path.join(wordsDirectory, file)).href)).default;
  tables.push(`${path.basename(file, '.js')}\t${JSON.stringify(table)}`);
}
const words = compressed(Buffer.from(tables.join('\n'), 'utf8'));

// A script's text ends at the first "</script"; the style's at "</style".
for (const [file, text] of [[scriptFile, script], [pageScriptFile, pageScript]]) {
  if (/<\/script/i.test(text)) fail(`${file} holds "</script", which would end its element`);
}
if (/<\/style/i.test(styles)) fail('a style sheet holds "</style", which would end its element');
for (const mark of ['{{{ STYLES }}}\n', '{{{ SCRIPT }}}']) {
  if (shell.split(mark).length !== 2) fail(`${shellFile} must hold ${JSON.stringify(mark)} once`);
}

// The program's bytes are data, never read as script: the browser only
// keeps the element's text.
const scripts = `<script type="application/gzip" id="program-code">${program}</script>\n` +
                `<script type="application/gzip" id="page-words">${words}</script>\n` +
                `<script>${pageScript}</script>\n<script>${script}</script>`;
const page = shell.replace('{{{ STYLES }}}\n', () => styles).replace('{{{ SCRIPT }}}', () => scripts);
writeFileSync(`${output}.part`, page);
renameSync(`${output}.part`, output);

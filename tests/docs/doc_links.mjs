// The links of the README and of docs/, as GitHub shows them: every relative
// link (and image) must find its file inside the repository, and every
// #anchor a heading of the Markdown file it points to, named as GitHub names
// headings. Links to other sites are not followed.
//
//   node tests/docs/doc_links.mjs [ROOT]   checks ROOT/README.md and ROOT/docs/**/*.md
//
// Prints each broken link as FILE:LINE: TARGET: WHY and ends with status 1
// when there is one.
import { existsSync, readFileSync, readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// A heading's anchor, as GitHub makes it from the heading's text: lower
// case, every character that is not a letter, a mark, a digit, '_', '-' or
// a space left out, and each space a '-'.
export function headingSlug(text) {
  return text.toLowerCase().replace(/[^\p{L}\p{M}\p{N}\p{Pc} -]/gu, '').replace(/ /g, '-');
}

// The text a heading shows: code as its text, links as their text, no
// images, emphasis, HTML tags or character references.
function headingText(markdown) {
  const code = [];
  let text = markdown.replace(/(`+)(.+?)\1/g, (_, _ticks, inner) => {
    code.push(inner.trim());
    return `\u0000${code.length - 1}\u0000`;
  });
  text = text
    .replace(/!\[[^\]]*\]\([^)]*\)/g, '')
    .replace(/\[([^\]]*)\]\([^)]*\)/g, '$1')
    .replace(/\[([^\]]*)\]\[[^\]]*\]/g, '$1')
    .replace(/<[^>]+>/g, '')
    .replace(/\*+/g, '')
    .replace(/(?<![\p{L}\p{N}])_+|_+(?![\p{L}\p{N}])/gu, '')
    .replace(/&(amp|lt|gt|quot|#39);/g, (_, name) =>
      ({ amp: '&', lt: '<', gt: '>', quot: '"', '#39': "'" })[name]);
  return text.replace(/\u0000(\d+)\u0000/g, (_, i) => code[Number(i)]).trim();
}

// Each line of the file with whether it lies in a fenced code block.
function linesOutsideCode(markdown) {
  let fence = null;
  return markdown.split('\n').map((line) => {
    const opening = /^ {0,3}(`{3,}|~{3,})/.exec(line);
    if (fence === null && opening) {
      fence = opening[1];
      return { line, code: true };
    }
    if (fence !== null) {
      if (line.trim().startsWith(fence[0].repeat(fence.length)) && line.trim().replace(/[`~]/g, '') === '') {
        fence = null;
      }
      return { line, code: true };
    }
    return { line, code: false };
  });
}

// The anchors a Markdown file has: its headings' (a repeated one gets -1,
// -2, ... as GitHub numbers it) and the ids of its HTML.
export function anchorsOf(markdown) {
  const anchors = new Set();
  const occurrences = new Map();
  const add = (text) => {
    const slug = headingSlug(headingText(text));
    let result = slug;
    while (occurrences.has(result)) {
      occurrences.set(slug, occurrences.get(slug) + 1);
      result = `${slug}-${occurrences.get(slug)}`;
    }
    occurrences.set(result, 0);
    anchors.add(result);
  };
  const lines = linesOutsideCode(markdown);
  lines.forEach(({ line, code }, i) => {
    if (code) return;
    const atx = /^ {0,3}#{1,6}(?:\s+(.*?))?(?:\s+#+)?\s*$/.exec(line);
    if (atx) {
      add(atx[1] ?? '');
    } else if (i + 1 < lines.length && !lines[i + 1].code && line.trim() !== '' &&
               /^ {0,3}(=+|-+)\s*$/.test(lines[i + 1].line) && !/^\s*([-*+]\s|\||>)/.test(line)) {
      add(line.trim());
    }
    for (const id of line.matchAll(/<[a-z][^>]*\s(?:id|name)\s*=\s*["']([^"']+)["']/gi)) {
      anchors.add(id[1]);
    }
  });
  return anchors;
}

// The links of a Markdown file, with their line numbers: inline links and
// images, reference definitions, and the src and href of its HTML. Code
// blocks and code spans hold no links.
export function linksOf(markdown) {
  const links = [];
  linesOutsideCode(markdown).forEach(({ line, code }, i) => {
    if (code) return;
    const text = line.replace(/(`+).+?\1/g, (span) => ' '.repeat(span.length));
    const found = [
      ...[...text.matchAll(/\]\(\s*(<[^>]*>|[^)\s]+)(?:\s+(?:"[^"]*"|'[^']*'))?\s*\)/g)].map((m) => m[1]),
      ...[...text.matchAll(/^ {0,3}\[[^\]]+\]:\s*(<[^>]*>|\S+)/g)].map((m) => m[1]),
      ...[...text.matchAll(/<(?:a|img)\s[^>]*?(?:href|src)\s*=\s*["']([^"']+)["']/gi)].map((m) => m[1]),
    ];
    for (const target of found) links.push({ line: i + 1, target: target.replace(/^<|>$/g, '') });
  });
  return links;
}

const isExternal = (target) => /^[a-z][a-z0-9+.-]*:/i.test(target) || target.startsWith('//');

// The broken links among those of `file` (a path under `root`), each as
// { line, target, reason }.
export function brokenLinksOf(root, file) {
  const broken = [];
  const markdown = readFileSync(file, 'utf8');
  const anchorsByFile = new Map([[path.resolve(file), anchorsOf(markdown)]]);
  const anchorsIn = (target) => {
    if (!anchorsByFile.has(target)) anchorsByFile.set(target, anchorsOf(readFileSync(target, 'utf8')));
    return anchorsByFile.get(target);
  };
  for (const { line, target } of linksOf(markdown)) {
    if (isExternal(target)) continue;
    const hash = target.indexOf('#');
    const filePart = decodeURIComponent(hash < 0 ? target : target.slice(0, hash));
    const anchor = hash < 0 ? null : decodeURIComponent(target.slice(hash + 1));
    const resolved = filePart === ''
      ? path.resolve(file)
      : filePart.startsWith('/')
        ? path.resolve(root, `.${filePart}`)
        : path.resolve(path.dirname(file), filePart);
    const relative = path.relative(path.resolve(root), resolved);
    if (relative.startsWith('..') || path.isAbsolute(relative)) {
      broken.push({ line, target, reason: 'outside the repository' });
    } else if (!existsSync(resolved)) {
      broken.push({ line, target, reason: 'no such file' });
    } else if (anchor !== null && statSync(resolved).isFile() && resolved.endsWith('.md') &&
               !anchorsIn(resolved).has(anchor)) {
      broken.push({ line, target, reason: `no heading or anchor #${anchor}` });
    }
  }
  return broken;
}

// README.md and every Markdown file under docs/, in order.
export function documentationFiles(root) {
  const files = [path.join(root, 'README.md')];
  const walk = (dir) => {
    if (!existsSync(dir)) return;
    for (const entry of readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (entry.name.endsWith('.md')) files.push(full);
    }
  };
  walk(path.join(root, 'docs'));
  return files;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = path.resolve(process.argv[2] ?? '.');
  let links = 0;
  let brokenCount = 0;
  const files = documentationFiles(root);
  for (const file of files) {
    links += linksOf(readFileSync(file, 'utf8')).length;
    for (const { line, target, reason } of brokenLinksOf(root, file)) {
      console.log(`${path.relative(root, file)}:${line}: ${target}: ${reason}`);
      brokenCount += 1;
    }
  }
  console.log(`${links} links in ${files.length} files, ${brokenCount} broken`);
  process.exitCode = brokenCount === 0 ? 0 : 1;
}

// The documentation's link check itself: headings named as GitHub names
// them, and each kind of broken link found in a small tree of pages, while
// what is not a link (code, other sites) is left alone.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { anchorsOf, brokenLinksOf, documentationFiles } from './doc_links.mjs';

test('headings get the anchors GitHub gives them', () => {
  const cases = [
    ['# Quick start', 'quick-start'],
    ['## In a course platform (SCORM)', 'in-a-course-platform-scorm'],
    ['### The animation for lessons: `schemes-render --gif`', 'the-animation-for-lessons-schemes-render---gif'],
    ['### Worksheets: `--steps N` and `--table FILE`', 'worksheets---steps-n-and---table-file'],
    ["## Under the screen: the lecture's controls", 'under-the-screen-the-lectures-controls'],
    ['## Z = 24, p\' = 2 × 3', 'z--24-p--2--3'],
    ['## Straße, Ünïcode и русский', 'straße-ünïcode-и-русский'],
    ['## snake_case and *emphasis* and **bold** and _this_', 'snake_case-and-emphasis-and-bold-and-this'],
    ['## A [link](other.md) to read', 'a-link-to-read'],
    ['## Closed heading ##', 'closed-heading'],
    ['Setext heading\n===', 'setext-heading'],
    ['Another one\n---', 'another-one'],
  ];
  for (const [markdown, anchor] of cases) {
    assert.deepEqual([...anchorsOf(markdown)], [anchor], markdown);
  }
});

test('a repeated heading is numbered, and HTML ids count', () => {
  const markdown = '# Links\n\n## Links\n\n### Links\n\n## Links-1\n\n<a id="kept"></a>\n';
  assert.deepEqual([...anchorsOf(markdown)], ['links', 'links-1', 'links-2', 'links-1-1', 'kept']);
});

test('headings and links inside code are none', () => {
  const markdown = '```\n# not a heading\n[x](missing.md)\n```\n\n~~~sh\n# nor this\n~~~\n# Real\n';
  assert.deepEqual([...anchorsOf(markdown)], ['real']);
});

test('every kind of broken link is found, and nothing else', (t) => {
  const root = mkdtempSync(path.join(tmpdir(), 'doc-links-'));
  t.after(() => rmSync(root, { recursive: true, force: true }));
  mkdirSync(path.join(root, 'docs', 'more'), { recursive: true });
  mkdirSync(path.join(root, 'src'));
  writeFileSync(path.join(root, 'src', 'a file.cpp'), '');
  writeFileSync(path.join(root, 'docs', 'picture.png'), '');
  writeFileSync(path.join(root, 'docs', 'more', 'deep.md'), '# Deep\n\n[up](../../README.md#top)\n');
  writeFileSync(path.join(root, 'README.md'), '# Top\n\n## Second part\n\n[part](#second-part)\n');
  const page = [
    '# The page',                                  // 1
    '',                                            // 2
    '[fine](../README.md#second-part) [fine too](more/deep.md#deep) [a folder](../src)',
    '![picture](picture.png) [spaced](../src/a%20file.cpp) [here](#the-page) [root](/src)',
    '[gone](missing.md) and ![gone too](missing.png)',                  // 5
    '[no such part](../README.md#third-part) [nor here](#nothing)',     // 6
    '[away](../../elsewhere.md)',                                       // 7
    '[ref]: ../src/missing.h',                                          // 8
    '<img src="absent.png" alt=""> <a href="more/deep.md#shallow">x</a>', // 9
    '`[code](missing.md)` [site](https://example.org/missing) [mail](mailto:a@b)',
    '```',                                                              // 11
    '[in a block](missing.md)',                                         // 12
    '```',                                                              // 13
  ].join('\n');
  writeFileSync(path.join(root, 'docs', 'page.md'), page);

  assert.deepEqual(brokenLinksOf(root, path.join(root, 'docs', 'page.md')), [
    { line: 5, target: 'missing.md', reason: 'no such file' },
    { line: 5, target: 'missing.png', reason: 'no such file' },
    { line: 6, target: '../README.md#third-part', reason: 'no heading or anchor #third-part' },
    { line: 6, target: '#nothing', reason: 'no heading or anchor #nothing' },
    { line: 7, target: '../../elsewhere.md', reason: 'outside the repository' },
    { line: 8, target: '../src/missing.h', reason: 'no such file' },
    { line: 9, target: 'absent.png', reason: 'no such file' },
    { line: 9, target: 'more/deep.md#shallow', reason: 'no heading or anchor #shallow' },
  ]);
  assert.deepEqual(brokenLinksOf(root, path.join(root, 'docs', 'more', 'deep.md')), []);
  assert.deepEqual(documentationFiles(root).map((file) => path.relative(root, file)),
                   ['README.md', 'docs/more/deep.md', 'docs/page.md']);
});

// Writes the page's packages for course platforms: for SCORM 1.2 and for
// SCORM 2004 (4th edition), a zip file with the manifest (imsmanifest.xml,
// the same text as the teacher's dialog on the page writes:
// page/course_manifest.js) and the page, and prints their paths, one per
// line.
//   node write_packages.mjs OUTPUT_DIRECTORY PAGE [LAUNCH_DATA] [--title TEXT] [--set Z/P/Y1,...]
//                           [--practice 1|U|0] [--mastery 0-100] [--lang CODE] [--version 12|2004]
// The options are the dialog's settings, checked as the dialog checks them
// (page/course_settings.js): the activity's title, the exercise set (one
// to ten windings), the practice, the mastery score, the language the page
// opens in (none: the student's browser's) and the one version to write
// (none: both). LAUNCH_DATA, instead of --set, --practice and --lang, is a
// query of the page's link (z=36&p=2&y1=7&practice=1) that the platform
// hands the page as it stands, which checks it as it checks a link.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

import { kVersions, manifestText } from '../page/course_manifest.js';
import { checkCourseSettings, kDefaultMastery, kDefaultTitle } from '../page/course_settings.js';
import english from '../page/words/en.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const kUsage = 'usage: write_packages.mjs OUTPUT_DIRECTORY PAGE [LAUNCH_DATA] [--title TEXT] ' +
               '[--set Z/P/Y1,...] [--practice 1|U|0] [--mastery 0-100] [--lang CODE] [--version 12|2004]';

function fail(message, status = 1) {
  console.error(`write_packages: ${message}`);
  process.exit(status);
}

let parsed;
try {
  parsed = parseArgs({
    allowPositionals: true,
    options: Object.fromEntries(['title', 'set', 'practice', 'mastery', 'lang', 'version']
      .map((name) => [name, { type: 'string' }])),
  });
} catch (error) {
  fail(`${error.message}\n${kUsage}`, 2);
}
const { values: options, positionals } = parsed;
const [outputDirectory, pageFile, launchQuery] = positionals;
if (!outputDirectory || !pageFile || positionals.length > 3) fail(kUsage, 2);
if (path.basename(pageFile) !== 'schemes.html') fail(`the page must be schemes.html, not ${pageFile}`, 2);

// The limits the page's link has: the longest value it types (the
// program's, console/typed_keys.h) and the page's languages (its word
// tables).
const typedKeys = readFileSync(path.join(here, '../../typed_keys.h'), 'utf8');
const longest = Number(/kLongestTypedValue = ([0-9]+);/.exec(typedKeys)?.[1]);
if (!longest) fail('no kLongestTypedValue in console/typed_keys.h');
const languages = readdirSync(path.join(here, '../page/words')).filter((name) => name.endsWith('.js'))
  .map((name) => path.basename(name, '.js'));

// A problem in the page's English words, its parameters filled in (a
// counted word as English counts: one, or other).
const sentence = ([key, params]) => english[key]
  .replace(/\{(\w+), plural, one \{([^}]*)\} other \{([^}]*)\}\}/g,
           (whole, name, one, other) => (params[name] === 1 ? one : other).replaceAll('#', String(params[name])))
  .replace(/\{(\w+)\}/g, (whole, name) => String(params[name] ?? whole));

const exerciseGiven = ['set', 'practice', 'lang'].some((name) => options[name] !== undefined);
if (launchQuery !== undefined && exerciseGiven) fail('give LAUNCH_DATA or --set, --practice and --lang, not both', 2);
const checked = checkCourseSettings({
  title: options.title ?? kDefaultTitle,
  set: options.set ?? '',
  practice: options.practice ?? '0',
  mastery: options.mastery ?? String(kDefaultMastery),
  lang: options.lang ?? '',
  version: options.version ?? '12',
}, { longest, languages });
if (checked.problems.length) fail(checked.problems.map(sentence).join('\n'), 2);
let { launchData } = checked;
if (launchQuery !== undefined) {
  // A query of the link's form, nothing that XML or the platform would read
  // otherwise; 4096 characters is what SCORM 1.2 keeps of it.
  if (!/^\??[A-Za-z0-9=&.+%_,/-]{0,4096}$/.test(launchQuery)) {
    fail('the launch data must be a link\'s query such as z=36&p=2&y1=7&practice=1 ' +
         '(letters, digits and = & . + - _ % , /, at most 4096 characters)', 2);
  }
  launchData = launchQuery;
}

mkdirSync(outputDirectory, { recursive: true });
for (const version of options.version ? [options.version] : kVersions) {
  const name = `schemes-scorm${version}`;
  const staging = path.join(outputDirectory, name);
  mkdirSync(staging, { recursive: true });
  writeFileSync(path.join(staging, 'imsmanifest.xml'),
                manifestText(version, { title: checked.title, launchData, mastery: checked.mastery }));
  // The manifest and the page at the zip's top, as SCORM asks; a new zip
  // each time (zip would add to an old one).
  const zipFile = path.resolve(outputDirectory, `${name}.zip`);
  rmSync(zipFile, { force: true });
  execFileSync('zip', ['-q', '-X', '-j', zipFile, path.join(staging, 'imsmanifest.xml'), pageFile],
               { stdio: ['ignore', 'ignore', 'inherit'] });
  console.log(zipFile);
}

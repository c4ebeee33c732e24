// Writes the page's packages for course platforms: for SCORM 1.2 and for
// SCORM 2004 (4th edition), a zip file with the manifest (imsmanifest.xml,
// written from imsmanifest_scorm12.xml or imsmanifest_scorm2004.xml beside
// this script) and the page, and prints their paths, one per line.
//   node write_packages.mjs OUTPUT_DIRECTORY PAGE [LAUNCH_DATA]
// LAUNCH_DATA, the exercise every student of the course gets, is a query
// of the page's link (z=36&p=2&y1=7&practice=1): the platform hands it to
// the page, which checks it as it checks a link.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [outputDirectory, pageFile, launchData = ''] = process.argv.slice(2);

function fail(message, status = 1) {
  console.error(`write_packages: ${message}`);
  process.exit(status);
}

if (!outputDirectory || !pageFile) fail('usage: write_packages.mjs OUTPUT_DIRECTORY PAGE [LAUNCH_DATA]', 2);
if (path.basename(pageFile) !== 'schemes.html') fail(`the page must be schemes.html, not ${pageFile}`, 2);
// A query of the link's form, nothing that XML or the platform would read
// otherwise; 4096 characters is what SCORM 1.2 keeps of it.
if (!/^\??[A-Za-z0-9=&.+%_-]{0,4096}$/.test(launchData)) {
  fail('the launch data must be a link\'s query such as z=36&p=2&y1=7&practice=1 ' +
       '(letters, digits and = & . + - _ %, at most 4096 characters)', 2);
}

const kTitle = 'Schemes: the winding diagram of a three-phase stator winding';
const kDescription =
  'Draws, step by step, the developed winding diagram of a three-phase stator winding (lap, single ' +
  'layer, short pitch) for the slot count Z, the pole-pair count p\' and the coil pitch y1. In a ' +
  'practice the student places each coil side, slot and direction, and is scored. The page is in ' +
  'twelve languages and needs no network.';

const escapeXml = (text) => text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;')
  .replaceAll('\'', '&apos;').replaceAll('"', '&quot;');

// [package name, manifest template, the element of the item that holds the
// launch data]
const kPackages = [
  ['schemes-scorm12', 'imsmanifest_scorm12.xml', 'adlcp:datafromlms'],
  ['schemes-scorm2004', 'imsmanifest_scorm2004.xml', 'adlcp:dataFromLMS'],
];

mkdirSync(outputDirectory, { recursive: true });
for (const [name, template, launchElement] of kPackages) {
  const fill = (text, mark, value) => {
    if (!text.includes(mark)) fail(`${template} must hold ${mark}`);
    return text.replaceAll(mark, () => value);
  };
  let manifest = readFileSync(path.join(here, template), 'utf8');
  manifest = fill(manifest, '{{{ TITLE }}}', escapeXml(kTitle));
  manifest = fill(manifest, '{{{ DESCRIPTION }}}', escapeXml(kDescription));
  manifest = launchData
    ? fill(manifest, '{{{ LAUNCH DATA }}}', `<${launchElement}>${escapeXml(launchData)}</${launchElement}>`)
    : fill(manifest, '        {{{ LAUNCH DATA }}}\n', '');
  const staging = path.join(outputDirectory, name);
  mkdirSync(staging, { recursive: true });
  writeFileSync(path.join(staging, 'imsmanifest.xml'), manifest);
  // The manifest and the page at the zip's top, as SCORM asks; a new zip
  // each time (zip would add to an old one).
  const zipFile = path.resolve(outputDirectory, `${name}.zip`);
  rmSync(zipFile, { force: true });
  execFileSync('zip', ['-q', '-X', '-j', zipFile, path.join(staging, 'imsmanifest.xml'), pageFile],
               { stdio: ['ignore', 'ignore', 'inherit'] });
  console.log(zipFile);
}

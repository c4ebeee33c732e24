// The packages for course platforms (scripts/build-course.sh) as a
// platform reads them when a teacher uploads one: the zip holds exactly the
// files its manifest names, with the manifest at its top; the manifest's
// identifiers are unique and every reference finds its target; one SCO
// launches the page; title, description, language and the mastery score
// are there; an exercise given to the packager is the item's launch data,
// and the dialog's settings given as options are checked as the dialog
// checks them.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { DOMParser } from '@xmldom/xmldom';

import { courseDirectory, pagePath } from './support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const writer = path.join(root, 'console/web/course/write_packages.mjs');

// In this order (an object would put '2004' first).
const kPackages = [
  {
    version: '1.2',
    zip: 'schemes-scorm12.zip',
    namespace: 'http://www.imsproject.org/xsd/imscp_rootv1p1p2',
    adlcp: 'http://www.adlnet.org/xsd/adlcp_rootv1p2',
    schemaVersion: '1.2',
    scormType: 'scormtype',
    launchData: 'datafromlms',
  },
  {
    version: '2004',
    zip: 'schemes-scorm2004.zip',
    namespace: 'http://www.imsglobal.org/xsd/imscp_v1p1',
    adlcp: 'http://www.adlnet.org/xsd/adlcp_v1p3',
    schemaVersion: '2004 4th Edition',
    scormType: 'scormType',
    launchData: 'dataFromLMS',
  },
];
const kImsss = 'http://www.imsglobal.org/xsd/imsss';

// The names of the zip's files, and one file's bytes.
const zipEntries = (zip) => execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).split('\n').filter(Boolean);
const zipFile = (zip, name) => execFileSync('unzip', ['-p', zip, name], { maxBuffer: 1 << 26 });

// The manifest as a document; any error of its XML fails.
function parseManifest(text) {
  const parser = new DOMParser({
    onError: (level, message) => {
      throw new Error(`imsmanifest.xml: ${level}: ${message}`);
    },
  });
  return parser.parseFromString(text, 'application/xml');
}

const all = (node, namespace, name) => [...node.getElementsByTagNameNS(namespace, name)];
const one = (node, namespace, name) => {
  const found = all(node, namespace, name);
  assert.equal(found.length, 1, `one ${name}`);
  return found[0];
};
const text = (node) => node.textContent.trim();

function manifestOf(zip) {
  return parseManifest(zipFile(zip, 'imsmanifest.xml').toString('utf8'));
}

for (const expected of kPackages) {
  const { version } = expected;
  describe(`the SCORM ${version} package`, () => {
    const zip = path.join(courseDirectory, expected.zip);

    test('holds the manifest and the page, and only the files its manifest names', () => {
      const entries = zipEntries(zip);
      assert.deepEqual(entries.sort(), ['imsmanifest.xml', 'schemes.html']);
      assert.ok(zipFile(zip, 'schemes.html').equals(readFileSync(pagePath)), 'the page as built');
      const manifest = manifestOf(zip);
      const named = new Set(all(manifest, expected.namespace, 'file').map((f) => f.getAttribute('href')));
      for (const resource of all(manifest, expected.namespace, 'resource')) {
        assert.ok(named.has(resource.getAttribute('href')), `${resource.getAttribute('href')} among the files`);
      }
      for (const href of named) assert.ok(entries.includes(href), `${href} in the zip`);
      assert.deepEqual([...named, 'imsmanifest.xml'].sort(), entries.sort());
    });

    test('has unique identifiers, and every reference finds its target', () => {
      const manifest = manifestOf(zip);
      const identifiers = all(manifest, '*', '*').filter((e) => e.hasAttribute('identifier'))
        .map((e) => e.getAttribute('identifier'));
      assert.ok(identifiers.length >= 4, identifiers.join());
      assert.equal(new Set(identifiers).size, identifiers.length, `duplicates in ${identifiers}`);
      const organizations = one(manifest, expected.namespace, 'organizations');
      const organizationIds = all(organizations, expected.namespace, 'organization').map((o) => o.getAttribute('identifier'));
      assert.ok(organizationIds.includes(organizations.getAttribute('default')));
      const resourceIds = all(manifest, expected.namespace, 'resource').map((r) => r.getAttribute('identifier'));
      for (const item of all(manifest, expected.namespace, 'item')) {
        assert.ok(resourceIds.includes(item.getAttribute('identifierref')), item.getAttribute('identifierref'));
      }
    });

    test('has one SCO that launches schemes.html, the title, description, language and mastery score', () => {
      const manifest = manifestOf(zip);
      assert.equal(manifest.documentElement.namespaceURI, expected.namespace);
      assert.equal(manifest.documentElement.localName, 'manifest');
      assert.equal(text(one(manifest, expected.namespace, 'schema')), 'ADL SCORM');
      assert.equal(text(one(manifest, expected.namespace, 'schemaversion')), expected.schemaVersion);
      const item = one(manifest, expected.namespace, 'item');
      const resource = one(manifest, expected.namespace, 'resource');
      assert.equal(resource.getAttributeNS(expected.adlcp, expected.scormType), 'sco');
      assert.equal(resource.getAttribute('href'), 'schemes.html');
      assert.equal(item.getAttribute('identifierref'), resource.getAttribute('identifier'));
      const title = text(one(item, expected.namespace, 'title'));
      assert.match(title, /^Schemes: .*three-phase stator winding$/);
      // The metadata: LOM's title, language and description.
      const general = one(manifest, '*', 'general');
      assert.equal(text(one(general, '*', 'title')), title);
      assert.equal(text(one(general, '*', 'language')), 'en');
      assert.match(text(one(general, '*', 'description')), /coil side/);
      if (version === '1.2') {
        assert.equal(text(one(item, expected.adlcp, 'masteryscore')), '80');
      } else {
        const objective = one(item, kImsss, 'primaryObjective');
        assert.equal(objective.getAttribute('satisfiedByMeasure'), 'true');
        assert.equal(text(one(objective, kImsss, 'minNormalizedMeasure')), '0.8');
      }
      // Without an exercise the student types the values.
      assert.deepEqual(all(item, expected.adlcp, expected.launchData), []);
    });
  });
}

describe('an exercise given to the packager', () => {
  test('is each package\'s launch data, as the platform will read it', () => {
    const directory = mkdtempSync(path.join(tmpdir(), 'schemes-course-'));
    try {
      const exercise = 'z=36&p=2&y1=7&practice=1';
      const printed = execFileSync('node', [writer, directory, pagePath, exercise], { encoding: 'utf8' });
      const zips = kPackages.map((p) => path.join(directory, p.zip));
      assert.equal(printed, zips.map((zip) => `${zip}\n`).join(''));
      for (const expected of kPackages) {
        const manifest = manifestOf(path.join(directory, expected.zip));
        const item = one(manifest, expected.namespace, 'item');
        assert.equal(text(one(item, expected.adlcp, expected.launchData)), exercise, expected.version);
      }
    } finally {
      rmSync(directory, { recursive: true, force: true });
    }
  });

  test('the dialog\'s settings as options: the title, the set, the practice, the language and the mastery ' +
       'score in the manifest, and the one version asked for', () => {
    const directory = mkdtempSync(path.join(tmpdir(), 'schemes-course-'));
    try {
      // [options, the versions written, the launch data, the mastery score in 1.2's and 2004's form]
      const cases = [
        [['--set', '36/2/7', '--practice', '1', '--lang', 'pl'], ['1.2', '2004'], 'z=36&p=2&y1=7&practice=1&lang=pl',
          ['80', '0.8']],
        [['--set', ' 36/2/7, 24/2/5 ,48/4/5', '--practice', 'U', '--mastery', '65', '--version', '2004'], ['2004'],
          'set=36/2/7,24/2/5,48/4/5&practice=U', [null, '0.65']],
        [['--set', '24/2/5', '--practice', '0', '--mastery', '0', '--version', '12', '--title', 'Week 3 <&>'], ['1.2'],
          'z=24&p=2&y1=5', ['0', null]],
        [['--mastery', '100'], ['1.2', '2004'], null, ['100', '1']],
      ];
      for (const [options, versions, launchData, [mastery12, mastery2004]] of cases) {
        rmSync(directory, { recursive: true, force: true });
        const printed = execFileSync('node', [writer, directory, pagePath, ...options], { encoding: 'utf8' });
        const written = kPackages.filter((p) => versions.includes(p.version));
        assert.equal(printed, written.map((p) => `${path.join(directory, p.zip)}\n`).join(''), options.join(' '));
        for (const expected of written) {
          const manifest = manifestOf(path.join(directory, expected.zip));
          const item = one(manifest, expected.namespace, 'item');
          const data = all(item, expected.adlcp, expected.launchData).map(text);
          assert.deepEqual(data, launchData === null ? [] : [launchData], options.join(' '));
          const title = options.includes('--title') ? options[options.indexOf('--title') + 1]
            : 'Schemes: the winding diagram of a three-phase stator winding';
          assert.equal(text(one(item, expected.namespace, 'title')), title);
          if (expected.version === '1.2') assert.equal(text(one(item, expected.adlcp, 'masteryscore')), mastery12);
          else assert.equal(text(one(item, kImsss, 'minNormalizedMeasure')), mastery2004);
        }
      }
    } finally {
      rmSync(directory, { recursive: true, force: true });
    }
  });

  // [options, what is said]: each refused as the dialog refuses it, and nothing written.
  const refused = [
    [['--set', '36/2'], 'The exercise “36/2” is not Z/p\'/y1: three numbers separated by /.'],
    [['--set', Array(11).fill('24/2/5').join(',')], 'The exercises are at most 10 windings.'],
    [['--practice', '2'], 'The practice must be 1 (all three phases), U (phase U alone) or 0 (none).'],
    [['--mastery', '80%'], 'The mastery score must be a whole number from 0 to 100.'],
    [['--lang', 'xx'], 'The language must be the student\'s browser\'s or one of the page\'s.'],
    [['--version', '1.3'], 'The version must be SCORM 1.2 or SCORM 2004.'],
    [['--title', ''], 'The title must have 1 to 200 characters, none of them a control character.'],
    [['z=24&p=2&y1=5', '--set', '24/2/5'], 'give LAUNCH_DATA or --set, --practice and --lang, not both'],
    [['--colour', 'red'], 'Unknown option \'--colour\''],
  ];
  for (const [options, said] of refused) {
    test(`${options.join(' ')} is refused, and no package is written`, () => {
      const directory = mkdtempSync(path.join(tmpdir(), 'schemes-course-'));
      try {
        const run = spawnSync('node', [writer, directory, pagePath, ...options], { encoding: 'utf8' });
        assert.equal(run.status, 2);
        assert.equal(run.stdout, '');
        assert.ok(run.stderr.includes(said), run.stderr);
        assert.deepEqual(readdirSync(directory), []);
      } finally {
        rmSync(directory, { recursive: true, force: true });
      }
    });
  }

  for (const exercise of ['z=36&p=2</adlcp:datafromlms><x>', 'z=36&p=2&y1=7 practice=1', 'z=é']) {
    test(`${JSON.stringify(exercise)} is refused, and no package is written`, () => {
      const directory = mkdtempSync(path.join(tmpdir(), 'schemes-course-'));
      try {
        const run = spawnSync('node', [writer, directory, pagePath, exercise], { encoding: 'utf8' });
        assert.equal(run.status, 2);
        assert.equal(run.stdout, '');
        assert.match(run.stderr, /launch data must be a link's query/);
        assert.equal(existsSync(path.join(directory, kPackages[0].zip)), false);
      } finally {
        rmSync(directory, { recursive: true, force: true });
      }
    });
  }
});

// The packages for course platforms (scripts/build-course.sh) as a
// platform reads them when a teacher uploads one: the zip holds exactly the
// files its manifest names, with the manifest at its top; the manifest's
// identifiers are unique and every reference finds its target; one SCO
// launches the page; title, description, language and the mastery score
// are there; an exercise given to the packager is the item's launch data.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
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

// For a course platform…: the teacher's dialog makes the SCORM package in
// the browser. It starts with the values on the screen; a bad setting is
// named in the dialog and nothing is made; a good one saves a zip holding
// the page's own file, byte for byte as built, and the manifest that
// build-course.sh writes for the same settings. Both packages, the
// dialog's and build-course.sh's, of both versions, launched in a course
// platform (course_host.mjs), give the page the exercise set, the practice
// and the language: the set's two windings are one attempt with one score,
// which the manifest's mastery score decides passed or failed, and each
// answer is in the platform's report as an interaction, alike from both.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { answerQuestions, coursePlatform, interactionsWritten, practiceScored } from './course_host.mjs';
import { answerKey } from './practice_support.mjs';
import {
  pagePath, pageUrl, referenceScreen, sharedBrowser, sleep, typeKeys, waitForScreen, withPage,
} from './support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const writer = path.join(root, 'console/web/course/write_packages.mjs');
const browser = sharedBrowser();
const work = mkdtempSync(path.join(tmpdir(), 'schemes-dialog-'));
after(() => rmSync(work, { recursive: true, force: true }));

// The settings the teacher gives, in the dialog and to build-course.sh.
const kSettings = { title: 'Windings, week 3', set: '12/1/5, 18/1/7', practice: 'U', mastery: '70', lang: 'de' };
const kVersions = [
  { version: '12', runtime: '1.2', file: 'windings-week-3-scorm12.zip', masteryElement: 'cmi.student_data.mastery_score' },
  { version: '2004', runtime: '2004', file: 'windings-week-3-scorm2004.zip', masteryElement: 'cmi.scaled_passing_score' },
];

const zipEntries = (zip) => execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).split('\n').filter(Boolean);
const zipFile = (zip, name) => execFileSync('unzip', ['-p', zip, name], { maxBuffer: 1 << 26 });

// Opens the dialog (from the winding table's panel, where it stands).
async function openDialog(page) {
  await page.click('#table-panel summary');
  await page.click('#course-open');
  await page.waitForFunction(() => document.getElementById('course-dialog').open);
}

// Gives the dialog's fields these values; a select takes a value it does
// not offer as a new option (as a page changed by hand would).
function fill(page, values) {
  return page.evaluate((given) => {
    for (const [name, value] of Object.entries(given)) {
      const field = document.getElementById(`course-${name}`);
      if (field.tagName === 'SELECT' && ![...field.options].some((option) => option.value === value)) {
        field.add(new Option(value, value));
      }
      field.value = value;
    }
  }, values);
}

const dialogState = (page) => page.evaluate(() => ({
  problems: [...document.querySelectorAll('#course-problems li')].map((item) => item.textContent),
  invalid: [...document.querySelectorAll('#course-dialog [aria-invalid="true"]')].map((field) => field.id),
  made: document.getElementById('course-made').textContent,
}));

// The zip files the browser has saved into `folder` so far (none half-written).
async function savedFiles(folder, count) {
  for (let i = 0; i < 300; i += 1) {
    const files = readdirSync(folder);
    if (files.length >= count && !files.some((name) => name.endsWith('.crdownload'))) return files.sort();
    await sleep(100);
  }
  throw new Error(`${count} files were not saved in ${folder}: ${readdirSync(folder)}`);
}

// build-course.sh's package for the same settings (write_packages.mjs is
// what it runs once the page is built).
function scriptPackage(version) {
  const folder = mkdtempSync(path.join(work, 'script-'));
  const printed = execFileSync('node', [
    writer, folder, pagePath, '--title', kSettings.title, '--set', kSettings.set, '--practice', kSettings.practice,
    '--mastery', kSettings.mastery, '--lang', kSettings.lang, '--version', version,
  ], { encoding: 'utf8' });
  assert.equal(printed, `${path.join(folder, `schemes-scorm${version}.zip`)}\n`);
  return printed.trim();
}

const dialogPackages = {};  // version -> the zip the dialog saved

describe('the dialog on the page', () => {
  test('starts with the values on the screen, names each bad setting and makes nothing', async () => {
    const downloads = mkdtempSync(path.join(work, 'refused-'));
    await withPage(browser(), async (page) => {
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      assert.equal(await waitForScreen(page, referenceScreen('24\r2\r5\r++++++')), 0);
      await openDialog(page);
      const start = await page.evaluate(() => Object.fromEntries(
        ['title', 'set', 'practice', 'mastery', 'lang', 'version']
          .map((name) => [name, document.getElementById(`course-${name}`).value])));
      assert.deepEqual(start, {
        title: 'Schemes: the winding diagram of a three-phase stator winding', set: '24/2/5', practice: '0',
        mastery: '80', lang: '', version: '12',
      });
      assert.equal(await page.$$eval('#course-lang option', (options) => options.length), 13);
      // [the fields' values, the sentences the dialog says, the fields marked]
      const cases = [
        [{ title: ' ' }, ['The title must have 1 to 200 characters, none of them a control character.'], ['course-title']],
        [{ title: 'Week\u00073' }, ['The title must have 1 to 200 characters, none of them a control character.'],
          ['course-title']],
        [{ title: 'W', set: '24/2' }, ['The exercise “24/2” is not Z/p\'/y1: three numbers separated by /.'],
          ['course-set']],
        [{ set: '24/2/5, 36/2/x, 48/4/12345678901234567' }, [
          'The exercise “36/2/x” is not Z/p\'/y1: three numbers separated by /.',
          'The exercise “48/4/12345678901234567” is not Z/p\'/y1: three numbers separated by /.',
        ], ['course-set']],
        [{ set: Array(11).fill('24/2/5').join(',') }, ['The exercises are at most 10 windings.'], ['course-set']],
        [{ set: '24/2/5', mastery: '101' }, ['The mastery score must be a whole number from 0 to 100.'],
          ['course-mastery']],
        [{ mastery: '7.5', practice: '2', lang: 'xx', version: '3' }, [
          'The practice must be 1 (all three phases), U (phase U alone) or 0 (none).',
          'The mastery score must be a whole number from 0 to 100.',
          'The language must be the student\'s browser\'s or one of the page\'s.',
          'The version must be SCORM 1.2 or SCORM 2004.',
        ], ['course-practice', 'course-mastery', 'course-lang', 'course-version']],
      ];
      for (const [values, problems, invalid] of cases) {
        await fill(page, values);
        await page.click('#course-download');
        const state = await dialogState(page);
        assert.deepEqual(state, { problems, invalid, made: '' }, JSON.stringify(values));
      }
      await sleep(500);
      assert.deepEqual(readdirSync(downloads), [], 'nothing was saved');
    }, { url: `${pageUrl}?z=24&p=2&y1=5&speed=6` });
  });

  test('saves a zip of each version: the page\'s own file as built, and build-course.sh\'s manifest', async () => {
    const downloads = mkdtempSync(path.join(work, 'saved-'));
    await withPage(browser(), async (page) => {
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await openDialog(page);
      // The page has run and changed since it was opened: its file is the same.
      await typeKeys(page, '24\r2\r5\r');
      for (const [i, { version, file }] of kVersions.entries()) {
        await fill(page, { ...kSettings, version });
        await page.click('#course-download');
        assert.deepEqual(await savedFiles(downloads, i + 1), kVersions.slice(0, i + 1).map((v) => v.file).sort());
        const state = await dialogState(page);
        assert.deepEqual(state.problems, []);
        assert.equal(state.made, `Saved as ${file}: upload it to the course platform.`);
        const zip = path.join(downloads, file);
        dialogPackages[version] = zip;
        assert.deepEqual(zipEntries(zip).sort(), ['imsmanifest.xml', 'schemes.html']);
        assert.ok(zipFile(zip, 'schemes.html').equals(readFileSync(pagePath)), 'the page as built');
        const script = scriptPackage(version);
        assert.equal(zipFile(zip, 'imsmanifest.xml').toString(), zipFile(script, 'imsmanifest.xml').toString());
      }
    }, { url: `${pageUrl}?lang=en` });
  });
});

// What a platform reads of the manifest and gives the page: the launch
// data, and the mastery score in each version's form.
function manifestGives(folder, version) {
  const manifest = readFileSync(path.join(folder, 'imsmanifest.xml'), 'utf8');
  const launchData = /<adlcp:data[Ff]rom(?:lms|LMS)>([^<]*)</.exec(manifest)[1];
  const mastery = version === '12' ? /<adlcp:masteryscore>([^<]*)</.exec(manifest)[1]
    : /<imsss:minNormalizedMeasure>([^<]*)</.exec(manifest)[1];
  return { launchData: launchData.replaceAll('&amp;', '&'), mastery };
}

describe('the packages in a course platform', () => {
  // Each package unzipped: the dialog's and build-course.sh's, of each version.
  const folders = {};
  const { openInPlatform } = coursePlatform(browser, () => {
    for (const { version } of kVersions) {
      for (const [way, zip] of [['dialog', dialogPackages[version]], ['script', scriptPackage(version)]]) {
        assert.ok(zip && existsSync(zip), `the ${way}'s package of ${version}`);
        folders[`${way}-${version}`] = path.join(work, `${way}-${version}`);
        execFileSync('unzip', ['-q', zip, '-d', folders[`${way}-${version}`]]);
      }
    }
    return { root: null, folders };
  });
  // Phase U of 12/1/5: 1 up, 6 down, 3 up, 8 down; of 18/1/7: 1 up, 8 down,
  // 3 up, 10 down, 5 up, 12 down. A wrong answer gives slot 1 (2 for a side
  // in slot 1) with the right direction.
  const windings = [answerKey(12, 1, 5), answerKey(18, 1, 7)].map((key) => key.filter((side) => side.phase === 'U'));
  // Each version's answers, the same from both ways: [the sides of each
  // winding answered wrongly, the score over both, the result against 70,
  // some of the interactions written: { its number: its fields }].
  const kAnswers = {
    12: [[[0], [3, 4]], 70, 'passed', {
      0: { id: 'urn:schemes:w1-12-1-5-U-side1', type: 'fill-in', student_response: '2 up',
           'correct_responses.0.pattern': '1 up', result: 'wrong' },
      1: { id: 'urn:schemes:w1-12-1-5-U-side2', type: 'fill-in', student_response: '6 down',
           'correct_responses.0.pattern': '6 down', result: 'correct' },
      7: { id: 'urn:schemes:w2-18-1-7-U-side4', type: 'fill-in', student_response: '1 down',
           'correct_responses.0.pattern': '10 down', result: 'wrong' },
    }],
    2004: [[[0, 2], [1, 4]], 60, 'failed', {
      0: { id: 'urn:schemes:w1-12-1-5-U-side1', type: 'fill-in', learner_response: '2 up',
           'correct_responses.0.pattern': '1 up', result: 'incorrect', 'objectives.0.id': 'urn:schemes:start' },
      2: { id: 'urn:schemes:w1-12-1-5-U-side3', type: 'fill-in', learner_response: '1 up',
           'correct_responses.0.pattern': '3 up', result: 'incorrect', 'objectives.0.id': 'urn:schemes:next-coil' },
      4: { id: 'urn:schemes:w2-18-1-7-U-side1', type: 'fill-in', learner_response: '1 up',
           'correct_responses.0.pattern': '1 up', result: 'correct', 'objectives.0.id': 'urn:schemes:start' },
      5: { id: 'urn:schemes:w2-18-1-7-U-side2', type: 'fill-in', learner_response: '1 down',
           'correct_responses.0.pattern': '8 down', result: 'incorrect', 'objectives.0.id': 'urn:schemes:coil-pitch' },
    }],
  };
  const runs = ['dialog', 'script'].flatMap((way) => ['12', '2004'].map((version) => [way, version]));
  test('the page in a platform\'s frame, served by a web host and run, makes its own file as built', async () => {
    const { host, sco, problems } = await openInPlatform({
      version: '1.2', package: 'dialog-12', launch: 'frame', cmi: { launch_data: 'z=24&p=2&y1=5&speed=6' },
    });
    const downloads = mkdtempSync(path.join(work, 'in-frame-'));
    try {
      const cdp = await host.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      assert.equal(await waitForScreen(sco, referenceScreen('24\r2\r5\r++++++')), 0);
      await openDialog(sco);
      await fill(sco, { ...kSettings, version: '2004' });
      await sco.click('#course-download');
      const [file] = await savedFiles(downloads, 1);
      assert.equal(file, 'windings-week-3-scorm2004.zip');
      assert.ok(zipFile(path.join(downloads, file), 'schemes.html').equals(readFileSync(pagePath)), 'the page as built');
      assert.deepEqual(problems, []);
    } finally {
      await host.close();
    }
  });

  for (const [way, version] of runs) {
    const [wrong, score, result, cases] = kAnswers[version];
    test(`${way === 'dialog' ? 'the dialog\'s' : 'build-course.sh\'s'} SCORM ${version} package: the set of two ` +
         `windings, phase U asked, in German; ${wrong.flat().length} of 10 wrong, ${score}: ${result}; ` +
         'every answer an interaction', async () => {
      const { runtime, masteryElement } = kVersions.find((v) => v.version === version);
      const gives = manifestGives(folders[`${way}-${version}`], version);
      assert.equal(gives.launchData, 'set=12/1/5,18/1/7&practice=U&lang=de');
      assert.equal(gives.mastery, version === '12' ? '70' : '0.7');
      const { host, sco, problems } = await openInPlatform({
        version: runtime, package: `${way}-${version}`, launch: 'frame', cmi: { launch_data: gives.launchData },
        gives: { [masteryElement]: gives.mastery },
      });
      try {
        assert.equal(await sco.evaluate(() => document.documentElement.lang), 'de');
        for (const [i, sides] of windings.entries()) {
          await answerQuestions(sco, sides, wrong[i], i === 0 ? 1 : windings[0].length + 1);
          assert.equal(await sco.$eval('#practice-score', (output) => output.dataset.total), '10');
          // Phases V and W are drawn as usual: at the fastest pace here.
          await sco.focus('#screen');
          await typeKeys(sco, '++++++');
          if (i > 0) break;
          await sco.waitForSelector('#practice-next-winding:not([hidden])', { timeout: 30000 });
          await sco.click('#practice-next-winding');
        }
        const state = await practiceScored(host, runtime, score, result);
        const written = interactionsWritten(state, runtime === '1.2' ? 'LMSSetValue' : 'SetValue');
        assert.equal(written.length, 10);
        for (const [n, fields] of Object.entries(cases)) {
          for (const [field, value] of Object.entries(fields)) assert.equal(written[n][field], value, `${n}.${field}`);
        }
        assert.equal(await sco.$eval('#practice-title', (title) => title.textContent),
                     'Selbst üben: jede Spulenseite einordnen');
        assert.deepEqual(problems, []);
      } finally {
        await host.close();
      }
    });
  }
});

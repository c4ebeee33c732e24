// The packages in a course platform: each package unzipped and launched in
// a frame of a page that hosts a real platform's runtime (course_host.mjs). The page starts the attempt incomplete, takes its exercise from
// the launch data, reports a whole winding drawn as completed with the time
// spent and commits it, a practice's score and result against the mastery
// score, and ends the session once when it is left; what
// the platform gives that the page cannot use, and a platform whose calls
// fail, are named in the notice while the program works as ever; where no
// platform can be reached the page is as it is without one.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { answerQuestions, coursePlatform, platformState, practiceScored } from './course_host.mjs';
import { answerKey } from './practice_support.mjs';
import {
  courseDirectory, pagePath, referenceScreen, sharedBrowser, typeKeys, waitAPace, waitForScreen,
} from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const browser = sharedBrowser();

const kVersions = [
  {
    version: '1.2',
    zip: 'schemes-scorm12.zip',
    calls: { initialize: 'LMSInitialize', get: 'LMSGetValue', set: 'LMSSetValue', commit: 'LMSCommit',
             finish: 'LMSFinish', error: 'LMSGetLastError' },
    status: (cmi) => cmi.core.lesson_status,
    sessionTimeElement: 'cmi.core.session_time',
    sessionTimeForm: /^[0-9]{4}:[0-5][0-9]:[0-5][0-9]\.[0-9]{2}$/,
    exit: { left: 'suspend', completed: '' },
    masteryElement: 'cmi.student_data.mastery_score',
  },
  {
    version: '2004',
    zip: 'schemes-scorm2004.zip',
    calls: { initialize: 'Initialize', get: 'GetValue', set: 'SetValue', commit: 'Commit',
             finish: 'Terminate', error: 'GetLastError' },
    status: (cmi) => cmi.completion_status,
    sessionTimeElement: 'cmi.session_time',
    sessionTimeForm: /^PT[0-9]+H[0-9]+M[0-9]+\.[0-9]{2}S$/,
    exit: { left: 'suspend', completed: 'normal' },
    masteryElement: 'cmi.scaled_passing_score',
  },
];

// The practice on the page keeps its score in practice_score.js, whose
// listeners the course platform's part is one of. practising.html, beside
// each package's schemes.html, is that page with its scripts bundled once
// more from the same modules, with a way into that score handed to the test
// (window.practiceEvents.tell('practiceStarts', { total }) and
// tell('practiceEnds', { right, asked, total, byPhase }), each answer
// tallied there as the practice tallies it), so that a test can tell the
// page what a practice would without answering its questions. Nothing else
// differs from the packaged page.
function writePractisingPage() {
  const web = path.dirname(pagePath);
  const entry = "import './main.js';\n" +
    "import { clearScore, endScore, startScore, tally } from './practice_score.js';\n" +
    'window.practiceEvents = {\n' +
    '  tell(name, result) {\n' +
    "    if (name === 'practiceStarts') {\n" +
    '      clearScore();\n' +
    '      startScore(result.total);\n' +
    '      return;\n' +
    '    }\n' +
    '    for (const [phase, { right, asked }] of Object.entries(result.byPhase)) {\n' +
    '      for (let i = 0; i < asked; i += 1) tally(phase, i < right);\n' +
    '    }\n' +
    '    endScore();\n' +
    '  },\n' +
    '};\n';
  // The build's own esbuild and options, as it wrote them beside the page.
  const [esbuild, ...options] = JSON.parse(readFileSync(path.join(web, 'page_bundler.json'), 'utf8'));
  const bundle = execFileSync(esbuild, options, {
    input: entry, cwd: path.join(here, '../../console/web/page'), encoding: 'utf8',
  });
  const shipped = `<script>${readFileSync(path.join(web, 'schemes_page.js'), 'utf8')}</script>`;
  for (const { version } of kVersions) {
    const parts = readFileSync(path.join(packages[version], 'schemes.html'), 'utf8').split(shipped);
    assert.equal(parts.length, 2, `the packaged page must hold the page's script (${web}/schemes_page.js) once`);
    writeFileSync(path.join(packages[version], 'practising.html'), parts.join(`<script>${bundle}</script>`));
  }
}

// The platform's server, with each package unzipped and the practising
// page beside its page.
const packages = {};  // version -> its unzipped folder
const { openInPlatform } = coursePlatform(browser, () => {
  const root = mkdtempSync(path.join(tmpdir(), 'schemes-course-'));
  for (const { version, zip } of kVersions) {
    packages[version] = path.join(root, version);
    execFileSync('unzip', ['-q', path.join(courseDirectory, zip), '-d', packages[version]]);
  }
  writePractisingPage();
  return { root, folders: packages };
});

const notice = (sco) => sco.evaluate(() => {
  const element = document.getElementById('notice');
  return { text: element.textContent, markup: element.querySelectorAll(':not(span)').length };
});

const kFast = '++++++++';
const kWinding = `24\r2\r5\r${kFast}`;

// Leaves the page: its frame goes to another page, or is removed.
async function leave(host, how) {
  await host.evaluate((way) => {
    const frame = document.getElementById('sco');
    if (way === 'removed') frame.remove();
    else frame.src = '/left.html';
  }, how);
}

for (const kind of kVersions) {
  const { version, calls } = kind;
  const count = (state, name) => state.calls.filter((call) => call[0] === name).length;
  // The time spent, as the page last wrote it (the runtime keeps it in a
  // form of its own).
  const sentSessionTime = (state) => state.calls.findLast((call) => call[0] === calls.set &&
    call[1] === kind.sessionTimeElement && call.at(-1) === 'true')?.[2];

  describe(`SCORM ${version}`, () => {
    test('a whole winding drawn: incomplete from the start, then completed with the time spent, ' +
         'committed, and finished once when the page is left', async () => {
      const { host, sco, problems } = await openInPlatform({ version, launch: 'frame' });
      try {
        let state = await platformState(host);
        assert.equal(kind.status(state.cmi), 'incomplete');
        assert.equal(count(state, calls.initialize), 1);
        await typeKeys(sco, kWinding);
        assert.equal(await waitForScreen(sco, referenceScreen(kWinding)), 0);
        await host.waitForFunction((v) => (v === '1.2' ? window.runtimeApi.cmi.core.lesson_status
          : window.runtimeApi.cmi.completion_status) === 'completed', { timeout: 30000 }, version);
        state = await platformState(host);
        assert.match(sentSessionTime(state), kind.sessionTimeForm);
        // The result is committed after it is written.
        const lastSet = state.calls.findLastIndex((call) => call[0] === calls.set);
        assert.ok(state.calls.slice(lastSet).some((call) => call[0] === calls.commit && call.at(-1) === 'true'),
                  JSON.stringify(state.calls.slice(lastSet)));
        assert.equal(count(state, calls.finish), 0);
        await leave(host, 'navigated');
        await host.waitForFunction((name) => window.calls.some((call) => call[0] === name),
                                   { timeout: 30000 }, calls.finish);
        state = await platformState(host);
        assert.deepEqual(state.calls.filter((call) => call[0] === calls.finish), [[calls.finish, '', 'true']]);
        assert.equal(version === '1.2' ? state.cmi.core.exit : state.cmi.exit, kind.exit.completed);
        assert.equal(kind.status(state.cmi), 'completed');
        assert.deepEqual(problems, []);
      } finally {
        await host.close();
      }
    });

    test('left before the winding is drawn: finished once, incomplete and suspended', async () => {
      const { host, sco, problems } = await openInPlatform({ version, launch: 'frame' });
      try {
        await typeKeys(sco, '24\r');
        await leave(host, 'removed');
        await host.waitForFunction((name) => window.calls.some((call) => call[0] === name),
                                   { timeout: 30000 }, calls.finish);
        // Nothing more comes after the finish, not within a pace of the run
        // (a second: no speed key was typed) and two of the platform's frames.
        await waitAPace(host, 1);
        const state = await platformState(host);
        assert.equal(count(state, calls.finish), 1);
        assert.equal(state.calls.at(-1)[0], calls.finish);
        assert.equal(kind.status(state.cmi), 'incomplete');
        assert.equal(version === '1.2' ? state.cmi.core.exit : state.cmi.exit, kind.exit.left);
        assert.match(sentSessionTime(state), kind.sessionTimeForm);
        assert.deepEqual(problems, []);
      } finally {
        await host.close();
      }
    });

    test('the launch data starts the given exercise', async () => {
      const cmi = { launch_data: `z=36&p=2&y1=7&speed=6&groups=aiding` };
      const { host, sco, problems } = await openInPlatform({ version, launch: 'frame', cmi });
      try {
        assert.equal(await waitForScreen(sco, referenceScreen('36\r2\r7\r++++++', '--groups', 'aiding')), 0);
        assert.deepEqual(await notice(sco), { text: '', markup: 0 });
        assert.deepEqual(problems, []);
      } finally {
        await host.close();
      }
    });

    test('a bad value in the launch data and a bad mastery score are named in the notice, ' +
         'never typed, never markup', async () => {
      const cmi = {
        launch_data: `?z=36&p=2&y1=${encodeURIComponent('<img src=x onerror=alert(1)>')}&palette=dark`,
      };
      const gives = { [kind.masteryElement]: version === '1.2' ? '<b>80</b>' : '80' };
      const { host, sco, problems } = await openInPlatform({ version, launch: 'frame', cmi, gives });
      try {
        const { text, markup } = await notice(sco);
        assert.equal(markup, 0);
        assert.match(text, /The link's value for y1 is not typed/);
        assert.match(text, /The link's palette is not used/);
        assert.ok(text.includes(`The course platform's mastery score (${kind.masteryElement}) cannot be read: ` +
                                'a score of 80 or more passes.'), text);
        // z and p typed; y1 is the student's to type.
        await typeKeys(sco, `7\r${kFast}`);
        assert.equal(await waitForScreen(sco, referenceScreen(`36\r2\r7\r${kFast}`)), 0);
        assert.deepEqual(problems, []);
      } finally {
        await host.close();
      }
    });

    // [what the platform does, the sentence of the notice]
    const failures = [
      [{ refuse: { call: calls.initialize, code: '101' } },
        `The course platform refused ${calls.initialize}() (error 101): your result may not be recorded.`],
      [{ refuse: { call: calls.set, code: '405' } },
        `The course platform refused ${calls.set}(${version === '1.2' ? 'cmi.core.lesson_status' : 'cmi.completion_status'}) (error 405): your result may not be recorded.`],
      [{ refuse: { call: calls.commit, code: '391' } },
        `The course platform refused ${calls.commit}() (error 391): your result may not be recorded.`],
      [{ throws: true },
        `The course platform did not answer ${calls.initialize}(): your result may not be recorded.`],
    ];
    for (const [failing, sentence] of failures) {
      test(`a platform that ${failing.throws ? 'throws on every call' : `refuses ${failing.refuse.call}`}: ` +
           'a notice, and the program works', async () => {
        const { host, sco, problems } = await openInPlatform({ version, launch: 'frame', ...failing });
        try {
          assert.deepEqual(await notice(sco), { text: sentence, markup: 0 });
          await typeKeys(sco, kWinding);
          assert.equal(await waitForScreen(sco, referenceScreen(kWinding)), 0);
          assert.deepEqual(problems, []);
        } finally {
          await host.close();
        }
      });
    }

    // A practice given as the launch data, answered in the packaged page as
    // a student answers it: [the sides answered wrongly, the score, the
    // result against the mastery score of 80].
    const sides = answerKey(24, 2, 5);
    for (const [wrong, score, result] of [[[], 100, 'passed'], [[1, 2, 4, 8, 12, 13], 75, 'failed']]) {
      test(`the launch data's practice answered with ${wrong.length} of 24 wrong: score ${score}, ${result}, ` +
           'and the screen of a plain run', async () => {
        const cmi = { launch_data: 'z=24&p=2&y1=5&speed=6&practice=1' };
        const { host, sco, problems } = await openInPlatform({ version, launch: 'frame', cmi });
        try {
          await answerQuestions(sco, sides, wrong);
          assert.equal(await waitForScreen(sco, referenceScreen('24\r2\r5\r++++++')), 0);
          const state = await practiceScored(host, version, score, result);
          if (version === '2004') assert.equal(state.cmi.completion_status, 'completed');
          assert.deepEqual(problems, []);
        } finally {
          await host.close();
        }
      });
    }

    // A practice of 24 / 2 / 5, which asks 24 questions, told to the page
    // as the practice tells it: [right at the first try, the mastery score
    // the platform gives (none: 80), the score, the result].
    const practices = [
      [24, null, 100, 'passed'],
      [18, null, 75, 'failed'],
      [18, 70, 75, 'passed'],
      [19, 80, 79, 'failed'],
      [0, null, 0, 'failed'],
    ];
    for (const [right, mastery, score, result] of practices) {
      test(`a practice with ${right} of 24 right, mastery score ${mastery ?? 'none (80)'}: ` +
           `score ${score}, ${result}, completed, and left normally`, async () => {
        const gives = mastery === null ? {}
          : { [kind.masteryElement]: version === '1.2' ? String(mastery) : String(mastery / 100) };
        const { host, sco, problems } = await openInPlatform({ version, launch: 'frame', page: 'practising.html',
                                                               gives });
        try {
          await sco.evaluate(() => window.practiceEvents.tell('practiceStarts', { total: 24 }));
          await typeKeys(sco, kWinding);
          assert.equal(await waitForScreen(sco, referenceScreen(kWinding)), 0);
          const byPhase = { U: { right: Math.min(right, 8), asked: 8 },
                            V: { right: Math.min(Math.max(right - 8, 0), 8), asked: 8 },
                            W: { right: Math.max(right - 16, 0), asked: 8 } };
          await sco.evaluate((end) => window.practiceEvents.tell('practiceEnds', end),
                             { right, asked: 24, total: 24, byPhase });
          let state = await practiceScored(host, version, score, result);
          if (version === '2004') {
            assert.equal(String(state.cmi.score.scaled), String(score / 100));
            assert.equal(state.cmi.completion_status, 'completed');
          } else {
            // The whole winding drawn in a practice is no plain run: its
            // lesson status is the practice's result, never "completed".
            const statuses = state.calls.filter((call) => call[0] === calls.set &&
              call[1] === 'cmi.core.lesson_status').map((call) => call[2]);
            assert.deepEqual(statuses, ['incomplete', result]);
          }
          assert.match(sentSessionTime(state), kind.sessionTimeForm);
          const lastSet = state.calls.findLastIndex((call) => call[0] === calls.set);
          assert.ok(state.calls.slice(lastSet).some((call) => call[0] === calls.commit && call.at(-1) === 'true'),
                    JSON.stringify(state.calls.slice(lastSet)));
          assert.deepEqual(await notice(sco), { text: '', markup: 0 });
          await leave(host, 'navigated');
          await host.waitForFunction((name) => window.calls.some((call) => call[0] === name),
                                     { timeout: 30000 }, calls.finish);
          state = await platformState(host);
          assert.equal(count(state, calls.finish), 1);
          assert.equal(version === '1.2' ? state.cmi.core.exit : state.cmi.exit, kind.exit.completed);
          assert.equal(version === '1.2' ? state.cmi.core.lesson_status : state.cmi.success_status, result);
          assert.deepEqual(problems, []);
        } finally {
          await host.close();
        }
      });
    }
  });
}

describe('the page opened by the platform in a window of its own', () => {
  test('finds the runtime through its opener, and a whole winding drawn is completed', async () => {
    const { host, sco, problems } = await openInPlatform({ version: '1.2', launch: 'window' });
    try {
      await typeKeys(sco, kWinding);
      assert.equal(await waitForScreen(sco, referenceScreen(kWinding)), 0);
      await host.waitForFunction(() => window.runtimeApi.cmi.core.lesson_status === 'completed',
                                 { timeout: 30000 });
      assert.deepEqual(problems, []);
    } finally {
      await host.close();
    }
  });
});

describe('no platform the page can reach', () => {
  // A page of the same site without a runtime; a platform's page of
  // another site, whose runtime the browser keeps out of the page's reach.
  for (const [setup, what] of [[{ launch: 'none' }, 'a page without a runtime'],
    [{ launch: 'frame', otherSite: true }, 'a platform of another site']]) {
    test(`in a frame of ${what}: the page is as it is without one`, async () => {
      const { host, sco, problems } = await openInPlatform({ version: '1.2', ...setup });
      try {
        await typeKeys(sco, kWinding);
        assert.equal(await waitForScreen(sco, referenceScreen(kWinding)), 0);
        assert.deepEqual(await notice(sco), { text: '', markup: 0 });
        assert.deepEqual((await platformState(host)).calls, []);
        assert.deepEqual(problems, []);
      } finally {
        await host.close();
      }
    });
  }
});

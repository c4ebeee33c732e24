// A course platform for the tests: a page that hosts a real platform's
// runtime (scorm-again's SCORM 1.2 or 2004 API, on the page's parent
// window as SCORM asks) and launches a package's page in a frame or a
// window of its own, served with the unzipped packages on 127.0.0.1
// (`localhost` is the same server as another site), in headless Chromium.
// The platform's side records every call the page makes.
import assert from 'node:assert/strict';
import { readFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { answer, waitForGoOn, waitForQuestion } from './practice_support.mjs';
import { waitForState } from './support.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const runtimeDirectory = path.join(here, 'node_modules/scorm-again/dist');

// The platform's page. Its setup (in the query, as JSON): version, cmi (the
// data the platform gives: launch data, mastery score), gives (element ->
// text: what GetValue answers for it, where the runtime itself would keep
// no such value), refuse ({ call,
// code }: that call answers "false" and the error code), throws (every call
// throws), launch ("frame", "window": opened as a window of its own, or
// "none": a page of the same site without a runtime). Every call the page
// makes is recorded in window.calls as [name, ...arguments, result].
const kHostPage = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>A course platform</title>
<script src="/runtime/scorm12.js"></script>
<script src="/runtime/scorm2004.js"></script>
<script>
const setup = JSON.parse(new URLSearchParams(location.search).get('setup'));
const names = setup.version === '1.2'
  ? ['LMSInitialize', 'LMSFinish', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSGetLastError',
     'LMSGetErrorString', 'LMSGetDiagnostic']
  : ['Initialize', 'Terminate', 'GetValue', 'SetValue', 'Commit', 'GetLastError', 'GetErrorString',
     'GetDiagnostic'];
const errorNames = names.slice(5);
const api = setup.version === '1.2' ? new Scorm12API({ logLevel: 5 }) : new Scorm2004API({ logLevel: 5 });
api.loadFromJSON(setup.cmi || {});
window.runtimeApi = api;
window.calls = [];
let refusedCode = null;
const runtime = {};
for (const name of names) {
  runtime[name] = (...args) => {
    let result;
    if (setup.throws) {
      calls.push([name, ...args, 'thrown']);
      throw new Error('the runtime is out of order');
    }
    if (name === names[5] && refusedCode !== null) {
      result = refusedCode;
    } else if (name === names[2] && setup.gives && args[0] in setup.gives) {
      result = setup.gives[args[0]];
    } else if (setup.refuse && setup.refuse.call === name) {
      refusedCode = setup.refuse.code;
      result = 'false';
    } else {
      if (!errorNames.includes(name)) refusedCode = null;
      result = api[name](...args);
    }
    calls.push([name, ...args, result]);
    return result;
  };
}
if (setup.launch !== 'none') window[setup.version === '1.2' ? 'API' : 'API_1484_11'] = runtime;
</script></head>
<body><main><h1>A course platform</h1></main></body>
<script>
const sco = setup.scoUrl;
if (setup.launch === 'window') {
  window.sco = window.open(sco, 'sco', 'width=1280,height=800');
} else {
  const frame = document.createElement('iframe');
  frame.id = 'sco';
  frame.title = 'Schemes';
  frame.width = 1280;
  frame.height = 800;
  frame.src = sco;
  document.body.append(frame);
}
</script></html>`;

const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.xml': 'application/xml' };

// Starts the platform's server before the file's tests, once
// `preparePackages()` has unzipped the packages ({ root: the folder to
// remove afterwards, folders: { name: the unzipped package's folder } }),
// and stops it after them. Returns openInPlatform and platformState for
// `browser()`'s pages; a setup names its package by `setup.package`, else
// by its version.
export function coursePlatform(browser, preparePackages) {
  let server;
  let port;
  let packages = { root: null, folders: {} };
  before(async () => {
    packages = await preparePackages();
    server = http.createServer((request, response) => {
      const { pathname } = new URL(request.url, 'http://127.0.0.1');
      let file = null;
      if (pathname === '/host.html') {
        response.writeHead(200, { 'Content-Type': kTypes['.html'] });
        response.end(kHostPage);
        return;
      }
      if (pathname === '/favicon.ico') {
        response.writeHead(204);
        response.end();
        return;
      }
      if (pathname === '/left.html') {
        response.writeHead(200, { 'Content-Type': kTypes['.html'] });
        response.end('<!doctype html><title>Elsewhere</title>');
        return;
      }
      const runtime = /^\/runtime\/(scorm12|scorm2004)\.js$/.exec(pathname);
      if (runtime) file = path.join(runtimeDirectory, `${runtime[1]}.js`);
      const packaged = /^\/package\/([\w.-]+)\/([a-z]+\.(?:html|xml))$/.exec(pathname);
      if (packaged && packaged[1] in packages.folders) file = path.join(packages.folders[packaged[1]], packaged[2]);
      try {
        const body = readFileSync(file);
        response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] });
        response.end(body);
      } catch {
        response.writeHead(404);
        response.end();
      }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    port = server.address().port;
  });
  after(async () => {
    server?.closeAllConnections();
    await new Promise((resolve) => server ? server.close(resolve) : resolve());
    if (packages.root) rmSync(packages.root, { recursive: true, force: true });
  });

  // The page in the platform: the platform's page, and the page of the
  // package (its frame, or its window) as a page the helpers can drive,
  // with the keyboard of the window it is in. setup.page: the package's
  // page to launch, schemes.html unless it is practising.html.
  async function openInPlatform(setup) {
    const host = await browser().newPage();
    const problems = [];
    const watch = (target) => {
      target.on('pageerror', (error) => problems.push(error.message));
      target.on('console', (message) => {
        if (message.type() === 'error') problems.push(message.text());
      });
    };
    watch(host);
    await host.setViewport({ width: 1400, height: 900 });
    const scoHost = setup.otherSite ? 'localhost' : '127.0.0.1';
    const scoFile = setup.page ?? 'schemes.html';
    const scoUrl = `http://${scoHost}:${port}/package/${setup.package ?? setup.version}/${scoFile}`;
    const full = { scoUrl, ...setup };
    const popup = setup.launch === 'window'
      ? new Promise((resolve) => host.once('popup', resolve)) : null;
    await host.goto(`http://127.0.0.1:${port}/host.html?setup=${encodeURIComponent(JSON.stringify(full))}`);
    let scoPage = host;
    let frame;
    if (popup) {
      scoPage = await popup;
      watch(scoPage);
      frame = scoPage.mainFrame();
    } else {
      frame = await host.waitForFrame((f) => f.url().endsWith(`/${scoFile}`));
    }
    const sco = new Proxy(frame, {
      get: (target, key) => {
        if (key === 'keyboard') return scoPage.keyboard;
        const value = target[key];
        return typeof value === 'function' ? value.bind(target) : value;
      },
    });
    await waitForState(sco, 'running');
    await frame.focus('#screen');
    return { host, sco, problems };
  }

  return { openInPlatform, platformState };
}

// What the platform holds: its data model as the runtime keeps it, and
// the calls the page made.
export const platformState = (host) => host.evaluate(() => ({
  cmi: JSON.parse(JSON.stringify(window.runtimeApi.cmi)),
  calls: window.calls,
}));

// The interactions the page wrote, in the order of their numbers, each
// { field: value } as written (`set`: the runtime's name of SetValue).
export function interactionsWritten(state, set) {
  const written = [];
  for (const [name, element, value] of state.calls) {
    const match = name === set && /^cmi\.interactions\.([0-9]+)\.(.+)$/.exec(element);
    if (!match) continue;
    written[Number(match[1])] ??= {};
    written[Number(match[1])][match[2]] = value;
  }
  return written;
}

// Waits until the platform holds the practice's result (passed or failed),
// checks the score it was given, 0 to 100, and returns the platform's state.
export async function practiceScored(host, version, score, result) {
  const resultOf = version === '1.2' ? () => window.runtimeApi.cmi.core.lesson_status
    : () => window.runtimeApi.cmi.success_status;
  await host.waitForFunction(`(${resultOf})() === ${JSON.stringify(result)}`, { timeout: 30000 });
  const state = await platformState(host);
  const scored = version === '1.2' ? state.cmi.core.score : state.cmi.score;
  assert.deepEqual([scored.raw, scored.min, scored.max].map(String), [String(score), '0', '100']);
  return state;
}

// Answers the practice's questions in order as a student at a keyboard
// does, `sides` from the answer key: those whose index `wrong` holds with
// a wrong slot, and then goes on with Enter. The first is the question
// numbered `from` (a set's later winding goes on counting).
export async function answerQuestions(sco, sides, wrong, from = 1) {
  for (const [i, side] of sides.entries()) {
    await waitForQuestion(sco, from + i);
    if (!wrong.includes(i)) {
      await answer(sco, side.slot, side.direction, false);
      continue;
    }
    await answer(sco, side.slot === '1' ? '2' : '1', side.direction, false);
    await sco.waitForFunction(() => document.getElementById('practice-panel').dataset.state === 'told',
                              { timeout: 30000 });
    await waitForGoOn(sco);
    await sco.keyboard.press('Enter');
  }
}

// WebKit, as Safari's engine runs the page: WebKitGTK's MiniBrowser driven
// through its WebDriver (WebKitWebDriver, Debian's webkit2gtk-driver), with
// selenium-webdriver as the client. MiniBrowser is a window of its own: it
// needs a display (scripts/test.sh starts Xvfb where there is none). Where
// WebKit cannot be started, the promise fails with a line that says why.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import net from 'node:net';

import { Builder, Key } from 'selenium-webdriver';

const kDriver = process.env.WEBKIT_WEBDRIVER ?? '/usr/bin/WebKitWebDriver';

// MiniBrowser stands where Debian's WebKitGTK package puts it, in the
// machine's library folder.
function miniBrowserPath() {
  if (process.env.WEBKIT_MINIBROWSER) return process.env.WEBKIT_MINIBROWSER;
  let files = '';
  try {
    files = execFileSync('dpkg', ['-L', 'libwebkit2gtk-4.1-0'], { encoding: 'utf8' });
  } catch {
    return null;
  }
  return files.split('\n').find((file) => file.endsWith('/MiniBrowser')) ?? null;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// `promise`, or an error saying `what` did not come within `seconds`.
function within(seconds, what, promise) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} did not come within ${seconds} s`)), seconds * 1000);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Starts WebKitWebDriver and a MiniBrowser session. The page is loaded with
// the strategy "none": get() returns as the navigation begins, so that the
// test sees the page while it starts. Returns { driver, quit() }.
export async function launchWebKit() {
  const cannot = (why) => new Error(`WebKit cannot be started: ${why}`);
  if (!process.env.DISPLAY) {
    throw cannot('MiniBrowser needs a display and DISPLAY is not set (scripts/test.sh starts Xvfb)');
  }
  if (!existsSync(kDriver)) throw cannot(`${kDriver} is missing (Debian's webkit2gtk-driver)`);
  const browser = miniBrowserPath();
  if (!browser || !existsSync(browser)) {
    throw cannot('MiniBrowser is missing (Debian\'s libwebkit2gtk-4.1-0)');
  }
  const port = await freePort();
  const service = spawn(kDriver, [`--port=${port}`, '--host=127.0.0.1'], { stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  service.stderr.on('data', (chunk) => { said += chunk; });
  const ended = new Promise((resolve) => service.on('exit', resolve));
  const stop = async () => {
    if (service.exitCode === null && service.signalCode === null) service.kill();
    await ended;
  };
  try {
    const driver = await sessionOn(port, browser);
    return {
      driver,
      async quit() {
        try {
          await within(30, 'the end of the session', driver.quit());
        } finally {
          await stop();
        }
      },
    };
  } catch (error) {
    await stop();
    throw cannot(`${error.message}${said ? `; WebKitWebDriver said: ${said.trim()}` : ''}`);
  }
}

// Whether something listens at the port.
function listening(port) {
  return new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => {
      socket.end();
      resolve(true);
    });
    socket.on('error', () => resolve(false));
  });
}

// The driver takes a moment to listen: at most 30 seconds. MiniBrowser
// that cannot open its window (a display that is gone) never answers: the
// session is waited for 60 seconds at most.
async function sessionOn(port, browser) {
  for (const deadline = Date.now() + 30000; !(await listening(port));) {
    if (Date.now() > deadline) throw new Error('WebKitWebDriver did not listen');
    await sleep(100);
  }
  return within(60, 'MiniBrowser\'s session', new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
    browserName: 'MiniBrowser',
    pageLoadStrategy: 'none',
    'webkitgtk:browserOptions': { binary: browser, args: ['--automation'] },
  }).build());
}

// The page in a WebKit session as the browser tests use a tab: run(fn)
// gives what fn() returns in the page (fn takes no arguments and uses
// nothing from outside), type(keys) types characters as a user does, \r for
// Enter.
export function webKitTab(driver) {
  return {
    run: (fn) => driver.executeScript(`return (${fn})();`),
    type: async (keys) => {
      await driver.actions({ async: true }).sendKeys(keys.replaceAll('\r', Key.ENTER)).perform();
    },
  };
}

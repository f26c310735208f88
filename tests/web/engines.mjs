// The three browser engines behind one small interface, for the walk of the lesson in each: Chromium through
// playwright-core (as the other browser tests), Firefox ESR over WebDriver BiDi through puppeteer-core, and
// WebKitGTK's MiniBrowser through WebKitWebDriver (classic WebDriver over HTTP) on an Xvfb display of its own.
// An engine is started once; a tab of it has goto, evaluate, keys, reload and close, and waits by polling a
// condition in the page.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';

import { launch, root } from './harness.mjs';
import { freePort, listening } from './servers.mjs';

const require = createRequire(path.join(root, 'web', 'package.json'));
const WAIT_MS = 30000;
const VIEWPORT = { width: 1280, height: 800 };
export const ENGINE_NAMES = ['chromium', 'firefox', 'webkit'];

const FIREFOX = process.env.FIREFOX ?? '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// Polls `check` until it gives something other than a false value, which it resolves to; a check that fails (the
// page between two documents) is tried again.
async function poll(check, what) {
  const until = Date.now() + WAIT_MS;
  for (;;) {
    let failure = '';
    const value = await check().catch((error) => { failure = ` (last: ${error.message})`; });
    if (value) return value;
    if (Date.now() > until) throw new Error(`waited in vain for ${what}${failure}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// A tab over an engine's own calls: `call.evaluate(fn, arg)`, `call.key(name)` with a key name as the web's
// KeyboardEvent.key has it ("Enter", "Escape", "f"), `call.goto(url)`, `call.reload()`, `call.close()`.
function tab(name, call) {
  const self = {
    engine: name,
    evaluate: call.evaluate,
    goto: call.goto,
    close: call.close,
    reload: call.reload,
    // Keys as characters, "\r" as Enter.
    async type(keys) {
      for (const key of keys) await call.key(key === '\r' ? 'Enter' : key);
    },
    waitFor: (fn, arg, what = String(fn)) => poll(() => self.evaluate(fn, arg), what),
  };
  return self;
}

// Playwright's and puppeteer's pages answer the same calls.
const pageCalls = (page, context) => ({
  evaluate: (fn, arg) => page.evaluate(fn, arg), key: (key) => page.keyboard.press(key), goto: (to) => page.goto(to),
  reload: () => page.reload(), close: () => context.close(),
});

async function chromium() {
  const browser = await launch();
  return {
    name: 'chromium',
    async open(url) {
      const context = await browser.newContext({ viewport: VIEWPORT });
      const page = await context.newPage();
      await page.goto(url);
      return tab('chromium', pageCalls(page, context));
    },
    close: () => browser.close(),
  };
}

async function firefox() {
  const puppeteer = require('puppeteer-core');
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true,
                                           defaultViewport: VIEWPORT });
  return {
    name: 'firefox',
    async open(url) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(url);
      return tab('firefox', pageCalls(page, context));
    },
    close: () => browser.close(),
  };
}

// WebDriver's codes for the keys without a character.
const WEBDRIVER_KEYS = { Enter: '\uE007', Escape: '\uE00C', Backspace: '\uE003', Tab: '\uE004' };

async function webkit() {
  // Xvfb picks a free display itself and writes its number on the descriptor given.
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                     { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
    xvfb.once('exit', (code) => reject(new Error(`Xvfb ended (status ${code}) before it gave a display`)));
    xvfb.once('error', (error) => reject(new Error(`Xvfb did not start: ${error.message}`)));
  });
  const port = await freePort();
  let log = '';
  const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`], { env: { ...process.env, DISPLAY: display },
                                                            stdio: ['ignore', 'ignore', 'pipe'] });
  driver.stderr.on('data', (chunk) => { log += chunk; });
  const stop = () => {
    driver.kill('SIGTERM');
    xvfb.kill('SIGTERM');
  };
  try {
    await listening(port, driver, () => log);
  } catch (error) {
    stop();
    throw error;
  }

  const command = async (method, where, body) => {
    const response = await fetch(`http://127.0.0.1:${port}${where}`, {
      method, headers: { 'Content-Type': 'application/json' }, body: body ? JSON.stringify(body) : undefined,
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${method} ${where}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  };
  const sessions = new Set();
  return {
    name: 'webkit',
    // A session is a browser of its own: a new one starts with nothing kept.
    async open(url) {
      const { sessionId } = await command('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } } });
      sessions.add(sessionId);
      const session = `/session/${sessionId}`;
      await command('POST', `${session}/window/rect`, VIEWPORT);
      const goto = (to) => command('POST', `${session}/url`, { url: to });
      await goto(url);
      const key = (name) => {
        const value = WEBDRIVER_KEYS[name] ?? name;
        return command('POST', `${session}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions: [
          { type: 'keyDown', value }, { type: 'keyUp', value }] }] });
      };
      const evaluate = (fn, arg) => command('POST', `${session}/execute/sync`, {
        script: `return (${fn}).apply(null, arguments);`, args: [arg ?? null] });
      const close = async () => {
        sessions.delete(sessionId);
        await command('DELETE', session);
      };
      const reload = () => command('POST', `${session}/refresh`, {});
      return tab('webkit', { evaluate, key, goto, reload, close });
    },
    async close() {
      await Promise.all([...sessions].map((id) => command('DELETE', `/session/${id}`).catch(() => {})));
      stop();
    },
  };
}

const STARTS = { chromium, firefox, webkit };
export const startEngine = (name) => STARTS[name]();

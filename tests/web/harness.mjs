// The browser tests' harness: the built site served locally, headless Chromium through
// playwright-core, and the page's screen read back through the terminal's buffer.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');
const require = createRequire(path.join(root, 'web', 'package.json'));
const { chromium } = require('playwright-core');

export const SITE = process.env.MERIDANTE_SITE ?? path.join(root, 'build-web', 'site');
const WAIT_MS = 15000;

// Serves the site on a free port; resolves to { url, stop }.
export function serve(site = SITE) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts', 'web-serve.py'), site, '0'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.on('error', reject);
    // Also when the tests end by an error, the server ends with them.
    process.on('exit', () => server.kill());
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (found) resolve({ url: found[0], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

export function launch() {
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true, args });
}

// One page of the lesson; every request it makes is noted, so that a test can see that none
// left the site.
export async function openLesson(browser, url, viewport = { width: 1280, height: 800 }) {
  const page = await browser.newPage({ viewport });
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(url);
  return { page, requests, errors };
}

// The terminal's 26 rows: the screen's 25 and the closing line's.
export function rows(page) {
  return page.evaluate(() => {
    const buffer = window.meridantePage.term.buffer.active;
    const out = [];
    for (let i = 0; i < 26; ++i) out.push(buffer.getLine(i).translateToString());
    return out;
  });
}

export async function dump(page) {
  return (await rows(page)).map((row, i) => `${String(i + 1).padStart(2)}|${row}`).join('\n');
}

// Waits until some row (1-based `row`, or any) contains `text`, or starts with it when `start`.
export async function waitForText(page, text, { row = 0, start = false, timeout = WAIT_MS } = {}) {
  try {
    await page.waitForFunction(([wanted, row, start]) => {
      const term = window.meridantePage && window.meridantePage.term;
      if (!term) return false;
      const buffer = term.buffer.active;
      for (let i = row ? row - 1 : 0; i < (row ? row : 26); ++i) {
        const line = buffer.getLine(i).translateToString();
        if (start ? line.startsWith(wanted) : line.includes(wanted)) return true;
      }
      return false;
    }, [text, row, start], { timeout, polling: 'raf' });
  } catch (error) {
    throw new Error(`no "${text}"${row ? ` in row ${row}` : ''} on the screen:\n${await dump(page)}`);
  }
}

// Types keys: characters as typed, "\r" as Enter.
export async function type(page, keys) {
  for (const key of keys) {
    if (key === '\r') await page.keyboard.press('Enter');
    else await page.keyboard.type(key);
  }
}

// Types keys and waits for what the next screen shows.
export async function step(page, keys, shows, options) {
  await type(page, keys);
  await waitForText(page, shows, options);
}

export const MENU = 'MENU PRINCIPAL:';

export async function reachMenu(page) {
  await waitForText(page, 'PRESSIONE ESPACO PARA CONTINUAR');
  await step(page, ' ', MENU);
}

// Defines window.meridanteComparePicture(reference) in the page: the number of canvas pixels that
// differ from the reference picture (640 x 176 '0'/'1' characters, row by row), each reference
// pixel taken as the rectangle from floor(x * W / 640) to floor((x + 1) * W / 640) across and the
// same down; -1 while no picture shows.
export function installPictureComparison(page) {
  return page.evaluate(() => {
    window.meridanteComparePicture = (reference) => {
      const canvas = window.meridantePage.canvas;
      if (canvas.hidden || canvas.width === 0) return -1;
      const width = 640;
      const height = reference.length / width;
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const spans = (count, size) => {
        const of = new Int32Array(size);
        for (let i = 0; i < count; ++i) {
          for (let c = Math.floor(i * size / count); c < Math.floor((i + 1) * size / count); ++c) of[c] = i;
        }
        return of;
      };
      const column = spans(width, canvas.width);
      const row = spans(height, canvas.height);
      let wrong = 0;
      for (let y = 0; y < canvas.height; ++y) {
        for (let x = 0; x < canvas.width; ++x) {
          const lit = reference.charCodeAt(row[y] * width + column[x]) === 49;
          const at = (y * canvas.width + x) * 4;
          const want = lit ? 255 : 0;
          if (data[at] !== want || data[at + 1] !== want || data[at + 2] !== want || data[at + 3] !== 255) ++wrong;
        }
      }
      return wrong;
    };
  });
}

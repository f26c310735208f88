// The browser tests' harness: the built site served locally (with faults on request), headless
// Chromium through playwright-core, and the page's screen read back from its text copy
// (#screen-text) and from the canvas's pixels.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');
const require = createRequire(path.join(root, 'web', 'package.json'));
const { chromium } = require('playwright-core');

export const SITE = process.env.MERIDANTE_SITE ?? path.join(root, 'build-web', 'site');
// The whole lesson in one file, which the build leaves beside the site's folder.
export const SINGLE_FILE = path.join(path.dirname(SITE), 'meridante.html');
const WAIT_MS = 15000;

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.bin': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
};

// Serves the site on a free port of 127.0.0.1; `types` overrides the type sent for a file name,
// `missing` lists files answered with 404. Resolves to { url, stop }.
export function serve({ site = SITE, types = {}, missing = [] } = {}) {
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(site, name);
    if (missing.includes(name) || !file.startsWith(site) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
      return;
    }
    response.writeHead(200, { 'Content-Type': types[name] ?? TYPES[path.extname(name)] ?? 'application/octet-stream',
                              'Cache-Control': 'no-cache' });
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    // A test that fails before stopping it does not keep the test process alive.
    server.unref();
    server.listen(0, '127.0.0.1', () => {
      // Stopped, it also drops the connections that browsers keep open, so that nothing more reaches it.
      const stop = () => {
        server.close();
        server.closeAllConnections();
      };
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, stop });
    });
  });
}

// Headless Chromium; `args` are added to its command line, `env` to its environment (a
// fontconfig file of a test's own, say).
export function launch({ args = [], env } = {}) {
  const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true,
                           args: [...sandbox, ...args], env: env ? { ...process.env, ...env } : undefined });
}

// One page of the lesson; every request it makes is noted, so that a test can see that none left
// the site, and every error.
export async function openLesson(browser, url, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, ...options });
  const page = await context.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(url);
  return { page, context, requests, errors, close: () => context.close() };
}

// The screen's 25 rows as the page's text copy has them (frames, shades and blocks left out).
export function rows(page) {
  return page.evaluate(() => [...document.querySelectorAll('#screen-text > div')].map((row) => row.textContent));
}

export async function dump(page) {
  return (await rows(page)).map((row, i) => `${String(i + 1).padStart(2)}|${row}`).join('\n');
}

// Waits until some row (1-based `row`, or any) contains `text`, or starts with it when `start`.
export async function waitForText(page, text, { row = 0, start = false, timeout = WAIT_MS } = {}) {
  try {
    await page.waitForFunction(([wanted, row, start]) => {
      const lines = [...document.querySelectorAll('#screen-text > div')].map((line) => line.textContent);
      return lines.slice(row ? row - 1 : 0, row ? row : 25)
        .some((line) => (start ? line.startsWith(wanted) : line.includes(wanted)));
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

// The sine plot's picture as the model draws it: its 176 pixel rows of '0' and '1' for `cycles`, from the reference
// tool built natively (scripts/web-test.sh builds it).
const REFERENCE_TOOL = process.env.MERIDANTE_PLOT_REFERENCE ??
    path.join(root, 'build-web', 'native', 'tests', 'meridante_plot_reference');
export const plotReference = (cycles) => execFileSync(REFERENCE_TOOL, [cycles], { encoding: 'utf8' })
  .trim().split('\n');

// In the page: whether the canvas shows the model's picture of the plot, each model pixel two rows of the surface.
export function plotMatches(reference) {
  const image = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 2 * reference.length);
  for (let y = 0; y < 2 * reference.length; ++y) {
    for (let x = 0; x < 640; ++x) {
      const want = reference[y >> 1][x] === '1' ? 255 : 0;
      const at = 4 * (y * 640 + x);
      if (image.data[at] !== want || image.data[at + 1] !== want || image.data[at + 2] !== want) return false;
    }
  }
  return true;
}

export const PLOT_PROMPT = 'Numero de ciclos (0 para sair):';
export const MENU = 'MENU PRINCIPAL:';
export const TITLE_PROMPT = 'PRESSIONE ESPACO PARA CONTINUAR';

export async function reachMenu(page) {
  await waitForText(page, TITLE_PROMPT);
  await step(page, ' ', MENU);
}

// The canvas's 640 x 400 surface: { width, height, data } with 4 bytes a pixel.
export function surface(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return { width: image.width, height: image.height, data: [...image.data] };
  });
}

// The surface's pixel at (x, y) as 0xRRGGBB.
export const pixelAt = (image, x, y) => {
  const at = 4 * (y * image.width + x);
  return (image.data[at] << 16) | (image.data[at + 1] << 8) | image.data[at + 2];
};

// A PNG (as Playwright's screenshots are: 8-bit RGB or RGBA, not interlaced) as
// { width, height, channels, data }.
export function decodePng(buffer) {
  let at = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const parts = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const kind = buffer.toString('latin1', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('a PNG this decoder does not read');
    } else if (kind === 'IDAT') {
      parts.push(data);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? out[y * stride + x - channels] : 0;
      const up = y > 0 ? out[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += left;
      else if (filter === 2) value += up;
      else if (filter === 3) value += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left);
        const pb = Math.abs(p - up);
        const pc = Math.abs(p - corner);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      out[y * stride + x] = value & 0xff;
    }
  }
  return { width, height, channels, data: out };
}

// The lesson walked in Chromium, Firefox ESR and WebKit: the menu, a theory page, a calculator with its result, the
// plot against the model's picture, a paste, a reload without network, and the single file opened from the disk;
// the canvas's pixels of each screen are the same bytes in the three engines.
import assert from 'node:assert/strict';
import { pathToFileURL } from 'node:url';
import { after, describe, test } from 'node:test';

import { ENGINE_NAMES, startEngine } from './engines.mjs';
import { MENU, PLOT_PROMPT, SINGLE_FILE, TITLE_PROMPT, plotMatches, plotReference, serve } from './harness.mjs';

const PLOT_CYCLES = '3';

// The canvas's pixels as runs of one color ("rrggbb*count", left to right and down): small enough to carry out of
// every engine, the same string for the same picture. Self-contained, as it is sent to the page as text.
function canvasRuns() {
  const canvas = document.getElementById('screen');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const runs = [];
  let color = -1;
  let count = 0;
  for (let at = 0; at < data.length; at += 4) {
    const next = (data[at] << 16) | (data[at + 1] << 8) | data[at + 2];
    if (next === color) {
      ++count;
    } else {
      if (count) runs.push(`${color.toString(16)}*${count}`);
      color = next;
      count = 1;
    }
  }
  runs.push(`${color.toString(16)}*${count}`);
  return runs.join(' ');
}

// Where two run strings first differ, and in how many pixels.
function difference(a, b) {
  const pixels = (runs) => runs.split(' ').flatMap((run) => {
    const [color, count] = run.split('*');
    return Array(Number(count)).fill(color);
  });
  const [left, right] = [pixels(a), pixels(b)];
  let first = -1;
  let count = 0;
  for (let i = 0; i < Math.max(left.length, right.length); ++i) {
    if (left[i] === right[i]) continue;
    if (first < 0) first = i;
    ++count;
  }
  return `${count} pixels differ, the first at x ${first % 640}, y ${Math.floor(first / 640)}`;
}

const screenHas = ([text]) => [...document.querySelectorAll('#screen-text > div')]
  .some((row) => row.textContent.includes(text));

// Types keys, then waits until the screen shows `shows`.
async function step(tab, keys, shows) {
  await tab.type(keys);
  await tab.waitFor(screenHas, [shows], `"${shows}" on the screen in ${tab.engine}`);
}

// A paste of `text` into the screen, as the browser delivers one. Firefox fills a made event's clipboard only from
// its own two fields, dataType and data; the others take clipboardData.
const paste = (tab, text) => tab.evaluate((text) => {
  const data = new DataTransfer();
  data.setData('text/plain', text);
  const event = new ClipboardEvent('paste', { clipboardData: data, dataType: 'text/plain', data: text, bubbles: true,
                                              cancelable: true });
  document.getElementById('keyboard').dispatchEvent(event);
  return true;
}, text);

// Each engine's pixels of each screen of the walk, by screen.
const pictures = Object.fromEntries(ENGINE_NAMES.map((name) => [name, {}]));

async function walk(engine) {
  const server = await serve();
  const seen = pictures[engine.name];
  const tab = await engine.open(server.url);
  try {
    await tab.waitFor(screenHas, [TITLE_PROMPT], `the title in ${engine.name}`);
    await step(tab, ' ', MENU);
    seen.menu = await tab.evaluate(canvasRuns);

    await step(tab, 'a', 'v(t) = Vmax.sen(wt+Θ)');
    seen.theory = await tab.evaluate(canvasRuns);
    await step(tab, ' ', 'Vef =');
    await step(tab, 'p', MENU);

    await step(tab, 'f', 'Insira o período:');
    await step(tab, '4\r', ' .25 Hz.');
    seen.result = await tab.evaluate(canvasRuns);
    await step(tab, 'f', 'Insira o período:');
    await paste(tab, '8');
    await step(tab, '\r', ' .125 Hz.');
    await step(tab, 'p', MENU);

    const reference = plotReference(PLOT_CYCLES);
    await step(tab, 'g', PLOT_PROMPT);
    await step(tab, `${PLOT_CYCLES}\r`, `${PLOT_PROMPT} ${PLOT_CYCLES}`);
    await tab.waitFor(plotMatches, reference, `the model's picture of the plot in ${engine.name}`);
    seen.plot = await tab.evaluate(canvasRuns);
    await step(tab, '0\r', MENU);

    // Without the server, the kept copy starts the lesson again.
    await tab.evaluate(() => navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller !== null));
    server.stop();
    await tab.reload();
    await tab.waitFor(screenHas, [TITLE_PROMPT], `the title again without network in ${engine.name}`);
    await step(tab, ' ', MENU);

    await tab.goto(pathToFileURL(SINGLE_FILE).href);
    await tab.waitFor(screenHas, [TITLE_PROMPT], `the single file's title in ${engine.name}`);
    await step(tab, ' ', MENU);
    seen.singleFileMenu = await tab.evaluate(canvasRuns);
    await step(tab, 'f', 'Insira o período:');
    await step(tab, '4\r', ' .25 Hz.');
    seen.singleFileResult = await tab.evaluate(canvasRuns);
  } finally {
    server.stop();
    await tab.close().catch(() => {});
  }
}

describe('the lesson in three engines', () => {
  let engine = null;
  after(() => engine?.close());

  for (const name of ENGINE_NAMES) {
    test(`walked in ${name}`, async () => {
      engine = await startEngine(name);
      try {
        await walk(engine);
      } finally {
        await engine.close();
        engine = null;
      }
    });
  }

  test('every screen is the same pixels in every engine, and the single file the same as the site', () => {
    const [first, ...others] = ENGINE_NAMES;
    for (const [screen, runs] of Object.entries(pictures[first])) {
      for (const other of others) {
        const theirs = pictures[other][screen];
        if (theirs === undefined) continue;
        assert.ok(theirs === runs, `${screen}: ${other} against ${first}: ${difference(runs, theirs)}`);
      }
    }
    for (const name of ENGINE_NAMES) {
      const seen = pictures[name];
      for (const [own, site] of [['singleFileMenu', 'menu'], ['singleFileResult', 'result']]) {
        if (seen[own] !== undefined) assert.ok(seen[own] === seen[site], `${name}: the single file's ${site}`);
      }
    }
    assert.ok(Object.values(pictures).every((seen) => Object.keys(seen).length > 0), 'an engine saw no screen');
  });
});

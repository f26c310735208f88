// The classroom page's figures: the bytes downloaded (gzip) for the site and for the single file, start-up to the
// first frame in Chromium, Firefox and WebKit, key to the finished frame and the frame's blit, the longest task of a
// 1 MB paste, CPU while waiting on the menu, and memory over 1,000 menu -> calculator -> menu trips. Run after
// scripts/web.sh build: node bench/web/bench.mjs (the page's timings come from its test flag, ?test, which the production page does not
// set).
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { ENGINE_NAMES, startEngine } from '../../tests/web/engines.mjs';
import {
  SINGLE_FILE, SITE, launch, reachMenu, serve, step, type, waitForText, MENU,
} from '../../tests/web/harness.mjs';
import { siteNames } from '../../web/tools/site.mjs';

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// --- bytes ---
const sizes = siteNames(SITE).filter((name) => !name.endsWith('.txt')).map((name) => {
  const bytes = readFileSync(path.join(SITE, name));
  return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
}).sort((a, b) => b.gzip - a.gzip);
const total = sizes.reduce((sum, file) => sum + file.gzip, 0);
const program = sizes.filter((file) => /^meridante\.(wasm|js)$/.test(file.name)).reduce((sum, file) => sum + file.gzip, 0);
console.log('Bytes (gzip -9):');
for (const file of sizes) console.log(`  ${file.name.padEnd(20)} ${kb(file.raw).padStart(10)} -> ${kb(file.gzip).padStart(9)}`);
console.log(`  total ${kb(total)}, of which the program (meridante.wasm and meridante.js) ${kb(program)}`);
const single = readFileSync(SINGLE_FILE);
const singleGzip = gzipSync(single, { level: 9 }).length;
console.log(`  the single file, ${path.basename(SINGLE_FILE)}: ${kb(single.length)} -> ${kb(singleGzip)}`);

const server = await serve();

// --- start-up: navigation start to the first frame, 10 loads in each engine, each with nothing kept (a new context
// in Chromium and Firefox, a new browser in WebKit) ---
for (const name of ENGINE_NAMES) {
  const engine = await startEngine(name);
  try {
    const starts = [];
    for (let i = 0; i < 10; ++i) {
      const tab = await engine.open(server.url);
      const mark = () => performance.getEntriesByName('first-frame')[0]?.startTime;
      starts.push(await tab.waitFor(mark, null, 'the first frame'));
      await tab.close();
    }
    console.log(`First frame in ${name}: median ${median(starts).toFixed(1)} ms of 10 loads ` +
                `(${starts.map((t) => t.toFixed(0)).join(', ')})`);
  } finally {
    await engine.close();
  }
}

const browser = await launch();
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(`${server.url}?test`);
  await reachMenu(page);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const metric = async (name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;

  // --- key to the finished frame (drawn, its text copy and touch keys brought up to date), and
  // the blit alone (the canvas's pixels from the program's memory) ---
  const latencies = [];
  const blits = [];
  const timeKey = async (key, shows) => {
    const frames = await page.evaluate(() => window.meridanteTest.frames.length);
    await type(page, key);
    await waitForText(page, shows);
    await page.waitForFunction((n) => window.meridanteTest.frames.length > n, frames);
    const [frame, pressed] = await page.evaluate(() => [window.meridanteTest.frames.at(-1), window.meridanteTest.keyTimes.at(-1)]);
    latencies.push(frame.done - pressed);
    blits.push(frame.drawn - frame.start);
  };
  for (let i = 0; i < 20; ++i) {
    await timeKey('f', 'Insira o período:');
    await timeKey('2', 'Insira o período: 2');
    await timeKey('\r', 'A freqüência é de:');
    await timeKey('p', MENU);
  }
  console.log(`Key to finished frame: median ${median(latencies).toFixed(2)} ms, max ${Math.max(...latencies).toFixed(2)} ms (${latencies.length} keys)`);
  console.log(`Frame blit: median ${median(blits).toFixed(2)} ms, max ${Math.max(...blits).toFixed(2)} ms`);

  // --- a megabyte of digits pasted into a number: the page's longest task, from the browser's
  // own timeline (every task of the page's main thread) ---
  await step(page, 'f', 'Insira o período:');
  await browser.startTracing(page, { categories: ['toplevel'] });
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', '7'.repeat(1 << 20));
    document.getElementById('keyboard').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  });
  await page.waitForFunction(() => [...document.querySelectorAll('#screen-text > div')]
    .reduce((sum, row) => sum + (row.textContent.match(/7/g)?.length ?? 0), 0) === 255);
  const trace = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
  const mainThreads = new Set(trace.filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
    .map((e) => `${e.pid}:${e.tid}`));
  const tasks = trace.filter((e) => e.name === 'ThreadControllerImpl::RunTask' && e.ph === 'X' &&
                                   mainThreads.has(`${e.pid}:${e.tid}`));
  const longest = Math.max(...tasks.map((e) => e.dur)) / 1000;
  console.log(`A 1 MB paste into a number: the page's longest task ${longest.toFixed(1)} ms (of ${tasks.length} tasks)`);
  await step(page, '\r', 'Redo from start');
  await step(page, '4\r', ' .25 Hz.');
  await step(page, 'p', MENU);

  // --- CPU while the menu waits ---
  const busyBefore = await metric('TaskDuration');
  const scriptBefore = await metric('ScriptDuration');
  await page.waitForTimeout(10000);
  const busy = (await metric('TaskDuration')) - busyBefore;
  const script = (await metric('ScriptDuration')) - scriptBefore;
  console.log(`Idle on the menu for 10 s: TaskDuration grew by ${(busy * 1000).toFixed(1)} ms, ` +
              `of which the page's scripts ${(script * 1000).toFixed(1)} ms`);

  // --- memory over 1,000 trips ---
  const memory = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    const heap = await metric('JSHeapUsedSize');
    const wasm = await page.evaluate(() => window.meridanteTest.module.HEAPU8.length);
    return { heap, wasm };
  };
  const samples = [];
  for (let trip = 0; trip <= 1000; ++trip) {
    if (trip % 250 === 0) samples.push({ trip, ...(await memory()) });
    if (trip === 1000) break;
    await step(page, 'f', 'Insira o período:');
    await step(page, '4\r', ' .25 Hz.');
    await step(page, 'p', MENU);
    await page.evaluate(() => {
      window.meridanteTest.keyTimes.length = 0;
      window.meridanteTest.frames.length = 0;
    });
  }
  console.log('Memory after menu -> calculator -> menu trips (JS heap used, WebAssembly memory):');
  for (const s of samples) console.log(`  ${String(s.trip).padStart(4)} trips: ${kb(s.heap)}, ${kb(s.wasm)}`);
} finally {
  await browser.close();
  server.stop();
}

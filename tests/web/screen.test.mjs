// The screen in the window: the same pixels whatever fonts or GPU the machine has, the fit for
// common windows, scales and phones held either way, nothing overlapping or out of reach, focus
// in and out.
import assert from 'node:assert/strict';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { MENU, TITLE_PROMPT, decodePng, launch, openLesson, reachMenu, serve, step, waitForText } from './harness.mjs';

let server;
before(async () => {
  server = await serve();
});
after(() => server?.stop());

// Opens the lesson in a window of the given CSS size at the browser's own device scale.
async function openAt(browser, { width, height }) {
  const context = await browser.newContext({ viewport: null });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  // deviceScaleFactor 0 keeps the scale that --force-device-scale-factor gave the browser.
  await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 0, mobile: false });
  await page.goto(server.url);
  return { page, close: () => context.close() };
}

// The boxes of the screen, the closing line, the touch keys and the controls, in CSS pixels.
const boxes = (page) => page.evaluate(() => {
  const box = (id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const shown = !document.getElementById('touch-keys').hidden;
  return { screen: box('screen'), stage: box('stage'), closing: box('closing'), controls: box('controls'),
           touch: shown ? box('touch-keys') : null,
           window: { width: window.innerWidth, height: window.innerHeight }, ratio: window.devicePixelRatio };
});

// Waits until the screen is fitted to the room it has now (the touch keys may just have changed it).
const fitted = (page) => page.waitForFunction(() => {
  const stage = document.getElementById('stage');
  return document.getElementById('screen').dataset.fit === `${stage.clientWidth}x${stage.clientHeight}@${window.devicePixelRatio}`;
});

const overlap = (a, b) => a.left < b.right - 0.01 && b.left < a.right - 0.01 && a.top < b.bottom - 0.01 && b.top < a.bottom - 0.01;

describe('the same pixels on every machine', () => {
  // A fontconfig file of the test's own, whose default monospace font is a serif one.
  function otherFonts() {
    const folder = mkdtempSync(path.join(tmpdir(), 'meridante-fonts-'));
    const file = path.join(folder, 'fonts.conf');
    writeFileSync(file, `<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>
      <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
      <match target="pattern"><test name="family"><string>monospace</string></test>
        <edit name="family" mode="prepend" binding="strong"><string>DejaVu Serif</string></edit></match>
      <cachedir>${folder}/cache</cachedir></fontconfig>`);
    return { FONTCONFIG_FILE: file };
  }

  test('the screen\'s picture is byte-identical without WebGL and with another default monospace font', async () => {
    const pictures = [];
    for (const options of [{}, { args: ['--disable-gpu', '--disable-webgl', '--disable-webgl2'] }, { env: otherFonts() }]) {
      const browser = await launch(options);
      try {
        const lesson = await openLesson(browser, server.url);
        await reachMenu(lesson.page);
        const menu = await lesson.page.locator('#screen').screenshot();
        await step(lesson.page, 'c', 'TENSÃO CONTINUA CONSTANTE');
        const theory = await lesson.page.locator('#screen').screenshot();
        pictures.push(Buffer.concat([menu, theory]));
        assert.deepEqual(lesson.errors, []);
      } finally {
        await browser.close();
      }
    }
    assert.ok(pictures[1].equals(pictures[0]), 'without WebGL');
    assert.ok(pictures[2].equals(pictures[0]), 'with another monospace font');
  });
});

// The screen's pixels in device pixels, from a screenshot: { blocks } counts the device pixels that
// are not their surface pixel's color when every pixel is a block of `scale` x `scale`, and
// { blended } those of a color the surface does not have (smoothing instead of nearest-neighbour).
async function devicePixels(page, ratio, scale) {
  const box = (await boxes(page)).screen;
  const surface = await page.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 400).data;
    return Array.from({ length: 640 * 400 }, (_, i) => (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2]);
  });
  const colors = new Set(surface);
  const shot = decodePng(await page.screenshot({ scale: 'device' }));
  const left = Math.round(box.left * ratio);
  const top = Math.round(box.top * ratio);
  let blocks = 0;
  let blended = 0;
  for (let y = 0; y < Math.round(box.height * ratio); ++y) {
    for (let x = 0; x < Math.round(box.width * ratio); ++x) {
      const at = ((top + y) * shot.width + left + x) * shot.channels;
      const color = (shot.data[at] << 16) | (shot.data[at + 1] << 8) | shot.data[at + 2];
      if (!colors.has(color)) ++blended;
      if (scale && color !== surface[Math.floor(y / scale) * 640 + Math.floor(x / scale)]) ++blocks;
    }
  }
  return { blocks, blended };
}

// The plot of three cycles, by the keyboard or by touch, once the screen is fitted again.
async function plotThreeCycles(page, touch) {
  if (touch) {
    await page.getByRole('button', { name: 'tecla G: Gráfico de uma senoide' }).tap();
    await waitForText(page, 'Numero de ciclos');
    for (const key of ['3', 'Enter']) await page.locator('#touch-keys button', { hasText: key }).first().tap();
  } else {
    await page.keyboard.type('g');
    await waitForText(page, 'Numero de ciclos');
    await page.keyboard.type('3\r');
  }
  // Drawn: the number's row has moved up, and the question is asked again below it.
  await waitForText(page, 'Numero de ciclos (0 para sair): 3', { row: 23 });
  await waitForText(page, 'Numero de ciclos (0 para sair):', { row: 24 });
  await fitted(page);
}

// What the whole page keeps to in any window: every part inside the window's width, none over
// another, every control a finger's scroll away at most, touch keys a finger's size.
async function checkParts(page, where) {
  const b = await boxes(page);
  const parts = [b.screen, b.closing, b.controls, ...(b.touch ? [b.touch] : [])];
  for (const part of parts) {
    assert.ok(part.left >= -0.01 && part.right <= b.window.width + 0.01, `${where}: ${JSON.stringify(b)}`);
  }
  for (let i = 0; i < parts.length; ++i) {
    for (let j = i + 1; j < parts.length; ++j) assert.ok(!overlap(parts[i], parts[j]), `${where}: ${JSON.stringify(b)}`);
  }
  const unreachable = await page.evaluate(() => [...document.querySelectorAll('#panel button, #panel input')]
    .filter((control) => control.offsetParent !== null)
    .filter((control) => {
      control.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const r = control.getBoundingClientRect();
      // Scrolled into view, up to a fraction of a pixel that layout leaves over.
      return r.top < -1 || r.bottom > window.innerHeight + 1 || r.left < -1 || r.right > window.innerWidth + 1;
    }).map((control) => control.textContent || control.id));
  await page.evaluate(() => window.scrollTo(0, 0));
  assert.deepEqual(unreachable, [], `${where}: controls out of reach ${JSON.stringify(b)}`);
  const small = await page.evaluate(() => [...document.querySelectorAll('#touch-keys button')]
    .map((key) => key.getBoundingClientRect()).filter((r) => r.width < 44 || r.height < 44).length);
  assert.equal(small, 0, `${where}: touch keys under 44 CSS pixels`);
  return b;
}

describe('the fit', () => {
  // Desktop windows, and a tablet's held upright, without touch.
  const WINDOWS = [
    { width: 1366, height: 681 }, { width: 1366, height: 768 }, { width: 1280, height: 800 }, { width: 1536, height: 864 },
    { width: 1920, height: 1080 }, { width: 800, height: 600 }, { width: 820, height: 1180 },
  ];

  // Below 2 device pixels per CSS pixel, the largest whole number of them per pixel, every pixel a
  // uniform block; at 2, the room filled, nearest-neighbour.
  for (const ratio of [1, 1.25, 1.5, 1.75, 2]) {
    test(`windows at ${ratio} device pixels per CSS pixel`, async () => {
      const browser = await launch({ args: [`--force-device-scale-factor=${ratio}`] });
      let opened = null;
      try {
        for (const size of WINDOWS) {
          const { page, close } = await openAt(browser, size);
          opened = close;
          const where = `${size.width} x ${size.height} at ${ratio}`;
          await reachMenu(page);
          await fitted(page);
          const b = await checkParts(page, where);
          assert.equal(b.ratio, ratio, where);
          assert.ok(b.screen.top >= 0 && b.screen.bottom <= b.window.height + 0.01, `${where}: ${JSON.stringify(b)}`);
          const scale = (b.screen.width * ratio) / 640;
          const room = Math.min(b.stage.width * ratio / 640, b.stage.height * ratio / 400);
          if (ratio < 2) {
            assert.ok(Math.abs(scale - Math.floor(room)) < 0.01, `${where}: scale ${scale} in a room of ${room}`);
            const whole = (css) => Math.abs(css * ratio - Math.round(css * ratio)) < 0.02;
            assert.ok(whole(b.screen.left) && whole(b.screen.top), `${where}: ${JSON.stringify(b)}`);
            // The device pixels the canvas really covers, as the browser reports them.
            assert.equal(await page.evaluate(() => document.getElementById('screen').dataset.devicePixels),
                         `${640 * Math.round(scale)}x${400 * Math.round(scale)}`, where);
            await plotThreeCycles(page, false);
            assert.equal((await devicePixels(page, ratio, Math.round(scale))).blocks, 0,
                         `${where}: device pixels that are not their surface pixel's color`);
          } else {
            assert.ok(scale > room - 0.01 && scale <= room + 0.01, `${where}: scale ${scale} in a room of ${room}`);
          }
          await close();
        }
      } finally {
        await opened?.();
        await browser.close();
      }
    });
  }

  // Phones held upright and sideways, at their own densities (all 2 or more: the screen fills).
  const PHONES = [
    { width: 360, height: 800, ratio: 3 }, { width: 393, height: 851, ratio: 2.75 }, { width: 390, height: 844, ratio: 3 },
    { width: 320, height: 568, ratio: 2 }, { width: 412, height: 915, ratio: 2.625 }, { width: 412, height: 846, ratio: 4.5 },
  ];
  // The least width of the keys beside the screen held sideways (11rem).
  const SIDE_PANEL = 176;

  test('phones: the whole width held upright, the whole height sideways, every key in reach', async (t) => {
    const browser = await launch();
    try {
      for (const phone of PHONES) {
        for (const upright of [true, false]) {
          const viewport = upright ? { width: phone.width, height: phone.height } : { width: phone.height, height: phone.width };
          const where = `${viewport.width} x ${viewport.height} at ${phone.ratio}`;
          const context = await browser.newContext({ viewport, deviceScaleFactor: phone.ratio, isMobile: true, hasTouch: true });
          const page = await context.newPage();
          try {
            await page.goto(server.url);
            await waitForText(page, TITLE_PROMPT);
            await page.locator('#touch-keys button', { hasText: 'Espaço' }).tap();
            await waitForText(page, MENU);
            await fitted(page);
            const b = await checkParts(page, where);
            assert.equal(b.ratio, phone.ratio, where);
            const share = (100 * b.screen.width * b.screen.height) / (b.window.width * b.window.height);
            t.diagnostic(`${where}: the screen ${b.screen.width.toFixed(1)} x ${b.screen.height.toFixed(1)} CSS px, ` +
                         `${share.toFixed(0)} % of the window`);
            if (upright) {
              assert.ok(b.screen.width >= viewport.width - 1 / phone.ratio, `${where}: ${JSON.stringify(b)}`);
            } else {
              // The whole height, unless the keys beside it would have less than their room.
              const height = Math.min(viewport.height, (viewport.width - SIDE_PANEL) * 0.625);
              assert.ok(b.screen.height >= height - 1, `${where}: ${JSON.stringify(b)}`);
            }
            assert.equal(await page.locator('#rotate').isVisible(), upright && viewport.height >= 2 * viewport.width, where);
            await plotThreeCycles(page, true);
            assert.equal((await devicePixels(page, phone.ratio, 0)).blended, 0, `${where}: blended device pixels`);
          } finally {
            await context.close();
          }
        }
      }
    } finally {
      await browser.close();
    }
  });
});

describe('focus', () => {
  let browser;
  before(async () => {
    browser = await launch();
  });
  after(() => browser?.close());

  test('the screen has the keyboard at load and after a click; F6 moves it to the controls', async () => {
    const { page, close } = await openLesson(browser, server.url);
    try {
      const focused = () => page.evaluate(() => document.activeElement.id);
      await waitForText(page, TITLE_PROMPT);
      assert.equal(await focused(), 'keyboard');
      await page.keyboard.press('F6');
      assert.equal(await focused(), 'sound');
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'narration-on');
      await page.mouse.click(640, 300);
      await page.waitForFunction(() => document.activeElement.id === 'keyboard');
      await step(page, ' ', MENU);
    } finally {
      await close();
    }
  });

  test('a window resized re-scales the screen, centred', async () => {
    const { page, close } = await openLesson(browser, server.url, { viewport: { width: 1920, height: 1080 } });
    try {
      await reachMenu(page);
      const width = () => page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
      assert.equal(await width(), 1280);
      await page.setViewportSize({ width: 900, height: 700 });
      await page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width === 640);
      const b = await boxes(page);
      assert.ok(Math.abs(b.screen.left - (b.window.width - b.screen.right)) <= 1, JSON.stringify(b));
    } finally {
      await close();
    }
  });
});

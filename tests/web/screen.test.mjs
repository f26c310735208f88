// The screen in the window: the same pixels whatever fonts or GPU the machine has, the fit in
// whole device pixels for common windows and scales, nothing overlapping, focus in and out.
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
async function openAt(browser, { width, height, touch = false }) {
  const context = await browser.newContext({ viewport: null, hasTouch: touch, isMobile: false });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  // deviceScaleFactor 0 keeps the scale that --force-device-scale-factor gave the browser.
  await cdp.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 0, mobile: touch });
  if (touch) await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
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

describe('the fit in whole device pixels', () => {
  const WINDOWS = [
    { width: 1366, height: 681 }, { width: 1366, height: 768 }, { width: 1280, height: 800 }, { width: 1536, height: 864 },
    { width: 1920, height: 1080 }, { width: 800, height: 600 }, { width: 390, height: 844, touch: true },
    { width: 844, height: 390, touch: true }, { width: 820, height: 1180 },
  ];

  for (const ratio of [1, 1.25, 1.5, 2]) {
    test(`at ${ratio} device pixels per CSS pixel`, async () => {
      const browser = await launch({ args: [`--force-device-scale-factor=${ratio}`] });
      let opened = null;
      try {
        for (const size of WINDOWS) {
          const { page, close } = await openAt(browser, size);
          opened = close;
          const where = `${size.width} x ${size.height} at ${ratio}`;
          await waitForText(page, TITLE_PROMPT);
          if (size.touch) await page.locator('#touch-keys button', { hasText: 'Espaço' }).tap();
          else await page.keyboard.press(' ');
          await waitForText(page, MENU);
          await fitted(page);
          const b = await boxes(page);
          assert.equal(b.ratio, ratio, where);
          const parts = [b.screen, b.closing, b.controls, ...(b.touch ? [b.touch] : [])];
          for (const part of parts) {
            assert.ok(part.left >= 0 && part.top >= 0 && part.right <= b.window.width + 0.01 &&
                      part.bottom <= b.window.height + 0.01, `${where}: ${JSON.stringify(b)}`);
          }
          for (let i = 0; i < parts.length; ++i) {
            for (let j = i + 1; j < parts.length; ++j) assert.ok(!overlap(parts[i], parts[j]), `${where}: ${JSON.stringify(b)}`);
          }
          assert.equal(!!b.touch, !!size.touch, where);
          // Device pixels per pixel of the surface: a whole number when the window allows one.
          const scale = Math.round((b.screen.width * ratio) / 640 * 64) / 64;
          const whole = (css) => Math.abs(css * ratio - Math.round(css * ratio)) < 0.02;
          // The room the screen has: the window less the closing line, keys and controls, below
          // it or, on a phone held sideways, beside it.
          const room = Math.min(b.stage.width * ratio / 640, b.stage.height * ratio / 400);
          assert.ok(b.stage.width * b.stage.height >= 0.45 * b.window.width * b.window.height, `${where}: ${JSON.stringify(b)}`);
          if (room >= 1) {
            assert.equal(scale, Math.floor(room), `${where}: ${JSON.stringify(b)}`);
            assert.ok(Math.abs(b.screen.height * ratio - 400 * scale) < 0.02, where);
            assert.ok(whole(b.screen.left) && whole(b.screen.top), `${where}: ${JSON.stringify(b)}`);
            await checkPlotBlocks(page, size.touch, where, ratio);
          } else {
            assert.ok(scale < 1 && scale > 0.9 * room, `${where}: ${JSON.stringify(b)}`);
            assert.equal(await page.locator('#rotate').isVisible(), size.height > size.width, where);
          }
          await close();
        }
      } finally {
        await opened?.();
        await browser.close();
      }
    });
  }

  // The plot on the screen, in device pixels: every pixel of the surface a uniform block of
  // scale x scale, of the surface's color.
  async function checkPlotBlocks(page, touch, where, ratio) {
    if (touch) {
      await page.getByRole('button', { name: 'tecla G: Grafico de uma senoide' }).tap();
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
    // The number pad may have moved the screen: its place now.
    await fitted(page);
    const box = (await boxes(page)).screen;
    const scale = Math.round((box.width * ratio) / 640);
    const surface = await page.evaluate(() => {
      const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 400).data;
      return Array.from({ length: 640 * 400 }, (_, i) => (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2]);
    });
    const shot = decodePng(await page.screenshot({ scale: 'device' }));
    const left = Math.round(box.left * ratio);
    const top = Math.round(box.top * ratio);
    let wrong = 0;
    for (let y = 0; y < 400 * scale; ++y) {
      for (let x = 0; x < 640 * scale; ++x) {
        const at = ((top + y) * shot.width + left + x) * shot.channels;
        const color = (shot.data[at] << 16) | (shot.data[at + 1] << 8) | shot.data[at + 2];
        if (color !== surface[Math.floor(y / scale) * 640 + Math.floor(x / scale)]) ++wrong;
      }
    }
    assert.equal(wrong, 0, `${where}: device pixels that are not their surface pixel's color`);
  }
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
      assert.equal(await focused(), 'screen-reader');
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

// The lesson in a real browser: the walk through the screens, the plot pixel for pixel against
// the model's picture, the missing shell, the closing line and the restart, and the scaling.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  MENU, dump, installPictureComparison, launch, openLesson, reachMenu, root, rows, serve, step, type, waitForText,
} from './harness.mjs';

const REFERENCE_TOOL = process.env.MERIDANTE_PLOT_REFERENCE ??
    path.join(root, 'build-web', 'native', 'tests', 'meridante_plot_reference');
const PLOT_PROMPT = 'Numero de ciclos (0 para sair): ';

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

describe('the lesson walked with the keyboard', () => {
  let lesson;
  before(async () => {
    lesson = await openLesson(browser, server.url);
  });
  after(() => lesson.page.close());

  test('the title sequence leads to the menu, and the first frame is marked', async () => {
    await reachMenu(lesson.page);
    const marks = await lesson.page.evaluate(() => performance.getEntriesByName('first-frame').length);
    assert.equal(marks, 1);
  });

  test('the menu is in the exact colors of the PC palette', async () => {
    // Foreground and background of a cell as 0xRRGGBB, row and column from 1.
    const colors = (row, column) => lesson.page.evaluate(([row, column]) => {
      const cell = window.meridantePage.term.buffer.active.getLine(row - 1).getCell(column - 1);
      return [cell.isFgRGB() ? cell.getFgColor() : -1, cell.isBgRGB() ? cell.getBgColor() : -1];
    }, [row, column]);
    const menu = await rows(lesson.page);
    const keyRow = menu.findIndex((line) => line.includes('NTRODUÇÃO')) + 1;
    const keyColumn = menu[keyRow - 1].indexOf('INTRODUÇÃO') + 1;
    assert.deepEqual(await colors(keyRow, keyColumn), [0xffffff, 0x0000aa], 'the key letter: white on blue');
    assert.deepEqual(await colors(keyRow, keyColumn + 1), [0xaaaaaa, 0x0000aa], 'the text: light grey on blue');
  });

  test('the row below the screen is the black surround while the lesson runs', async () => {
    // Columns (from 1) of row 26 whose background is not the terminal's default black.
    const colored = await lesson.page.evaluate(() => {
      const line = window.meridantePage.term.buffer.active.getLine(25);
      const out = [];
      for (let column = 0; column < 80; ++column) {
        if (!line.getCell(column).isBgDefault()) out.push(column + 1);
      }
      return out;
    });
    assert.deepEqual(colored, []);
  });

  test('a frequency and a period are computed', async () => {
    const { page } = lesson;
    await step(page, 'f', 'Insira o período: ');
    await step(page, '50\r', 'A freqüência é de:');
    assert.ok((await rows(page))[11].startsWith('                 A freqüência é de:  .02 Hz. '), await dump(page));
    await step(page, 'p', MENU);
    await step(page, 'p', 'Insira a freqüência: ');
    await step(page, '60\r', 'O período é de:  1.666667E-02 s.');
    await step(page, 'p', MENU);
  });

  test('a line that is not a number is refused and asked again', async () => {
    const { page } = lesson;
    await step(page, 'f', 'Insira o período: ');
    await step(page, 'abc\r', 'Redo from start', { row: 11, start: true });
    await step(page, '4\r', ' .25 Hz.');
    await step(page, 'p', MENU);
  });

  test('a zero leads to the error page, and the space back to the menu', async () => {
    const { page } = lesson;
    await step(page, 'p', 'Insira a freqüência: ');
    await step(page, '0\r', 'ERRO!');
    await step(page, ' ', MENU);
  });

  test("both theory lessons turn their pages", async () => {
    const { page } = lesson;
    await step(page, 'c', 'TENSÃO CONTINUA CONSTANTE');
    await step(page, ' ', 'A relação entre freqüência e período é a seguinte:');
    await step(page, 'p', MENU);
    await step(page, 'A', 'v(t) = Vmax.sen(wt+Θ)');
    await step(page, ' ', 'Vef = ────');
    await step(page, 'p', MENU);
  });

  test('the sine plot shows the model\'s picture pixel for pixel, and leaves nothing behind', async () => {
    const { page } = lesson;
    await step(page, 'g', PLOT_PROMPT);
    await installPictureComparison(page);
    for (const cycles of ['3', '7']) {
      const reference = execFileSync(REFERENCE_TOOL, [cycles], { encoding: 'utf8' }).trim().split('\n').join('');
      await type(page, `${cycles}\r`);
      try {
        await page.waitForFunction((ref) => window.meridanteComparePicture(ref) === 0, reference,
                                   { timeout: 15000, polling: 'raf' });
      } catch (error) {
        const wrong = await page.evaluate((ref) => window.meridanteComparePicture(ref), reference);
        assert.fail(`the plot of ${cycles}: ${wrong} canvas pixels differ from the model's picture\n${await dump(page)}`);
      }
      // The picture covers exactly the screen's top 22 of its 25 rows, from its top-left corner.
      const boxes = await page.evaluate(() => {
        const screen = window.meridantePage.term.element.querySelector('.xterm-screen').getBoundingClientRect();
        const canvas = window.meridantePage.canvas.getBoundingClientRect();
        return { screen: [screen.left, screen.top, screen.width, screen.height],
                 canvas: [canvas.left, canvas.top, canvas.width, canvas.height] };
      });
      const rowHeight = boxes.screen[3] / 26;
      assert.ok(Math.abs(boxes.canvas[0] - boxes.screen[0]) < 0.5 && Math.abs(boxes.canvas[1] - boxes.screen[1]) < 0.5,
                JSON.stringify(boxes));
      assert.ok(Math.abs(boxes.canvas[2] - boxes.screen[2]) < 1 && Math.abs(boxes.canvas[3] - 22 * rowHeight) < 1,
                JSON.stringify(boxes));
    }
    await step(page, '0\r', MENU);
    const pictureLeft = await page.evaluate(() => !window.meridantePage.canvas.hidden || window.meridantePage.picture() !== null);
    assert.equal(pictureLeft, false);
  });

  test('the shell option shows the notice and comes back to the menu', async () => {
    const { page } = lesson;
    await step(page, 'd', 'Shell indisponível nesta instalação. Pressione uma tecla.');
    await step(page, 'x', MENU);
  });

  test('"S" ends with the closing line, and Enter starts again from the title', async () => {
    const { page } = lesson;
    await step(page, 's', 'Programa encerrado. Pressione Enter para recomeçar.', { row: 26, start: true });
    await step(page, 'x', 'Programa encerrado.', { row: 26 });
    await step(page, '\r', 'PRESSIONE ESPACO PARA CONTINUAR');
    assert.equal((await rows(page))[25].trim(), '');
    await reachMenu(page);
  });

  test('Ctrl+C while a number is typed ends with *Break* and shows the exit status', async () => {
    const { page } = lesson;
    await step(page, 'f', 'Insira o período: ');
    await type(page, '12');
    await page.keyboard.press('Control+C');
    await waitForText(page, 'Hit any key to return to system');
    // Keys typed during the report's pause are dropped: a key again until the program has ended.
    const closing = 'Programa encerrado (código de saída 130). Pressione Enter para recomeçar.';
    for (let tries = 0; ; ++tries) {
      await type(page, 'x');
      try {
        await waitForText(page, closing, { row: 26, start: true, timeout: 500 });
        break;
      } catch (error) {
        if (tries === 30) throw error;
      }
    }
    await step(page, '\r', 'PRESSIONE ESPACO PARA CONTINUAR');
    await reachMenu(page);
  });

  test('the page asked nothing of any other host', () => {
    const foreign = lesson.requests.filter((url) => !url.startsWith(server.url));
    assert.deepEqual(foreign, []);
    assert.deepEqual(lesson.errors, []);
  });
});

describe('the screen in the window', () => {
  test('the screen has the keyboard from the start and gets it back on a click', async () => {
    const { page } = await openLesson(browser, server.url);
    await waitForText(page, 'PRESSIONE ESPACO PARA CONTINUAR');
    const focused = () => page.evaluate(() => window.meridantePage.term.element.contains(document.activeElement));
    assert.equal(await focused(), true);
    await page.evaluate(() => document.activeElement.blur());
    assert.equal(await focused(), false);
    await page.mouse.click(5, 5);
    await page.waitForFunction(() => window.meridantePage.term.element.contains(document.activeElement));
    await step(page, ' ', MENU);
    await page.close();
  });

  test('"Leitor de tela" switches the screen-reader mode and is remembered', async () => {
    const { page } = await openLesson(browser, server.url);
    const mode = () => page.evaluate(() => [window.meridantePage.term.options.screenReaderMode,
                                            document.getElementById('screen-reader').checked]);
    assert.deepEqual(await mode(), [false, false]);
    await page.getByLabel('Leitor de tela').check();
    assert.deepEqual(await mode(), [true, true]);
    await page.reload();
    await waitForText(page, 'PRESSIONE ESPACO PARA CONTINUAR');
    assert.deepEqual(await mode(), [true, true]);
    await page.getByLabel('Leitor de tela').uncheck();
    await page.reload();
    await waitForText(page, 'PRESSIONE ESPACO PARA CONTINUAR');
    assert.deepEqual(await mode(), [false, false]);
    await page.close();
  });

  test('a window resized keeps the whole screen visible, centred and in proportion', async () => {
    const { page } = await openLesson(browser, server.url);
    await reachMenu(page);
    const box = () => page.evaluate(() => {
      const r = window.meridantePage.term.element.querySelector('.xterm-screen').getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
               windowWidth: window.innerWidth, windowHeight: window.innerHeight };
    });
    const large = await box();
    for (const viewport of [{ width: 640, height: 420 }, { width: 1600, height: 600 }]) {
      await page.setViewportSize(viewport);
      await page.waitForFunction(([w, h]) => window.innerWidth === w && window.innerHeight === h,
                                 [viewport.width, viewport.height]);
      // Re-scaled: inside the window, and as large as it allows (the old size may fit too).
      await page.waitForFunction(() => {
        const r = window.meridantePage.term.element.querySelector('.xterm-screen').getBoundingClientRect();
        const inside = r.left >= 0 && r.top >= 0 && r.right <= window.innerWidth && r.bottom <= window.innerHeight;
        return inside && (r.width >= 0.8 * window.innerWidth || r.height >= 0.8 * (window.innerHeight - 40));
      });
      const b = await box();
      // Cells are whole pixels: the proportions hold to within the rounding of a small cell.
      assert.ok(Math.abs((b.width / b.height) / (large.width / large.height) - 1) < 0.06, JSON.stringify({ large, b }));
      assert.ok(Math.abs(b.left - (b.windowWidth - b.right)) <= 1, JSON.stringify(b));
      assert.ok(b.width >= 0.8 * b.windowWidth || b.height >= 0.8 * (b.windowHeight - 40), JSON.stringify(b));
    }
    await page.close();
  });
});

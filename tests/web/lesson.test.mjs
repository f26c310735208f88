// The lesson in a real browser: the walk through the screens with the keyboard, the colors and
// the plot from the canvas's pixels, the keys (Esc at once, paste, glyphs, refusals and the beep),
// the narration, touch alone, the missing shell, the closing line and the restart.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  MENU, PLOT_PROMPT, TITLE_PROMPT, dump, launch, openLesson, plotMatches, plotReference, reachMenu, rows, serve, step, type,
  waitForText,
} from './harness.mjs';


// Counts the tones the page starts, without a hook in the page: the audio API itself is watched.
const COUNT_BEEPS = () => {
  window.beepsStarted = 0;
  const create = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function createOscillator() {
    const oscillator = create.call(this);
    const start = oscillator.start.bind(oscillator);
    oscillator.start = (...args) => {
      window.beepsStarted += 1;
      return start(...args);
    };
    return oscillator;
  };
};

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

// The colors of a cell's 8 x 16 pixels on the canvas, row and column from 1, as 0xRRGGBB.
function cellColors(page, row, column) {
  return page.evaluate(([row, column]) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(8 * (column - 1), 16 * (row - 1), 8, 16).data;
    const colors = new Set();
    for (let at = 0; at < data.length; at += 4) colors.add((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]);
    return [...colors].sort((a, b) => a - b);
  }, [row, column]);
}

describe('the lesson walked with the keyboard', () => {
  let lesson;
  before(async () => {
    lesson = await openLesson(browser, server.url);
    await lesson.page.addInitScript(COUNT_BEEPS);
    await lesson.page.reload();
  });
  after(() => lesson.close());

  test('the title sequence leads to the menu, and the first frame is marked', async () => {
    await reachMenu(lesson.page);
    const marks = await lesson.page.evaluate(() => performance.getEntriesByName('first-frame').length);
    assert.equal(marks, 1);
  });

  test('"Salvar imagem" saves the screen as a PNG named after it, and gives the keyboard back', async () => {
    const { page } = lesson;
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Salvar imagem' }).click()]);
    assert.equal(download.suggestedFilename(), 'meridante-menu.png');
    await page.waitForFunction(() => document.activeElement.id === 'keyboard');
  });

  test('the menu is drawn in the exact colors of the PC palette', async () => {
    const menu = await rows(lesson.page);
    const row = menu.findIndex((line) => line.includes('INTRODUÇÃO')) + 1;
    const column = menu[row - 1].indexOf('INTRODUÇÃO') + 1;
    assert.deepEqual(await cellColors(lesson.page, row, column), [0x0000aa, 0xffffff], 'the key letter: white on blue');
    assert.deepEqual(await cellColors(lesson.page, row, column + 1), [0x0000aa, 0xaaaaaa], 'the text: light grey on blue');
  });

  test('a frequency and a period are computed', async () => {
    const { page } = lesson;
    await step(page, 'f', 'Insira o período:');
    await step(page, '50\r', 'A freqüência é de:');
    assert.ok((await rows(page))[11].startsWith('                 A freqüência é de:  .02 Hz.'), await dump(page));
    await step(page, 'p', MENU);
    await step(page, 'p', 'Insira a freqüência:');
    await step(page, '60\r', 'O período é de:  1.666667E-02 s.');
    await step(page, 'p', MENU);
  });

  test('a line that is not a number is refused and asked again', async () => {
    const { page } = lesson;
    await step(page, 'f', 'Insira o período:');
    await step(page, 'abc\r', 'Redo from start', { row: 11, start: true });
    await step(page, '4\r', ' .25 Hz.');
    await step(page, 'p', MENU);
  });

  test('Esc erases the entry at once, also with a digit 30 ms after it', async () => {
    const { page } = lesson;
    await step(page, 'f', 'Insira o período:');
    await type(page, '12');
    await page.keyboard.press('Escape');
    // The gap is the test's input, not a wait for a result: Esc and a key close behind it.
    await new Promise((resolve) => setTimeout(resolve, 30));
    await type(page, '5\r');
    await waitForText(page, ' .2 Hz.');
    await step(page, 'p', MENU);
  });

  test('pasted text and text from an input method are typed as their characters', async () => {
    const { page } = lesson;
    await step(page, 'f', 'Insira o período:');
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', '2');
      document.getElementById('keyboard').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
    });
    await page.keyboard.insertText('5');
    await step(page, '\r', ' .04 Hz.');
    await step(page, 'p', MENU);
  });

  test('a glyph of the control range is a character, and one the code page lacks is refused with a beep', async () => {
    const { page } = lesson;
    await step(page, 'f', 'Insira o período:');
    // ♥ is byte 3: typed, it is that glyph in the entry, never Ctrl+C (which would end with *Break*).
    await page.keyboard.insertText('♥');
    await waitForText(page, 'Insira o período: ♥');
    const beeps = await page.evaluate(() => window.beepsStarted);
    await page.keyboard.insertText('€');
    await page.waitForFunction((before) => window.beepsStarted === before + 1, beeps);
    assert.ok((await rows(page)).some((line) => line.trimEnd() === '     Insira o período: ♥'), await dump(page));
    await step(page, '\r', 'Redo from start');
    await step(page, '4\r', ' .25 Hz.');
    await step(page, 'p', MENU);
  });

  test('a zero leads to the error page, and the space back to the menu', async () => {
    const { page } = lesson;
    await step(page, 'p', 'Insira a freqüência:');
    await step(page, '0\r', 'ERRO!');
    await step(page, ' ', MENU);
  });

  test('both theory lessons turn their pages', async () => {
    const { page } = lesson;
    await step(page, 'c', 'TENSÃO CONTINUA CONSTANTE');
    await step(page, ' ', 'A relação entre freqüência e período é a seguinte:');
    await step(page, 'p', MENU);
    await step(page, 'A', 'v(t) = Vmax.sen(wt+Θ)');
    await step(page, ' ', 'Vef =');
    await step(page, 'p', MENU);
  });

  test("the sine plot shows the model's picture, each pixel as two rows of the surface", async () => {
    const { page } = lesson;
    await step(page, 'g', PLOT_PROMPT);
    for (const cycles of ['3', '7']) {
      const reference = plotReference(cycles);
      await type(page, `${cycles}\r`);
      await waitForText(page, `${PLOT_PROMPT} ${cycles}`);
      const wrong = await page.waitForFunction(plotMatches, reference, { timeout: 15000, polling: 'raf' }).catch(() => null);
      assert.ok(wrong, `the plot of ${cycles} differs from the model's picture\n${await dump(page)}`);
    }
    await step(page, '0\r', MENU);
  });

  test('the shell option shows the notice and comes back to the menu', async () => {
    const { page } = lesson;
    await step(page, 'd', 'Shell indisponível nesta instalação. Pressione uma tecla.');
    await step(page, 'x', MENU);
  });

  test('"S" ends with the closing line below the screen, and Enter starts again from the title', async () => {
    const { page } = lesson;
    const closing = () => page.evaluate(() => document.getElementById('closing').textContent);
    await type(page, 's');
    await page.waitForFunction(() => document.getElementById('closing').textContent !== '');
    assert.equal(await closing(), 'Programa encerrado. Pressione Enter para recomeçar.');
    await type(page, 'x');
    assert.equal(await closing(), 'Programa encerrado. Pressione Enter para recomeçar.');
    await step(page, '\r', TITLE_PROMPT);
    assert.equal(await closing(), '');
    await reachMenu(page);
  });

  test('Ctrl+C while a number is typed ends with *Break* and shows the exit status', async () => {
    const { page } = lesson;
    await step(page, 'f', 'Insira o período:');
    await type(page, '12');
    await page.keyboard.press('Control+C');
    await waitForText(page, 'Hit any key to return to system');
    // Keys typed during the report's pause are dropped: a key again until the program has ended.
    const closing = 'Programa encerrado (código de saída 130). Pressione Enter para recomeçar.';
    for (let tries = 0; ; ++tries) {
      await type(page, 'x');
      const ended = await page.waitForFunction((text) => document.getElementById('closing').textContent === text,
                                               closing, { timeout: 500 }).catch(() => null);
      if (ended) break;
      assert.ok(tries < 30, await dump(page));
    }
    await step(page, '\r', TITLE_PROMPT);
    await reachMenu(page);
  });

  test('the page asked nothing of any other host, and logged no error', () => {
    const foreign = lesson.requests.filter((url) => !url.startsWith(server.url));
    assert.deepEqual(foreign, []);
    assert.deepEqual(lesson.errors, []);
  });
});

describe('the screen reader', () => {
  test('a new page is narrated once, without decoration, with its keys; a result and a refusal too', async () => {
    const lesson = await openLesson(browser, server.url);
    const { page } = lesson;
    await page.getByLabel('Leitor de tela').check();
    // What the live region has announced, one entry each.
    const said = () => page.evaluate(() => [...document.querySelectorAll('#narration > p')].map((p) => p.innerText));
    await reachMenu(page);
    await page.waitForFunction(() => document.querySelector('#narration > p:last-child')?.innerText.includes('tecla S'));
    const menu = (await said()).at(-1);
    assert.match(menu, /^MERIDANTE\nMENU PRINCIPAL:\ntecla I: Introdução\ntecla C: Tensão continua variavel\n/);
    assert.doesNotMatch(menu, /[▓─│┌]|VERSÃO FREEWARE/);
    await step(page, 'f', 'Insira o período:');
    await page.keyboard.insertText('€');
    await page.waitForFunction(() => document.querySelector('#narration > p:last-child')?.innerText === 'recusado');
    await step(page, '4\r', ' .25 Hz.');
    await page.waitForFunction(() => document.querySelector('#narration > p:last-child')?.innerText.includes('Hz.'))
      .catch(async (e) => assert.fail(`${e.message}\n${JSON.stringify(await said())}`));
    assert.deepEqual((await said()).slice(-2, -1), ['4']);
    assert.match((await said()).at(-1), /^A freqüência é de: \.25 Hz\.\n/);

    await step(page, 'p', MENU);
    // The text copy is current after every frame, one line per row, without frames or shades.
    const text = await rows(page);
    assert.equal(text.length, 25);
    assert.equal(text[1], '');
    await page.reload();
    assert.equal(await page.getByLabel('Leitor de tela').isChecked(), true, 'the setting is remembered');
    await lesson.close();
  });
});

describe('touch alone', () => {
  test('the on-screen keys offer the screen\'s choices with their names, and a number pad while a number is typed',
       async () => {
    const lesson = await openLesson(browser, server.url, { viewport: { width: 390, height: 844 }, hasTouch: true,
                                                           isMobile: true });
    const { page } = lesson;
    const keys = () => page.evaluate(() => [...document.querySelectorAll('#touch-keys button')].map((b) => b.textContent));
    const tap = (label) => page.locator('#touch-keys button', { hasText: label }).first().tap();
    await waitForText(page, TITLE_PROMPT);
    await tap('Espaço');
    await waitForText(page, MENU);
    await page.waitForFunction(() => document.querySelectorAll('#touch-keys button').length === 10);
    assert.deepEqual((await keys()).slice(0, 3), ['I Introdução', 'C Tensão continua variavel', 'A Tensão alternada']);
    await tap('F Calculo de frequencia');
    await waitForText(page, 'Insira o período:');
    await page.waitForFunction(() => [...document.querySelectorAll('#touch-keys button')].some((b) => b.textContent === '⌫'));
    assert.deepEqual(await keys(), ['7', '8', '9', '4', '5', '6', '1', '2', '3', '0', '.', '-', 'E', '⌫', 'Enter']);
    await tap('4');
    await tap('Enter');
    await waitForText(page, ' .25 Hz.');
    await page.waitForFunction(() => document.querySelectorAll('#touch-keys button').length === 2);
    assert.deepEqual(await keys(), ['F Frequencia', 'P Principal']);
    await tap('P Principal');
    await waitForText(page, MENU);
    await lesson.close();
  });
});

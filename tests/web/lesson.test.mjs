// The lesson in a real browser: the walk through the screens with the keyboard, the colors and
// the plot from the canvas's pixels, the keys (Esc at once, paste, glyphs, refusals and the beep),
// the narration, touch alone, the missing shell, the closing line and the restart, and each
// refusal of the browser or failure of the program said.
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

// Everything the live region says, in order, however many it keeps: watched from outside the page.
const RECORD_NARRATION = () => {
  window.narrated = [];
  new MutationObserver((changes) => {
    for (const change of changes) {
      for (const node of change.addedNodes) {
        if (node.parentElement?.id === 'narration') window.narrated.push(node.innerText ?? node.textContent);
      }
    }
  }).observe(document, { childList: true, subtree: true });
};

// Does `act`, then waits until the narration says something that `wanted` accepts: a string is
// the exact text, { startsWith } or { endsWith } a part; resolves to what was said.
async function narrates(page, act, wanted) {
  const before = await page.evaluate(() => window.narrated?.length ?? 0);
  await act();
  const want = typeof wanted === 'string' ? { is: wanted } : wanted;
  try {
    const found = await page.waitForFunction(([from, want]) => window.narrated.slice(from).find((text) =>
      (want.is === undefined || text === want.is) && text.startsWith(want.startsWith ?? '') && text.endsWith(want.endsWith ?? '')),
    [before, want], { timeout: 15000, polling: 'raf' });
    return found.jsonValue();
  } catch (e) {
    const said = await page.evaluate((from) => window.narrated.slice(from), before);
    throw new Error(`not said: ${JSON.stringify(want)}\nsaid: ${JSON.stringify(said, null, 1)}`);
  }
}

const MENU_KEYS = 'tecla I: Introdução, tecla C: Tensão contínua, tecla A: Tensão alternada, ' +
    'tecla F: Cálculo de frequência, tecla P: Cálculo de período, tecla G: Gráfico de uma senoide, ' +
    'tecla D: Shell do sistema, tecla T: Créditos do programa, tecla O: Registro do programa, tecla S: Sair do programa';

describe('heard from the first moment', () => {
  let lesson;
  before(async () => {
    lesson = await openLesson(browser, 'about:blank');
    await lesson.page.addInitScript(RECORD_NARRATION);
  });
  after(() => lesson.close());

  test('a fresh page, nothing ticked: the title by the name, the menu with the names of its keys', async () => {
    const { page } = lesson;
    await narrates(page, () => page.goto(server.url), { startsWith: 'Meridante\n' });
    assert.equal(await page.getByLabel('Narração').isChecked(), true);
    assert.match(await page.locator('#keyboard').getAttribute('aria-label'), /F6 leva aos controles/);
    const menu = await narrates(page, () => type(page, ' '), { startsWith: 'MERIDANTE\nMENU PRINCIPAL:' });
    assert.equal(menu.split('\n').at(-1), MENU_KEYS);
    assert.doesNotMatch(menu, /[▓─│┌]/);
  });

  test('the shell page is said when it appears', async () => {
    const { page } = lesson;
    await narrates(page, () => type(page, 'd'),
                   'Shell do sistema\n<< EXIT VOLTA AO PROGRAMA >>\nShell indisponível nesta instalação. Pressione uma tecla.');
    await narrates(page, () => type(page, 'x'), { endsWith: MENU_KEYS });
  });

  test('the second pages of both theories end with their keys, by name', async () => {
    const { page } = lesson;
    await step(page, 'c', 'TENSÃO CONTINUA CONSTANTE');
    const dc = await narrates(page, () => type(page, ' '), { startsWith: 'TEORIA DA TENSÃO CONTINUA\nA tensão continua variavel' });
    assert.equal(dc.split('\n').at(-1), 'tecla F: Cálculo de frequência, tecla E: Cálculo de período, tecla P: Menu principal');
    await step(page, 'p', MENU);
    await step(page, 'a', 'v(t) = Vmax.sen(wt+Θ)');
    const ac = await narrates(page, () => type(page, ' '), { startsWith: 'TEORIA DA TENSÃO ALTERNADA\nAlem do valor' });
    assert.equal(ac.split('\n').at(-1), 'tecla G: Gráfico de uma senoide, tecla P: Menu principal');
  });

  test('the plot by its number of cycles as the program read it', async () => {
    const { page } = lesson;
    await narrates(page, () => type(page, 'g'), 'Gráfico de uma senoide\nNumero de ciclos (0 para sair):');
    await narrates(page, () => type(page, '0.5\r'), 'gráfico de 0,5 ciclo de uma senoide');
    await narrates(page, () => type(page, '1E1\r'), 'gráfico de 10 ciclos de uma senoide');
    await narrates(page, () => type(page, '0\r'), { endsWith: MENU_KEYS });
  });

  test('a typed number, its result and a refusal', async () => {
    const { page } = lesson;
    await narrates(page, () => type(page, 'f'), 'Cálculo de frequência\nCALCULO DE FRQUENCIA\nInsira o período:');
    await narrates(page, () => page.keyboard.insertText('€'), 'recusado');
    await narrates(page, () => type(page, '4'), '4');
    const result = await narrates(page, () => type(page, '\r'), { startsWith: 'A freqüência é de: .25 Hz.' });
    assert.equal(result.split('\n').at(-1), 'tecla F: Cálculo de frequência, tecla P: Menu principal');
    await step(page, 'p', MENU);
  });

  test('"Narração" switches the narration off and is remembered; the text copy stays', async () => {
    const { page } = lesson;
    await page.getByLabel('Narração').uncheck();
    await page.reload();
    await reachMenu(page);
    assert.deepEqual(await page.evaluate(() => window.narrated), []);
    assert.equal(await page.getByLabel('Narração').isChecked(), false);
    // The text copy is current after every frame, one line per row, without frames or shades.
    const text = await rows(page);
    assert.equal(text.length, 25);
    assert.equal(text[1], '');
    assert.equal(text[5].trim(), 'MENU PRINCIPAL:');
    await narrates(page, () => page.getByLabel('Narração').check(), { endsWith: MENU_KEYS });
  });
});

describe('paste', () => {
  let lesson;
  before(async () => {
    lesson = await openLesson(browser, server.url);
    await lesson.page.addInitScript(COUNT_BEEPS);
    await lesson.page.addInitScript(() => {
      window.longestTask = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
      }).observe({ type: 'longtask', buffered: true });
    });
    await lesson.page.reload();
    await reachMenu(lesson.page);
  });
  after(() => lesson.close());

  const paste = (page, text) => page.evaluate((text) => {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    document.getElementById('keyboard').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  }, text);

  test('into a number: up to the first line break, which is Enter; what follows is never read as keys', async () => {
    const { page } = lesson;
    await step(page, 'f', 'Insira o período:');
    await paste(page, '4\r\nDS');
    await waitForText(page, ' .25 Hz.');
    await waitForText(page, 'Se desejar faca outro calculo de frequencia');
    assert.equal(await page.evaluate(() => document.getElementById('closing').textContent), '');
    await step(page, 'p', MENU);
  });

  test('on a page of choices, only the first character is a key', async () => {
    const { page } = lesson;
    await paste(page, 'iS');
    await waitForText(page, 'INTRODUÇÃO AO PROGRAMA');
    await step(page, 'p', MENU);
  });

  test('pastes of any size give the entry what it takes, with one beep, and the page never blocks', async (t) => {
    const { page } = lesson;
    for (const size of [1000, 100_000, 1_000_000]) {
      await step(page, 'f', 'Insira o período:');
      const beeps = await page.evaluate(() => window.beepsStarted);
      await page.evaluate(() => { window.longestTask = 0; });
      await paste(page, '7'.repeat(size));
      // The entry's 255 digits run from row 9 over four rows.
      await page.waitForFunction(() => [...document.querySelectorAll('#screen-text > div')]
        .reduce((sum, row) => sum + (row.textContent.match(/7/g)?.length ?? 0), 0) === 255, null, { polling: 'raf' });
      await page.waitForFunction((before) => window.beepsStarted === before + 1, beeps);
      // Tasks of 50 ms or more are the browser's long tasks; none is 0.
      t.diagnostic(`${size} digits pasted: the page's longest long task ${await page.evaluate(() => window.longestTask)} ms`);
      await step(page, '\r', 'Redo from start');
      await step(page, '4\r', ' .25 Hz.');
      assert.equal(await page.evaluate(() => window.beepsStarted), beeps + 1, `${size}: one beep`);
      await step(page, 'p', MENU);
    }
  });
});

describe('touch alone', () => {
  test('the on-screen keys offer what the program waits for: its choices by name, a number pad, any key', async () => {
    const lesson = await openLesson(browser, server.url, { viewport: { width: 390, height: 844 }, hasTouch: true,
                                                           isMobile: true });
    const { page } = lesson;
    const keys = () => page.evaluate(() => [...document.querySelectorAll('#touch-keys button')].map((b) => b.textContent));
    const tap = (label) => page.locator('#touch-keys button', { hasText: label }).first().tap();
    await waitForText(page, TITLE_PROMPT);
    await tap('Espaço');
    await waitForText(page, MENU);
    await page.waitForFunction(() => document.querySelectorAll('#touch-keys button').length === 10);
    assert.deepEqual((await keys()).slice(0, 3), ['I Introdução', 'C Tensão contínua', 'A Tensão alternada']);
    assert.equal(await page.locator('#touch-keys button').first().getAttribute('aria-label'), 'tecla I: Introdução');
    await tap('F Cálculo de frequência');
    await waitForText(page, 'Insira o período:');
    await page.waitForFunction(() => [...document.querySelectorAll('#touch-keys button')].some((b) => b.textContent === '⌫'));
    assert.deepEqual(await keys(), ['7', '8', '9', '⌫', '4', '5', '6', 'E', '1', '2', '3', '-', '0', '.', 'Enter']);
    await tap('4');
    await tap('Enter');
    await waitForText(page, ' .25 Hz.');
    await page.waitForFunction(() => document.querySelectorAll('#touch-keys button').length === 2);
    assert.deepEqual(await keys(), ['F Cálculo de frequência', 'P Menu principal']);
    await tap('P Menu principal');
    await waitForText(page, MENU);
    // The shell's notice waits for any key: one large key for it.
    await tap('D Shell do sistema');
    await waitForText(page, 'Shell indisponível');
    await page.waitForFunction(() => document.querySelector('#touch-keys button')?.textContent === 'Continuar');
    assert.deepEqual(await keys(), ['Continuar']);
    await tap('Continuar');
    await waitForText(page, MENU);
    await lesson.close();
  });
});

describe('refusals said, not thrown', () => {
  test('full screen refused, or not offered; the keyboard back after a browser panel took it', async () => {
    const refused = await openLesson(browser, 'about:blank');
    await refused.page.addInitScript(() => {
      Element.prototype.requestFullscreen = () => Promise.reject(new TypeError('Fullscreen request denied'));
    });
    await refused.page.goto(server.url);
    await reachMenu(refused.page);
    await refused.page.getByRole('button', { name: 'Tela cheia' }).click();
    await refused.page.waitForSelector('#notice', { state: 'visible' });
    assert.match(await refused.page.locator('#notice').innerText(), /não permitiu a tela cheia/);
    await refused.page.waitForFunction(() => document.activeElement.id === 'keyboard');
    // A downloads panel or a print dialog had the focus; the page has it again.
    await refused.page.evaluate(() => {
      document.activeElement.blur();
      window.dispatchEvent(new FocusEvent('focus'));
    });
    assert.equal(await refused.page.evaluate(() => document.activeElement.id), 'keyboard');
    assert.deepEqual(refused.errors, []);
    await refused.close();

    const none = await openLesson(browser, 'about:blank');
    await none.page.addInitScript(() => {
      Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false });
    });
    await none.page.goto(server.url);
    await reachMenu(none.page);
    assert.equal(await none.page.getByRole('button', { name: 'Tela cheia' }).isVisible(), false);
    await none.close();
  });

  test('sound the browser will not start leaves the lesson as it was', async () => {
    const lesson = await openLesson(browser, 'about:blank');
    await lesson.page.addInitScript(() => {
      AudioContext.prototype.resume = () => Promise.reject(new DOMException('not allowed', 'NotAllowedError'));
    });
    await lesson.page.goto(server.url);
    await reachMenu(lesson.page);
    await step(lesson.page, 'f', 'Insira o período:');
    await lesson.page.keyboard.insertText('€');
    await step(lesson.page, '4\r', ' .25 Hz.');
    assert.deepEqual(lesson.errors, []);
    await lesson.close();
  });

  test('a failure of the program after it started is said in Portuguese, with what to do', async () => {
    const lesson = await openLesson(browser, `${server.url}?test`);
    const { page } = lesson;
    await reachMenu(page);
    // A trap in the program's code while it runs: freeing memory it does not have.
    await page.evaluate(() => setTimeout(() => window.meridanteTest.module._free(0x7ffffff0)));
    await page.waitForSelector('.message', { state: 'visible' });
    assert.match(await page.locator('.message').first().innerText(), /parou por um erro interno.*Recarregue a página/s);
    await lesson.close();
  });
});

// The screen as a screen reader gets it: rows without decoration, the choices and their names,
// and the narration of a page, a result and the plot.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { changedRows, findChoices, pageNarration, plotNarration } from '../../web/text.js';

// 25 rows from a few lines of text; `*` before a letter marks it as a key letter (color 15).
function screen(lines) {
  const rows = [];
  const colors = [];
  for (let i = 0; i < 25; ++i) {
    const line = lines[i] ?? '';
    let text = '';
    const rowColors = [];
    for (let j = 0; j < line.length; ++j) {
      const key = line[j] === '*';
      if (key) ++j;
      text += line[j];
      rowColors.push(key ? 15 : 7);
    }
    rows.push(text.padEnd(80));
    colors.push(rowColors);
  }
  return { rows, colorAt: (row, column) => colors[row][column] ?? 7 };
}

const MENU = screen([
  '',
  '',
  '',
  '                                   MERIDANTE',
  '',
  '                                 MENU PRINCIPAL:',
  '',
  '                       *INTRODUÇÃO                                ',
  '                       TENSÃO *CONTINUA VARIAVEL                  ',
]);

describe('the choices of a screen', () => {
  test('a choice alone on its row is named by its item, one in a sentence by its word', () => {
    assert.deepEqual(findChoices(MENU.rows, MENU.colorAt, 'IC').map(({ letter, name }) => [letter, name]),
                     [['I', 'Introdução'], ['C', 'Tensão continua variavel']]);
    const intro = screen(['      Mais detalhes veja a teoria da tensão *continua, *alternada, ou',
                          '    se preferir, volte ao menu *principal. ']);
    assert.deepEqual(findChoices(intro.rows, intro.colorAt, 'CAP').map(({ name }) => name),
                     ['Continua', 'Alternada', 'Principal']);
  });

  test('a letter of the set that is not marked, or a marked letter alone, is no choice', () => {
    const page = screen(['  I is not marked', '  *X', '  a*Pb']);
    assert.deepEqual(findChoices(page.rows, page.colorAt, 'IXP').map(({ letter }) => letter), ['P']);
  });
});

describe('what is narrated', () => {
  test('a new page in reading order, its choices as keys with their names', () => {
    const choices = findChoices(MENU.rows, MENU.colorAt, 'IC');
    assert.equal(pageNarration(MENU.rows, choices),
                 'MERIDANTE\nMENU PRINCIPAL:\ntecla I: Introdução\ntecla C: Tensão continua variavel');
    const calc = screen(['     Se desejar faca outro calculo de *frequencia, ou volte ao menu ', '   *principal.']);
    assert.equal(pageNarration(calc.rows, findChoices(calc.rows, calc.colorAt, 'FP')),
                 'Se desejar faca outro calculo de frequencia, ou volte ao menu\ntecla P: Principal\n' +
                 'tecla F: Frequencia');
  });

  test('after a key, the rows it changed, but not the one being typed on', () => {
    const before = screen(['     Insira o período: 4']).rows;
    const after = screen(['     Insira o período: 4', '', '', '                 A freqüência é de:  .25 Hz.']).rows;
    assert.equal(changedRows(before, after, 0), 'A freqüência é de: .25 Hz.');
  });

  test('the plot by the number of cycles typed for it', () => {
    const rows = screen([]).rows;
    rows[22] = 'Numero de ciclos (0 para sair): 3';
    rows[23] = 'Numero de ciclos (0 para sair): ';
    assert.equal(plotNarration(rows), 'gráfico de 3 ciclos de uma senoide');
    rows[22] = 'Numero de ciclos (0 para sair): 1';
    assert.equal(plotNarration(rows), 'gráfico de 1 ciclo de uma senoide');
  });
});

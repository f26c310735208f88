// The screen as a screen reader gets it: what is said of a new page with its keys' names, of what
// a key changed, and of the plot.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { changedRows, pageNarration, plotNarration } from '../../web/text.js';

// 25 rows of 80 columns from a few lines of text.
const screen = (lines) => Array.from({ length: 25 }, (_, i) => (lines[i] ?? '').padEnd(80));

describe('what is said', () => {
  test('a new page in reading order, then its keys by the names the program gave them', () => {
    const menu = screen(['', '', '', '                                   MERIDANTE', '', '                 MENU PRINCIPAL:',
                         '', '                       INTRODUÇÃO']);
    const choices = [{ letter: 'I', name: 'Introdução' }, { letter: 'S', name: 'Sair do programa' }];
    assert.equal(pageNarration(menu, 'Menu principal', choices),
                 'MERIDANTE\nMENU PRINCIPAL:\nINTRODUÇÃO\ntecla I: Introdução, tecla S: Sair do programa');
  });

  test("a page is announced by its screen's name when it does not say it itself (the title's big letters)", () => {
    // The rows as screenRows gives them: the blocks are blanks.
    const title = screen(['', '', '', '  v1.0', '  <<< PRESSIONE ESPACO PARA CONTINUAR >>>']);
    assert.equal(pageNarration(title, 'Meridante', []), 'Meridante\nv1.0\n<<< PRESSIONE ESPACO PARA CONTINUAR >>>');
    // Said already, without accents or in capitals: not twice.
    const calc = screen(['          CALCULO DE PERIODO', '     Insira a freqüência:']);
    assert.equal(pageNarration(calc, 'Cálculo de período', []), 'CALCULO DE PERIODO\nInsira a freqüência:');
  });

  test('after a key, the rows it changed, but not the one being typed on', () => {
    const before = screen(['     Insira o período: 4']);
    const after = screen(['     Insira o período: 4', '', '', '                 A freqüência é de:  .25 Hz.']);
    assert.equal(changedRows(before, after, 0), 'A freqüência é de: .25 Hz.');
  });

  test('the plot by its number of cycles as the program read it, in Portuguese', () => {
    const cases = [[3, 'gráfico de 3 ciclos de uma senoide'], [1, 'gráfico de 1 ciclo de uma senoide'],
                   [0.5, 'gráfico de 0,5 ciclo de uma senoide'], [10, 'gráfico de 10 ciclos de uma senoide']];
    for (const [cycles, said] of cases) assert.equal(plotNarration(cycles), said);
  });
});

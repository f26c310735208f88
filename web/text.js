// The screen as text for a screen reader: its rows without decoration, and what is said of a
// page, of a change on it and of the plot.
import { COLUMNS, ROWS } from './facts.js';

// Frames, shades and blocks: box drawing, block elements and the black square.
export function isDecoration(codePoint) {
  return (codePoint >= 0x2500 && codePoint <= 0x259f) || codePoint === 0x25a0;
}

// The rows as the characters they show (`glyphAt(row, column)` gives a byte, `characters` the
// code page's character of each byte), decoration turned into spaces.
export function screenRows(glyphAt, characters) {
  const rows = [];
  for (let row = 0; row < ROWS; ++row) {
    let text = '';
    for (let column = 0; column < COLUMNS; ++column) {
      const codePoint = characters[glyphAt(row, column)];
      text += isDecoration(codePoint) ? ' ' : String.fromCodePoint(codePoint);
    }
    rows.push(text);
  }
  return rows;
}

// A row for reading: runs of blanks as one space, nothing at the ends.
export const readable = (row) => row.replace(/\s+/gu, ' ').trim();

// A choice as it is said and as its touch key is named: "tecla P: Menu principal".
export const choiceText = (choice) => `tecla ${choice.letter}: ${choice.name}`;

// Text compared for what it says: without accents, case or punctuation.
const plain = (text) => text.normalize('NFD').replace(/\p{M}/gu, '').toLocaleLowerCase('pt-BR').replace(/[^\p{L}\p{N}]+/gu, ' ');

// A new page: the screen's name first unless the page says it itself (the title's big letters are
// blocks), its rows in reading order without decoration, then the keys that it takes.
export function pageNarration(rows, screenName, choices) {
  const lines = rows.map(readable).filter(Boolean);
  if (screenName && !plain(lines.join(' ')).includes(plain(screenName))) lines.unshift(screenName);
  if (choices.length) lines.push(choices.map(choiceText).join(', '));
  return lines.join('\n');
}

// What changed on a page after a key: the rows that differ, without the row being typed on.
export function changedRows(before, after, typingRow) {
  const lines = [];
  after.forEach((row, index) => {
    if (index === typingRow || row === before[index]) return;
    const text = readable(row);
    if (text) lines.push(text);
  });
  return lines.join('\n');
}

// The plot by what it shows: the number of cycles as the program read it, said in Portuguese
// ("0,5 ciclo", "10 ciclos").
export function plotNarration(cycles) {
  const number = cycles.toLocaleString('pt-BR', { maximumSignificantDigits: 7 });
  return `gráfico de ${number} ${Math.abs(cycles) < 2 ? 'ciclo' : 'ciclos'} de uma senoide`;
}

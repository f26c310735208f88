// The screen as text for a screen reader: its rows without decoration, the choices with their
// names, and what a new page, a result or the plot says.

export const COLUMNS = 80;
export const ROWS = 25;
// The color of a choice's letter inside its word.
const KEY_LETTER_COLOR = 15;

// Frames, shades and blocks: box drawing, block elements and the black square.
export function isDecoration(codePoint) {
  return (codePoint >= 0x2500 && codePoint <= 0x259f) || codePoint === 0x25a0;
}

const isLetter = (c) => /\p{L}|\p{N}/u.test(c);

// The 25 rows as the characters they show (`glyphAt(row, column)` gives a byte, `characters`
// the code page's character of each byte), decoration turned into spaces.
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

// "INTRODUÇÃO" and "continua" as "Introdução" and "Continua".
function sentenceCase(text) {
  const lower = text.toLocaleLowerCase('pt-BR');
  return lower.charAt(0).toLocaleUpperCase('pt-BR') + lower.slice(1);
}

// The choices that the screen shows: each of `letters` (capitals) whose letter stands in the
// key-letter color inside a word. Its name is the item when the choice stands alone on its row
// (a menu), else the word that holds the letter. `colorAt(row, column)` gives the foreground.
export function findChoices(rows, colorAt, letters) {
  const choices = [];
  for (const letter of letters) {
    let found = null;
    for (let row = 0; row < ROWS && !found; ++row) {
      const text = rows[row];
      for (let column = 0; column < COLUMNS && !found; ++column) {
        const c = text[column];
        if (colorAt(row, column) !== KEY_LETTER_COLOR || c.toUpperCase() !== letter) continue;
        const inWord = isLetter(text[column - 1] ?? ' ') || isLetter(text[column + 1] ?? ' ');
        if (!inWord) continue;
        found = { letter, row, name: sentenceCase(nameAt(text, column)) };
      }
    }
    if (found) choices.push(found);
  }
  return choices;
}

function nameAt(text, column) {
  let start = column;
  let end = column + 1;
  while (start > 0 && isLetter(text[start - 1])) --start;
  while (end < text.length && isLetter(text[end])) ++end;
  const word = text.slice(start, end);
  // The phrase: words around it joined by single spaces.
  let phraseStart = start;
  let phraseEnd = end;
  while (phraseStart > 1 && text[phraseStart - 1] === ' ' && isLetter(text[phraseStart - 2])) {
    phraseStart -= 2;
    while (phraseStart > 0 && isLetter(text[phraseStart - 1])) --phraseStart;
  }
  while (phraseEnd + 1 < text.length && text[phraseEnd] === ' ' && isLetter(text[phraseEnd + 1])) {
    phraseEnd += 2;
    while (phraseEnd < text.length && isLetter(text[phraseEnd])) ++phraseEnd;
  }
  const phrase = text.slice(phraseStart, phraseEnd);
  const content = readable(text).replace(/[.,;:!?]+$/u, '');
  return phrase === content ? phrase : word;
}

export const choiceText = (choice) => `tecla ${choice.letter}: ${choice.name}`;

// A new page in reading order: its rows without decoration, a row that holds only a choice
// read as that choice, and the choices inside sentences listed after the text.
export function pageNarration(rows, choices) {
  const lines = [];
  const alone = new Set();
  for (const choice of choices) {
    if (readable(rows[choice.row]).replace(/[.,;:!?]+$/u, '').toLocaleLowerCase('pt-BR') ===
        choice.name.toLocaleLowerCase('pt-BR')) {
      alone.add(choice.row);
    }
  }
  rows.forEach((row, index) => {
    if (alone.has(index)) {
      for (const choice of choices) if (choice.row === index) lines.push(choiceText(choice));
      return;
    }
    const text = readable(row);
    if (text) lines.push(text);
  });
  const inText = choices.filter((choice) => !alone.has(choice.row));
  if (inText.length) lines.push(inText.map(choiceText).join(', '));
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

// The plot by what it shows: the number of cycles typed for it, from the rows of its dialogue.
export function plotNarration(rows) {
  for (let row = ROWS - 1; row >= 0; --row) {
    const found = /:\s*(\d+)\s*$/u.exec(rows[row]);
    if (found) {
      const cycles = Number(found[1]);
      return `gráfico de ${cycles} ${cycles === 1 ? 'ciclo' : 'ciclos'} de uma senoide`;
    }
  }
  return 'gráfico de uma senoide';
}

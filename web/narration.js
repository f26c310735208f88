// What a screen reader gets: a copy of the screen's rows as text, always there, and a live region
// that says each page when it appears, what a key changed, the plot, refusals and the closing line.
import { COLUMNS, ROWS } from './facts.js';
import { changedRows, choiceText, pageNarration, plotNarration, screenRows } from './text.js';

// The live region keeps the last few things said; older ones are taken off.
const KEPT = 8;

export class Narration {
  // `copy`: the element that holds the rows as text; `live`: the live region; `on()`: whether
  // the narration is wanted; `characters`: the code page's character of each byte.
  constructor({ copy, live, on, characters }) {
    this.live = live;
    this.on = on;
    this.characters = characters;
    this.rowElements = Array.from({ length: ROWS }, () => copy.appendChild(document.createElement('div')));
    this.rows = Array(ROWS).fill(' '.repeat(COLUMNS));
    // What was last said: the page it was on, its rows then, and the wait.
    this.spokenPage = null;
    this.spokenRows = this.rows;
    this.spokenWait = '';
    this.keysSince = false;
    this.pictureSince = false;
    this.typingRow = -1;
  }

  say(text) {
    if (!this.on() || !text) return;
    const line = this.live.appendChild(document.createElement('p'));
    line.textContent = text;
    while (this.live.childElementCount > KEPT) this.live.firstElementChild.remove();
  }

  // Keys sent to the program: while a line is typed, each character is said as it is typed (a
  // paste as one line), and the row typed on is left out of what the keys change.
  keys(keys, { pasted, typingRow }) {
    this.keysSince = true;
    this.typingRow = typingRow;
    if (typingRow < 0) return;
    const typed = keys.filter(([code]) => code >= 0x20).map(([code]) => (code === 0x20 ? 'espaço' : String.fromCodePoint(this.characters[code])));
    if (pasted) this.say(typed.join(''));
    else typed.forEach((text) => this.say(text));
  }

  // After each frame: brings the text copy up to date and, when the program waits, says what is new.
  // `running`: the screen that runs, with its name and its choices' names (bridge.js).
  frame(frame, glyphAt, running) {
    this.rows = screenRows(glyphAt, this.characters);
    this.rows.forEach((text, i) => {
      const trimmed = text.trimEnd();
      if (this.rowElements[i].textContent !== trimmed) this.rowElements[i].textContent = trimmed;
    });
    this.pictureSince ||= frame.graphics && frame.picture;
    if (frame.wait.kind === 'none') return;
    const page = `${running.file}:${frame.wholeClears}`;
    const wait = `${frame.wait.kind}:${frame.wait.letters}`;
    const choices = choicesOf(frame.wait, running);
    if (page !== this.spokenPage) {
      this.say(pageNarration(this.rows, running.name, choices));
    } else if (this.pictureSince) {
      this.say(plotNarration(frame.lastNumber));
    } else if (this.keysSince || wait !== this.spokenWait) {
      // Keys taken together come out in several frames (an echo, then a result): what the page
      // shows when the program waits again says what they did.
      const changed = changedRows(this.spokenRows, this.rows, frame.wait.kind === 'line' ? this.typingRow : -1);
      const keys = wait !== this.spokenWait ? choices.map(choiceText).join(', ') : '';
      this.say([changed, keys].filter(Boolean).join('\n'));
    }
    this.spokenPage = page;
    this.spokenRows = this.rows;
    this.spokenWait = wait;
    this.keysSince = false;
    this.pictureSince = false;
  }

  // The page as it stands, said again (the narration was just switched on).
  repeat(running, wait) {
    this.say(pageNarration(this.rows, running.name, choicesOf(wait, running)));
  }
}

// The choices that the program waits for, with the names it gave for the screen's keys.
export function choicesOf(wait, running) {
  if (wait.kind !== 'choice') return [];
  return [...wait.letters].map((letter) => ({ letter, name: running.choices.find((c) => c.letter === letter)?.name ?? letter }));
}

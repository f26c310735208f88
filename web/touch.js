// The touch keys: on a screen without a keyboard, large keys for what the program waits for (its
// choices with their names, the space bar, any key, a number pad while a number is typed) and the
// restart once the program has ended.
import { BACKSPACE, ENTER, SPACE, typedText } from './keys.js';
import { choiceText } from './text.js';

// The number pad as a phone's: four keys a row, the digits from 7 down, Enter on the last row.
const NUMBER_PAD = ['7', '8', '9', '⌫', '4', '5', '6', 'E', '1', '2', '3', '-', '0', '.', 'Enter'];

export class TouchKeys {
  // `container`: where the keys go; `send(keys)` hands their key events on; `toByte`: characters
  // to code page bytes; `field`: the screen's keyboard field, whose own keyboard a phone shows only
  // while a number is typed.
  constructor({ container, send, toByte, field }) {
    this.container = container;
    this.send = send;
    this.toByte = toByte;
    this.field = field;
    this.shown = '';
    this.lastWait = { kind: 'none', choices: [] };
  }

  // `wait` and `choices`: what the program waits for (from its frame, with the screen's names);
  // `closing`: the closing line, when the program has ended; `wanted`: whether keys are shown.
  update({ wait, choices, closing, wanted }) {
    // While the program draws or pauses it waits for nothing: the keys of its last wait stay.
    if (wait.kind !== 'none') this.lastWait = { kind: wait.kind, choices };
    else ({ choices } = this.lastWait);
    const kind = closing ? 'closing' : this.lastWait.kind;
    const signature = [wanted, kind, choices.map(choiceText).join()].join('|');
    if (signature === this.shown) return;
    this.shown = signature;
    this.field.inputMode = wanted && kind === 'line' ? 'text' : 'none';
    this.container.hidden = !wanted;
    this.container.className = kind;
    this.container.replaceChildren();
    if (!wanted) return;
    if (kind === 'closing') {
      this.add('Enter: recomeçar', [ENTER]);
    } else if (kind === 'line') {
      for (const key of NUMBER_PAD) {
        if (key === '⌫') this.add(key, [BACKSPACE], 'apagar');
        else if (key === 'Enter') this.add(key, [ENTER]);
        else this.add(key, typedText(key, this.toByte));
      }
    } else if (kind === 'choice') {
      for (const choice of choices) this.add([letterOf(choice.letter), ` ${choice.name}`], typedText(choice.letter, this.toByte), choiceText(choice));
    } else if (kind === 'space') {
      this.add('Espaço', [SPACE], 'espaço');
    } else if (kind === 'any-key') {
      this.add('Continuar', [SPACE], 'qualquer tecla: continuar');
    }
  }

  add(label, keys, name) {
    const button = document.createElement('button');
    button.type = 'button';
    button.append(...[label].flat());
    if (name) button.setAttribute('aria-label', name);
    // The screen keeps the keyboard focus (and a phone its keyboard) while keys are tapped.
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('click', () => this.send(keys));
    this.container.append(button);
  }
}

// A choice's letter as the screen shows it, in the key-letter color.
function letterOf(letter) {
  const span = document.createElement('span');
  span.className = 'key-letter';
  span.textContent = letter;
  return span;
}

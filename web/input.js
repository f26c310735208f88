// The keys the program reads: the keyboard, typed and pasted text, and the touch keys, in one
// queue that the program takes from, and the wait that gives the browser control until keys come.
import { BACKSPACE, ENTER, keyFromEvent, pastedKeys, typedText } from './keys.js';

export class Input {
  // `field`: the element that has the keyboard (an invisible textarea over the screen); `toByte`:
  // characters to code page bytes. The callbacks: `onKeys(keys, { pasted })` for what is sent,
  // `onKeyboard()` at the first key of a real keyboard, `onFocusOut()` for the key that leaves the
  // screen, `onDropped()` when a paste had more than the entry takes.
  constructor({ field, toByte, onKeys, onKeyboard, onFocusOut, onDropped }) {
    this.field = field;
    this.toByte = toByte;
    this.callbacks = { onKeys, onKeyboard, onFocusOut, onDropped };
    this.queue = [];
    this.wake = null;
    this.wait = { kind: 'none', letters: '', room: 0 };
    this.keyboardSeen = false;
    document.addEventListener('keydown', (e) => this.keydown(e));
    field.addEventListener('beforeinput', (e) => this.beforeInput(e));
    field.addEventListener('input', (e) => this.textInput(e));
    field.addEventListener('compositionend', (e) => {
      if (e.data) this.send(typedText(e.data, toByte));
      field.value = '';
    });
    field.addEventListener('paste', (e) => {
      e.preventDefault();
      this.paste(e.clipboardData?.getData('text/plain') ?? '');
    });
  }

  // What the program waits for now, from its last frame.
  setWait(wait) {
    this.wait = wait;
  }

  send(keys, pasted = false) {
    if (keys.length === 0) return;
    for (const key of keys) this.queue.push(key);
    this.callbacks.onKeys(keys, { pasted });
    if (this.wake !== null) this.wake();
  }

  // Pasted text as a person means it (keys.js). The entry's room is what the program said less
  // what waits in the queue; what does not fit is dropped with one beep of the page's own.
  paste(text) {
    const room = Math.max(0, this.wait.room - this.queue.length);
    const { keys, dropped } = pastedKeys(text, this.wait, room, this.toByte);
    this.send(keys, true);
    if (dropped) this.callbacks.onDropped();
  }

  keydown(e) {
    if (document.activeElement !== this.field) return;
    if (!this.keyboardSeen && !e.isComposing && e.key !== 'Unidentified' && e.key !== 'Process' && e.keyCode !== 229) {
      this.keyboardSeen = true;
      this.callbacks.onKeyboard();
    }
    const what = keyFromEvent(e, this.toByte);
    if (what === null || what === 'browser') return;
    e.preventDefault();
    if (what === 'focus-out') this.callbacks.onFocusOut();
    else this.send(what.keys);
  }

  // A paste or a drop that comes as an edit of the field (a phone's clipboard key) is a paste.
  beforeInput(e) {
    if (e.inputType !== 'insertFromPaste' && e.inputType !== 'insertFromDrop') return;
    e.preventDefault();
    this.paste(e.dataTransfer?.getData('text/plain') ?? e.data ?? '');
  }

  // Text that comes without a key of its own: input methods, dead keys, phones' keyboards.
  textInput(e) {
    if (e.isComposing) return;
    if (e.inputType === 'deleteContentBackward') this.send([BACKSPACE]);
    else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') this.send([ENTER]);
    else if (e.inputType === 'insertFromPaste' || e.inputType === 'insertFromDrop') this.paste(this.field.value);
    else if (e.data) this.send(typedText(e.data, this.toByte));
    this.field.value = '';
  }

  // --- what the program asks (bridge.js) ---

  pending() {
    return this.queue.length;
  }

  // Writes up to `capacity` keys as byte triples at `out` in the program's memory; returns how many.
  take(heap, out, capacity) {
    const count = Math.min(capacity, this.queue.length);
    for (let i = 0; i < count; ++i) heap.set(this.queue[i], out + 3 * i);
    this.queue.splice(0, count);
    return count;
  }

  // Resolves to true when keys come, or to false after `timeoutMs` (never, when negative).
  waitForKeys(timeoutMs) {
    return new Promise((resolve) => {
      let timer = null;
      this.wake = () => {
        this.wake = null;
        if (timer !== null) clearTimeout(timer);
        resolve(true);
      };
      if (timeoutMs >= 0) {
        timer = setTimeout(() => {
          this.wake = null;
          resolve(false);
        }, timeoutMs);
      }
    });
  }
}

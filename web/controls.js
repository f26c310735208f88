// The teacher's controls below the screen: the sound and the narration (remembered), printing and
// saving the screen, the full screen; each refusal of the browser said in Portuguese.
import { HEIGHT, WIDTH } from './surface.js';

const PRINT_SCALE = 4;
const NOTICE_MS = 8000;

// A setting the browser remembers; where storage is refused it is kept for this visit only.
class Setting {
  constructor(checkbox, key, fallback) {
    this.checkbox = checkbox;
    this.key = key;
    let stored = null;
    try {
      stored = window.localStorage.getItem(key);
    } catch (e) {
      /* storage refused */
    }
    checkbox.checked = stored === null ? fallback : stored === '1';
    checkbox.addEventListener('change', () => {
      try {
        window.localStorage.setItem(key, checkbox.checked ? '1' : '0');
      } catch (e) {
        /* storage refused: not remembered */
      }
    });
  }

  get on() {
    return this.checkbox.checked;
  }
}

export class Controls {
  // `$(id)`: the page's elements by id; `canvas`: the screen; `fileName()`: the name of the
  // screen's picture; `focusScreen()` gives the keyboard back to the screen.
  constructor({ $, canvas, fileName, focusScreen }) {
    Object.assign(this, { canvas, fileName, focusScreen });
    this.notice = $('notice');
    this.noticeTimer = null;
    this.sound = new Setting($('sound'), 'meridante.som', true);
    this.narration = new Setting($('narration-on'), 'meridante.narracao', true);
    for (const box of [$('sound'), $('narration-on')]) box.addEventListener('change', () => focusScreen());

    window.addEventListener('beforeprint', () => {
      $('print-image').src = this.picture(PRINT_SCALE).toDataURL('image/png');
    });
    $('print').addEventListener('click', () => {
      window.print();
      focusScreen();
    });
    $('save').addEventListener('click', () => this.save());
    this.setUpFullScreen($('fullscreen'));
    // A browser's own panel (the downloads of a saved picture, a print dialog) may take the focus:
    // when the page has it again, so does the screen.
    window.addEventListener('focus', () => {
      if (document.activeElement === document.body || document.activeElement === null) focusScreen();
    });
  }

  // A line below the screen that says what the browser refused, for a few seconds.
  say(text) {
    this.notice.textContent = text;
    this.notice.hidden = false;
    clearTimeout(this.noticeTimer);
    this.noticeTimer = setTimeout(() => {
      this.notice.hidden = true;
    }, NOTICE_MS);
  }

  // The screen scaled up with whole pixels, for printing and saving.
  picture(scale) {
    const out = document.createElement('canvas');
    out.width = WIDTH * scale;
    out.height = HEIGHT * scale;
    const drawing = out.getContext('2d');
    drawing.imageSmoothingEnabled = false;
    drawing.drawImage(this.canvas, 0, 0, out.width, out.height);
    return out;
  }

  save() {
    this.canvas.toBlob((blob) => {
      if (!blob) {
        this.say('O navegador não conseguiu gerar a imagem da tela. Tente de novo.');
        this.focusScreen();
        return;
      }
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = `meridante-${this.fileName()}.png`;
      link.click();
      this.focusScreen();
      setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    }, 'image/png');
  }

  // "Tela cheia" only where the browser offers it for the page (not on an iPhone, say).
  setUpFullScreen(button) {
    const root = document.documentElement;
    if (!document.fullscreenEnabled || typeof root.requestFullscreen !== 'function') {
      button.hidden = true;
      return;
    }
    button.addEventListener('click', () => {
      const change = document.fullscreenElement ? document.exitFullscreen() : root.requestFullscreen();
      Promise.resolve(change).catch(() => {
        this.say('O navegador não permitiu a tela cheia agora. Clique de novo em “Tela cheia”; se não der, use a tecla F11.');
        this.focusScreen();
      });
    });
    document.addEventListener('fullscreenchange', () => {
      button.textContent = document.fullscreenElement ? 'Sair da tela cheia' : 'Tela cheia';
      this.focusScreen();
    });
  }
}

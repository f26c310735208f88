// The beep: a short square wave, and a flash of the screen's border that shows it also without sound.

const TONE_HZ = 800;
const TONE_SECONDS = 0.2;
const VOLUME = 0.08;
const FLASH_MS = 200;

export class Sound {
  // `on()`: whether the tone is wanted; `stage`: the element whose border flashes.
  constructor({ on, stage }) {
    this.on = on;
    this.stage = stage;
    this.audio = null;
    this.flashTimer = null;
  }

  // Browsers let a page make sound only after a gesture of the user: each key or touch calls this.
  unlock() {
    try {
      if (this.audio === null && typeof AudioContext === 'function') this.audio = new AudioContext();
      if (this.audio?.state === 'suspended') this.audio.resume().catch(() => { /* still silent: the flash shows the beep */ });
    } catch (e) {
      this.audio = undefined; // no sound on this browser: the flash alone
    }
  }

  beep() {
    if (this.on() && this.audio?.state === 'running') {
      const oscillator = this.audio.createOscillator();
      const gain = this.audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = TONE_HZ;
      gain.gain.value = VOLUME;
      oscillator.connect(gain).connect(this.audio.destination);
      oscillator.start();
      oscillator.stop(this.audio.currentTime + TONE_SECONDS);
    }
    this.stage.classList.add('flash');
    clearTimeout(this.flashTimer);
    this.flashTimer = setTimeout(() => this.stage.classList.remove('flash'), FLASH_MS);
  }
}

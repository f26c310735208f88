// The lesson kept for visits without network, and the new versions that arrive: a new version takes
// over the open page by itself only where the student loses nothing, on the title or the menu;
// elsewhere a line offers to reload, until the student reaches one of them.
const RESTING_SCREENS = new Set(['titulo', 'menu']);
export const UPDATE_LINE = 'Nova versão da lição: recarregar';

// Registers the service worker on a served site and returns what the page tells it: the name of
// each screen the program shows. `panel` is where the line goes.
export function keepOffline(panel) {
  const updates = { screenShown() {} };
  // Only a site served over HTTPS or from this computer has one (a file opened from the disk does not).
  const served = /^https?:$/.test(window.location.protocol);
  if (!('serviceWorker' in navigator) || !window.isSecureContext || !served) return updates;
  const workers = navigator.serviceWorker;
  // The first worker of a first visit takes over a page that already is the version it keeps.
  let kept = workers.controller !== null;
  let resting = true;
  let arrived = false;
  let line = null;

  const show = () => {
    if (resting) {
      window.location.reload();
      return;
    }
    if (line) return;
    line = document.createElement('p');
    line.id = 'update';
    const button = line.appendChild(document.createElement('button'));
    button.type = 'button';
    button.textContent = UPDATE_LINE;
    button.addEventListener('click', () => window.location.reload());
    panel.prepend(line);
  };

  workers.addEventListener('controllerchange', () => {
    if (!kept) {
      kept = true;
      return;
    }
    arrived = true;
    show();
  });
  // Once the page has what it needs, so that the copy's downloads do not slow the lesson's start.
  const register = () => workers.register('sw.js').catch(() => { /* the lesson runs without it, only not offline */ });
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register, { once: true });

  updates.screenShown = (name) => {
    resting = RESTING_SCREENS.has(name);
    if (arrived) show();
  };
  return updates;
}

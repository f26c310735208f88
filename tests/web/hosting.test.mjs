// The site as a school hosts it: on Debian's own nginx, Apache and Python servers as they come, at the root and under
// a folder, two versions in two folders of one server, and a new version copied over the old one on a server that
// says nothing of caching, with files dated days back, arriving at the first visit after the copy without taking the
// student's place.
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, readdirSync, readFileSync, statSync, utimesSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { SITE, TITLE_PROMPT, launch, openLesson, reachMenu, root, step, type, waitForText } from './harness.mjs';
import { SERVER_NAMES, startServer } from './servers.mjs';
import { SERVICE_WORKER, serviceWorker } from '../../web/tools/site.mjs';
import { UPDATE_LINE } from '../../web/update.js';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

describe('a stock server', () => {
  for (const kind of SERVER_NAMES) {
    for (const at of ['/', '/aulas/meridante/']) {
      test(`${kind} at ${at}`, async () => {
        const server = await startServer(kind, SITE, at);
        const lesson = await openLesson(browser, server.url);
        try {
          await reachMenu(lesson.page);
          const scope = await lesson.page.evaluate(() => navigator.serviceWorker.ready.then((ready) => ready.scope));
          assert.equal(scope, server.url);
          assert.deepEqual(lesson.errors, []);
        } finally {
          await lesson.close();
          await server.stop();
        }
      });
    }
  }
});

const TEN_DAYS_S = 10 * 24 * 60 * 60;

// Dates every file of a folder `seconds` back, as files copied with their dates from an older build are.
function dateBack(folder, seconds) {
  const when = Date.now() / 1000 - seconds;
  for (const name of readdirSync(folder, { recursive: true })) {
    const file = path.join(folder, name);
    if (statSync(file).isFile()) utimesSync(file, when, when);
  }
}

// Makes the served copy a new version, named `name`: its start-up script marks the page with the name, and its
// service worker is the build's for the changed files. Dated ten days back like the old one, so that no date tells the
// two apart.
function copyNewVersion(folder, name) {
  appendFileSync(path.join(folder, 'boot.js'), `\nwindow.meridanteVersion = '${name}';\n`);
  writeFileSync(path.join(folder, SERVICE_WORKER),
                serviceWorker(readFileSync(path.join(root, 'web', SERVICE_WORKER), 'utf8'), folder));
  dateBack(folder, TEN_DAYS_S);
}

test('two versions in two folders of one server each keep their own copy for visits without network', async () => {
  const server = await startServer('python', SITE, '/aulas/meridante/');
  const other = path.join(path.dirname(server.folder), 'meridante-antiga');
  cpSync(server.folder, other, { recursive: true });
  copyNewVersion(other, 'antiga');
  const lesson = await openLesson(browser, server.url);
  try {
    await lesson.page.evaluate(() => navigator.serviceWorker.ready);
    await lesson.page.goto(new URL('../meridante-antiga/', server.url).href);
    await lesson.page.waitForFunction(() => window.meridanteVersion === 'antiga');
    await lesson.page.evaluate(() => navigator.serviceWorker.ready);
    await server.stop();
    await lesson.page.goto(server.url);
    await reachMenu(lesson.page);
  } finally {
    await lesson.close();
    await server.stop();
  }
});

const version = (page) => page.evaluate(() => window.meridanteVersion ?? 'primeira');

describe('a new version', () => {
  // Python's server sends the files' dates and no Cache-Control, as nginx's and Apache's do.
  let server;
  let lesson;
  before(async () => {
    server = await startServer('python', SITE);
    dateBack(server.folder, TEN_DAYS_S);
    lesson = await openLesson(browser, server.url);
    await lesson.page.evaluate(() => navigator.serviceWorker.ready);
    // A second visit, served by the kept copy, with the old files fresh in the browser's cache too.
    await lesson.page.reload();
    await waitForText(lesson.page, TITLE_PROMPT);
  });
  after(async () => {
    await lesson?.close();
    await server?.stop();
  });

  test('copied over the old files shows at the first visit after the copy, reloaded on the title', async () => {
    const { page } = lesson;
    copyNewVersion(server.folder, 'segunda');
    await page.goto(server.url);
    await page.waitForFunction(() => window.meridanteVersion === 'segunda');
    await reachMenu(page);
  });

  test('arriving on another screen is offered by a line, and taken by itself back on the menu', async () => {
    const { page } = lesson;
    await step(page, 'c', 'TENSÃO CONTINUA CONSTANTE');
    copyNewVersion(server.folder, 'terceira');
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    await page.getByRole('button', { name: UPDATE_LINE }).waitFor();
    assert.equal(await version(page), 'segunda');
    await step(page, ' ', 'A relação entre freqüência e período é a seguinte:');
    assert.equal(await version(page), 'segunda');
    await type(page, 'p');
    await page.waitForFunction(() => window.meridanteVersion === 'terceira');
    await waitForText(page, TITLE_PROMPT);
  });
});

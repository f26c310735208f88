// Loading the page: every failure says in Portuguese what happened and what to do, and after a
// first visit the lesson starts again without network.
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { MENU, SITE, launch, openLesson, reachMenu, serve, waitForText } from './harness.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

// The message that replaced the loading line.
async function message(page) {
  await page.waitForSelector('.message', { state: 'visible' });
  return page.locator('.message').first().innerText();
}

describe('a failed load', () => {
  const cases = [
    ["the page's module sent with the wrong type", { types: { 'meridante.js': 'application/octet-stream' } },
     /envia meridante\.js com o tipo “application\/octet-stream”/],
    ['a missing program', { missing: ['meridante.wasm'] }, /Falta o arquivo meridante\.wasm no servidor \(resposta 404\)/],
    ['missing glyphs', { missing: ['unifont-cp860.bin'] }, /Falta o arquivo unifont-cp860\.bin/],
  ];
  for (const [name, faults, says] of cases) {
    test(name, async () => {
      const server = await serve(faults);
      const lesson = await openLesson(browser, server.url);
      assert.match(await message(lesson.page), says);
      await lesson.close();
      server.stop();
    });
  }

  test('a program sent with another type than WebAssembly starts all the same', async () => {
    const server = await serve({ types: { 'meridante.wasm': 'application/octet-stream' } });
    const lesson = await openLesson(browser, server.url);
    await reachMenu(lesson.page);
    await lesson.close();
    server.stop();
  });

  test('a browser without WebAssembly, without JavaScript, and a page opened from the disk', async () => {
    const server = await serve();
    const noWasm = await browser.newContext();
    await noWasm.addInitScript(() => { delete window.WebAssembly; });
    const page = await noWasm.newPage();
    await page.goto(server.url);
    assert.match(await message(page), /não executa WebAssembly/);
    await noWasm.close();

    const noScript = await browser.newContext({ javaScriptEnabled: false });
    const off = await noScript.newPage();
    await off.goto(server.url);
    assert.match(await message(off), /precisa de JavaScript/);
    await noScript.close();

    const disk = await openLesson(browser, pathToFileURL(path.join(SITE, 'index.html')).href);
    assert.match(await message(disk.page), /aberta direto do disco \(file:\/\/\).*python3 -m http\.server.*meridante\.html/s);
    await disk.close();
    server.stop();
  });
});

describe('offline', () => {
  test('after a first visit the lesson starts again without network', async () => {
    const server = await serve();
    const lesson = await openLesson(browser, server.url);
    await lesson.page.evaluate(() => navigator.serviceWorker.ready);
    await lesson.context.setOffline(true);
    server.stop();
    await lesson.page.reload();
    await reachMenu(lesson.page);
    await waitForText(lesson.page, MENU);
    await lesson.close();
  });
});

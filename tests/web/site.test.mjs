// The site's file list, written once: a module the page comes to import is copied, preloaded, kept for visits without
// network and inside the single file, with no list to edit; and the built site is what its sources make now.
import assert from 'node:assert/strict';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { SINGLE_FILE, SITE, root } from './harness.mjs';
import {
  ENTRY, PAGE_FILES, SERVICE_WORKER, WEB, build, pageModules, serviceWorker, singleFile, sitePage,
} from '../../web/tools/site.mjs';
import * as facts from '../../web/facts.js';

const PROGRAM = process.env.MERIDANTE_PROGRAM ?? path.join(root, 'build-web', 'cmake');
const read = (...parts) => readFileSync(path.join(...parts), 'utf8');

describe("the site's files", () => {
  test('a module the page comes to import, in a folder of its own, goes everywhere the site needs it', async () => {
    const scratch = mkdtempSync(path.join(os.tmpdir(), 'meridante-site-'));
    try {
      const web = path.join(scratch, 'web');
      cpSync(WEB, web, { recursive: true, filter: (from) => !from.includes('node_modules') });
      mkdirSync(path.join(web, 'parts'));
      writeFileSync(path.join(web, 'parts', 'novo.js'), "export const NOVO = 'módulo novo';\n");
      const importing = "import { NOVO } from './parts/novo.js';\nwindow.novo = NOVO;\n";
      writeFileSync(path.join(web, ENTRY), importing + read(web, ENTRY));
      await build(PROGRAM, scratch, web);
      const site = path.join(scratch, 'site');
      assert.equal(read(site, 'parts', 'novo.js'), read(web, 'parts', 'novo.js'));
      assert.match(read(site, 'index.html'), /<link rel="modulepreload" href="parts\/novo\.js">/);
      assert.match(read(site, SERVICE_WORKER), /'parts\/novo\.js'/);
      assert.match(read(scratch, path.basename(SINGLE_FILE)), /módulo novo/);
    } finally {
      rmSync(scratch, { recursive: true, force: true });
    }
  });

  test('the built site and single file are what the sources make now', async () => {
    const stale = 'is not what the sources make now: build again with scripts/web.sh build';
    const modules = await pageModules(WEB, PROGRAM);
    for (const name of PAGE_FILES) {
      assert.equal(read(SITE, name), sitePage(name, read(WEB, name), modules, facts), `${name} ${stale}`);
    }
    // The modules as they are written, facts.js too: the site's is printed from the program's tables.
    for (const name of modules.filter((module) => existsSync(path.join(WEB, module)))) {
      assert.equal(read(SITE, name), read(WEB, name), `${name} ${stale}`);
    }
    const worker = serviceWorker(read(WEB, SERVICE_WORKER), SITE);
    assert.equal(read(SITE, SERVICE_WORKER), worker, `${SERVICE_WORKER} ${stale}`);
    assert.equal(read(SINGLE_FILE), await singleFile(SITE), `${path.basename(SINGLE_FILE)} ${stale}`);
  });
});

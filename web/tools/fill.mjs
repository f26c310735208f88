// Copies the page's files that name the program's colors into the site, each @NAME@ replaced by
// the color of that role in the program's palette (from the site's facts.js). Usage:
//   node web/tools/fill.mjs site/facts.js out-folder web/index.html web/style.css ...
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [factsPath, folder, ...files] = process.argv.slice(2);
const facts = await import(pathToFileURL(path.resolve(factsPath)).href);
const colors = {
  PAGE_BACKGROUND: facts.PALETTE[facts.PAGE_BACKGROUND],
  BODY: facts.PALETTE[facts.BODY],
  KEY_LETTER: facts.PALETTE[facts.KEY_LETTER],
};

for (const file of files) {
  const text = readFileSync(file, 'utf8').replace(/@([A-Z_]+)@/g, (whole, name) => {
    if (!(name in colors)) throw new Error(`${file}: no color named ${whole}`);
    return colors[name];
  });
  writeFileSync(path.join(folder, path.basename(file)), text);
}

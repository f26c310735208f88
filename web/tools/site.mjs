// The classroom site's build and its one list of files: the page and the program copied into <out>/site/, the page's
// facts printed from the program's tables and its colors written in, the glyphs, their licence and the icons made, the
// page's modules preloaded by index.html and kept by sw.js, and the whole lesson in one self-contained file for a
// drive, <out>/meridante.html. Usage: node web/tools/site.mjs <program-folder> <out>
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { codePageTable, convertFont } from './font.mjs';
import { drawIcon, png } from './icons.mjs';
import { readFont } from '../font.js';

export const WEB = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const ROOT = path.resolve(WEB, '..');
const esbuild = createRequire(path.join(WEB, 'package.json'))('esbuild');

// The page's first module: it and every module it imports, found by following the imports, are the page's modules.
export const ENTRY = 'page.js';
// The site's other files: written in web/, built with the program, made by this build.
export const PAGE_FILES = ['index.html', 'boot.js', 'style.css', 'manifest.webmanifest'];
export const PROGRAM_FILES = ['meridante.js', 'meridante.wasm'];
export const GLYPHS = 'unifont-cp860.bin';
export const GLYPHS_LICENCE = 'unifont-LICENSE.txt';
export const ICONS = { 'icon-192.png': 6, 'icon-512.png': 16 };
export const SERVICE_WORKER = 'sw.js';
export const SINGLE_FILE = 'meridante.html';
// What the page knows of the program, printed by a tool built with it from its own tables.
export const FACTS = 'facts.js';
const FACTS_TOOL = path.join('web', 'tools', 'meridante_page_facts.js');
// The page's files that name the program's colors as @ROLE@.
const COLORED_FILES = ['index.html', 'style.css', 'manifest.webmanifest'];

// Where the build puts the preloads of the page's modules in index.html.
const MODULES_MARK = '<!-- @MODULES@ -->';
// The ids of the single file's blocks of data: the program, the glyphs and the glyphs' licence.
export const BLOCKS = { program: 'meridante-program', glyphs: 'meridante-glyphs', licence: 'unifont-licence' };

const FONT = { hex: '/usr/share/unifont/unifont.hex', copyright: '/usr/share/doc/unifont/copyright',
               gpl: '/usr/share/common-licenses/GPL-2' };

// An import of the page is found in web/, else among the program's built files.
function besideTheProgram(web, program) {
  return {
    name: 'beside-the-program',
    setup(build) {
      build.onResolve({ filter: /^\.\.?\// }, (args) => {
        const written = path.resolve(args.resolveDir, args.path);
        if (existsSync(written)) return { path: written };
        const built = path.resolve(program, path.relative(web, written));
        return existsSync(built) ? { path: built } : undefined;
      });
    },
  };
}

// The page's modules as site names (slashes, relative to the site): the program's module first, as the largest,
// then the entry, then the rest in name order.
export async function pageModules(web, program) {
  const { metafile } = await esbuild.build({ entryPoints: [path.join(web, ENTRY)], bundle: true, write: false,
                                             metafile: true, format: 'esm', logLevel: 'silent', absWorkingDir: web,
                                             plugins: [besideTheProgram(web, program)] });
  const names = Object.keys(metafile.inputs).map((input) => {
    const file = path.resolve(web, input);
    const from = file.startsWith(program + path.sep) ? program : web;
    return path.relative(from, file).split(path.sep).join('/');
  });
  const rank = (name) => (PROGRAM_FILES.includes(name) ? 0 : name === ENTRY ? 1 : 2);
  return names.sort((a, b) => rank(a) - rank(b) || a.localeCompare(b));
}

// index.html with a modulepreload of each of the page's modules where the template marks them.
export function indexHtml(template, modules) {
  if (!template.includes(MODULES_MARK)) throw new Error(`index.html has no ${MODULES_MARK} line`);
  // The list is the build's alone: one written by hand beside it would go stale.
  if (/rel="modulepreload"/.test(template)) throw new Error('index.html preloads a module itself: the build does it');
  const links = modules.map((name) => `<link rel="modulepreload" href="${name}">`).join('\n');
  return template.replace(MODULES_MARK, links);
}

// A text with each @ROLE@ (PAGE_BACKGROUND, BODY, KEY_LETTER) replaced by that role's color in the program's
// palette; a name that is no role is refused.
export function withColors(text, facts, file) {
  const colors = { PAGE_BACKGROUND: facts.PAGE_BACKGROUND, BODY: facts.BODY, KEY_LETTER: facts.KEY_LETTER };
  return text.replace(/@([A-Z_]+)@/g, (whole, name) => {
    if (!(name in colors)) throw new Error(`${file}: no color named ${whole}`);
    return facts.PALETTE[colors[name]];
  });
}

// What a file written in web/ becomes in the site: index.html with the preloads of the page's modules, and the
// program's colors written in where a file names them.
export function sitePage(name, text, modules, facts) {
  const page = name === 'index.html' ? indexHtml(text, modules) : text;
  return COLORED_FILES.includes(name) ? withColors(page, facts, name) : page;
}

// A palette color (#rrggbb) as [r, g, b].
const rgb = (css) => [1, 3, 5].map((at) => parseInt(css.slice(at, at + 2), 16));

// Every file under a folder, as site names in name order.
export function siteNames(folder, prefix = '') {
  return readdirSync(folder).sort().flatMap((name) => {
    const file = path.join(folder, name);
    return statSync(file).isDirectory() ? siteNames(file, `${prefix}${name}/`) : [`${prefix}${name}`];
  });
}

// sw.js for a site folder: its version is a digest of every file (a new version of any changes it), its list every
// file a visit without network needs (the licence is not asked for by the page).
export function serviceWorker(template, site) {
  const names = siteNames(site).filter((name) => name !== SERVICE_WORKER);
  const digest = createHash('sha256');
  for (const name of names) digest.update(`${name}\0`).update(readFileSync(path.join(site, name)));
  const kept = names.filter((name) => name !== GLYPHS_LICENCE).map((name) => `'${name}'`).join(', ');
  return template.replace('@VERSION@', digest.digest('hex').slice(0, 16)).replace('@FILES@', kept);
}

// The glyphs' licence, saying where in the site the glyphs are.
function glyphsLicence(where) {
  return `${where} the 256 glyphs of code page 860 taken from GNU Unifont\n` +
      `(Debian's unifont package, ${FONT.hex}), unchanged. Its terms:\n\n` +
      `${readFileSync(FONT.copyright, 'utf8')}\n${readFileSync(FONT.gpl, 'utf8')}`;
}

const sha256 = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

// Text that goes between <script> or <style> tags as it is.
function inline(text, tag) {
  if (new RegExp(`</${tag}|<!--`, 'i').test(text)) throw new Error(`a text for a <${tag}> element would end it early`);
  return text;
}

// The page's Content-Security-Policy for a file without a folder around it: nothing from 'self', the scripts and the
// style sheet by their digests; a directive left with no source falls back to default-src.
function singleFilePolicy(policy, scripts, styles) {
  const add = { 'script-src': scripts, 'style-src': styles };
  return policy.split(';').map((directive) => directive.trim().split(/\s+/)).filter(([name]) => name)
    .map(([name, ...sources]) => [name, ...(add[name] ?? []), ...sources.filter((source) => source !== "'self'")])
    .filter((directive) => directive.length > 1).map((directive) => directive.join(' ')).join('; ');
}

// The whole lesson in one HTML file made from a built site: the style sheet, the start-up script and the page's
// modules bundled into one module, inline; the program and the glyphs as base64 blocks; the icon as a data URL; the
// glyphs' licence in a block of its own.
export async function singleFile(site) {
  const read = (name) => readFileSync(path.join(site, name));
  const minify = async (name, loader) => {
    const { code } = await esbuild.transform(read(name).toString('utf8'), { loader, minify: true, charset: 'utf8' });
    return code.trim();
  };
  const { outputFiles } = await esbuild.build({ entryPoints: [path.join(site, ENTRY)], bundle: true, format: 'esm',
                                                minify: true, charset: 'utf8', legalComments: 'none', write: false,
                                                logLevel: 'silent', absWorkingDir: site });
  const page = inline(outputFiles[0].text.trim(), 'script');
  const boot = inline(await minify('boot.js', 'js'), 'script');
  const style = inline(await minify('style.css', 'css'), 'style');

  const template = read('index.html').toString('utf8');
  const [head, body] = template.split(/<\/head>/);
  const policy = /http-equiv="Content-Security-Policy" content="([^"]*)"/.exec(head);
  if (!policy || !body) throw new Error('index.html has no Content-Security-Policy or no body');
  const kept = head.replace(/<!--[\s\S]*?-->\n?/g, '').replace(/<(link|script)\b[^>]*>(<\/script>)?\n?/g, '')
    .replace(policy[1], singleFilePolicy(policy[1], [sha256(boot), sha256(page)], [sha256(style)]));
  const icon = `<link rel="icon" href="data:image/png;base64,${read('icon-192.png').toString('base64')}">`;
  const block = (id, type, text) => `<script type="${type}" id="${id}">\n${inline(text, 'script')}\n</script>\n`;
  const data = '<!-- The program and its glyphs, in base64; the glyphs are GNU Unifont\'s, on the terms in the ' +
      `block ${BLOCKS.licence}. -->\n` +
      block(BLOCKS.program, 'application/wasm', read('meridante.wasm').toString('base64')) +
      block(BLOCKS.glyphs, 'application/octet-stream', read(GLYPHS).toString('base64')) +
      block(BLOCKS.licence, 'text/plain', glyphsLicence(`The block ${BLOCKS.glyphs} of this file holds`));
  return `${kept}${icon}\n<style>${style}</style>\n</head>` +
      body.replace('</body>', `${data}<script>${boot}</script>\n<script type="module">${page}</script>\n</body>`);
}

// Builds the site and the single file from the page's folder `web` and the program's build folder into `out`.
export async function build(program, out, web = WEB) {
  const site = path.join(out, 'site');
  rmSync(site, { recursive: true, force: true });
  mkdirSync(site, { recursive: true });
  const modules = await pageModules(web, program);
  const copy = (from, name) => {
    mkdirSync(path.dirname(path.join(site, name)), { recursive: true });
    copyFileSync(path.join(from, name), path.join(site, name));
  };
  for (const name of PROGRAM_FILES) copy(program, name);
  for (const name of modules.filter((name) => !PROGRAM_FILES.includes(name) && name !== FACTS)) copy(web, name);
  // The facts as the program now has them (web/facts.js is the same file, kept for the unit tests).
  writeFileSync(path.join(site, FACTS), execFileSync(process.execPath, [path.join(program, FACTS_TOOL)]));
  const facts = await import(pathToFileURL(path.join(site, FACTS)).href);
  for (const name of PAGE_FILES) {
    writeFileSync(path.join(site, name), sitePage(name, readFileSync(path.join(web, name), 'utf8'), modules, facts));
  }

  const table = codePageTable(readFileSync(path.join(ROOT, 'src', 'console', 'CodePage860.h'), 'utf8'));
  const glyphs = convertFont(readFileSync(FONT.hex, 'utf8'), table);
  writeFileSync(path.join(site, GLYPHS), glyphs);
  writeFileSync(path.join(site, GLYPHS_LICENCE), glyphsLicence(`${GLYPHS} holds`));
  const icon = drawIcon(readFont(glyphs).glyphs, { background: rgb(facts.PALETTE[facts.PAGE_BACKGROUND]),
                                                  frame: rgb(facts.PALETTE[facts.BODY]),
                                                  letter: rgb(facts.PALETTE[facts.KEY_LETTER]) });
  for (const [name, scale] of Object.entries(ICONS)) writeFileSync(path.join(site, name), png(icon, scale));

  const worker = serviceWorker(readFileSync(path.join(web, SERVICE_WORKER), 'utf8'), site);
  writeFileSync(path.join(site, SERVICE_WORKER), worker);
  writeFileSync(path.join(out, SINGLE_FILE), await singleFile(site));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [program, out] = process.argv.slice(2).map((folder) => path.resolve(folder));
  await build(program, out);
}

// The web servers a school may already have, as Debian installs them, each started by a test as a process of its
// own: Python's http.server, nginx and Apache. Their configuration is the stock one read from /etc, with only the
// listen address (a loopback port) and the document root changed, and the files a server keeps for itself (its pid,
// logs and temporary files) in a folder of the test's own; no system service is started or touched.
import { spawn } from 'node:child_process';
import { chmodSync, cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { connect, createServer } from 'node:net';
import os from 'node:os';
import path from 'node:path';

// A stock configuration with some of its text replaced; a replacement that finds nothing means the stock file is not
// the one this was written for, and stops the test rather than run another configuration.
function edited(file, replacements) {
  let text = readFileSync(file, 'utf8');
  for (const [from, to] of replacements) {
    if (!text.includes(from)) throw new Error(`${file} has no "${from}"`);
    text = text.replace(from, to);
  }
  return text;
}

const SERVERS = {
  python: ({ port, root }) => ({ command: 'python3', args: ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
                                                             '--directory', root] }),

  nginx: ({ port, root, own }) => {
    const site = edited('/etc/nginx/sites-available/default', [
      ['listen 80 default_server;', `listen 127.0.0.1:${port} default_server;`],
      ['listen [::]:80 default_server;', ''],
      ['root /var/www/html;', `root ${root};`],
    ]);
    const temporary = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
      .map((kind) => `\t${kind}_temp_path ${own}/${kind};\n`).join('');
    const main = edited('/etc/nginx/nginx.conf', [
      ['pid /run/nginx.pid;', `pid ${own}/nginx.pid;`],
      ['error_log /var/log/nginx/error.log;', `error_log ${own}/error.log;`],
      ['access_log /var/log/nginx/access.log;', `access_log ${own}/access.log;\n${temporary}`],
      ['include /etc/nginx/sites-enabled/*;', `include ${own}/site.conf;`],
    ]);
    writeFileSync(path.join(own, 'site.conf'), site);
    writeFileSync(path.join(own, 'nginx.conf'), main);
    return { command: '/usr/sbin/nginx', args: ['-e', path.join(own, 'error.log'), '-c',
                                                path.join(own, 'nginx.conf'), '-g', 'daemon off;'] };
  },

  apache: ({ port, root, own }) => {
    const site = edited('/etc/apache2/sites-available/000-default.conf', [
      ['<VirtualHost *:80>', `<VirtualHost 127.0.0.1:${port}>`],
      ['DocumentRoot /var/www/html', `DocumentRoot ${root}`],
    ]);
    const main = edited('/etc/apache2/apache2.conf', [
      ['\nInclude ports.conf', `\nListen 127.0.0.1:${port}`],
      ['<Directory /var/www/>', `<Directory ${root}/>`],
      ['IncludeOptional sites-enabled/*.conf', site],
    ]);
    writeFileSync(path.join(own, 'apache2.conf'), main);
    // What /etc/apache2/envvars sets, with the server's own files in the test's folder.
    const env = { APACHE_RUN_USER: 'www-data', APACHE_RUN_GROUP: 'www-data', APACHE_PID_FILE: `${own}/apache2.pid`,
                  APACHE_RUN_DIR: own, APACHE_LOCK_DIR: own, APACHE_LOG_DIR: own, LANG: 'C' };
    return { command: '/usr/sbin/apache2', args: ['-d', '/etc/apache2', '-f', path.join(own, 'apache2.conf'),
                                                  '-DFOREGROUND'], env };
  },
};
export const SERVER_NAMES = Object.keys(SERVERS);

// A port of 127.0.0.1 that nothing listens on now.
export function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Resolves once the port takes a connection, or rejects when the server has ended first.
export function listening(port, child, log) {
  return new Promise((resolve, reject) => {
    let ended = false;
    child.once('exit', (code) => {
      ended = true;
      reject(new Error(`the server ended (status ${code}) before it listened:\n${log()}`));
    });
    child.once('error', (error) => {
      ended = true;
      reject(new Error(`the server did not start: ${error.message}`));
    });
    const attempt = () => {
      if (ended) return;
      const socket = connect(port, '127.0.0.1');
      socket.once('connect', () => {
        socket.destroy();
        resolve();
      });
      socket.once('error', () => setTimeout(attempt, 20));
    };
    attempt();
  });
}

// Starts `kind` serving a copy of the folder `site` at the path `at` (say "/" or "/aulas/meridante/") of its
// document root. Resolves to { url, folder, stop }: the site's address, the copy the server serves (which a test may
// change), and a stop that ends the server and removes its folders.
export async function startServer(kind, site, at = '/') {
  const own = mkdtempSync(path.join(os.tmpdir(), `meridante-${kind}-`));
  const root = path.join(own, 'root');
  const folder = path.join(root, ...at.split('/').filter(Boolean));
  mkdirSync(folder, { recursive: true });
  cpSync(site, folder, { recursive: true });
  // The servers' workers run as www-data when started by root: they must be able to read the copy.
  chmodSync(own, 0o755);
  for (let attempt = 1; ; ++attempt) {
    const port = await freePort();
    const { command, args, env } = SERVERS[kind]({ port, root, own });
    const child = spawn(command, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'ignore', 'pipe'] });
    let output = '';
    child.stderr.on('data', (chunk) => { output += chunk; });
    try {
      await listening(port, child, () => output);
    } catch (error) {
      // Another process may have taken the port between the probe and the start.
      if (attempt < 3 && /in use|Address already/i.test(output)) continue;
      rmSync(own, { recursive: true, force: true });
      throw error;
    }
    const stop = () => new Promise((resolve) => {
      const removed = () => {
        rmSync(own, { recursive: true, force: true });
        resolve();
      };
      if (child.exitCode !== null || child.signalCode !== null) return removed();
      child.once('exit', removed);
      child.kill('SIGTERM');
    });
    return { url: `http://127.0.0.1:${port}${at}`, folder, stop };
  }
}

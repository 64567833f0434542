// A static file server for the built site, on 127.0.0.1 and a free port: what any static host
// does, with the content types the game needs (application/wasm lets the browser compile the
// game while it downloads). It can be stopped and started again on the same port, which the
// offline test uses. With { gzip: true } it compresses what a browser accepts compressed, as a
// static host does, for the figures that judge the download.
import { createServer } from 'node:http';
import { gzipSync } from 'node:zlib';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.json': 'application/json',
};

export class SiteServer {
  constructor(root, { gzip = false } = {}) {
    this.root = normalize(root);
    this.gzip = gzip;
    this.port = 0;
    this.requests = [];  // paths asked for, in order, for the tests
    this.server = null;
  }

  get url() {
    return `http://127.0.0.1:${this.port}/`;
  }

  async start() {
    this.server = createServer((request, response) => this.serve(request, response));
    await new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(this.port, '127.0.0.1', resolve);
    });
    this.port = this.server.address().port;
  }

  async stop() {
    if (!this.server) return;
    const server = this.server;
    this.server = null;
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
  }

  async serve(request, response) {
    const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    this.requests.push(path);
    const file = normalize(join(this.root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== this.root && !file.startsWith(this.root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = await readFile(file);
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      if (this.gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '') && extname(file) !== '.png') {
        body = gzipSync(body, { level: 9 });
        headers['Content-Encoding'] = 'gzip';
        headers.Vary = 'Accept-Encoding';
      }
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
    }
  }
}

// A small driver for Debian's headless Chromium over the DevTools protocol on a pipe (fds 3 and
// 4), a static server for a folder on loopback, and a PNG reader for screenshots. Node's
// standard library only.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { inflateSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves `folder` on 127.0.0.1 at a free port (or `port`), as a plain static host would;
// `routes` maps paths to handlers of their own.
export function serveFolder(folder, { host = '127.0.0.1', port = 0, routes = {} } = {}) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    if (routes[path]) return routes[path](request, response);
    let file = join(folder, path === '/' ? 'index.html' : path);
    if (!file.startsWith(folder)) file = '';
    try {
      if (!file || !statSync(file).isFile()) throw new Error('not a file');
      response.writeHead(200, {
        'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(readFileSync(file));
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

export class Browser {
  // One profile folder for the browser's whole life, so that its storage outlives reloads.
  static async launch({ width = 360, height = 640, scale = 3, log = () => {} } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'lovelines-chromium-'));
    const flags = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--enable-unsafe-swiftshader', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--autoplay-policy=user-gesture-required', 'about:blank',
    ];
    if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
    const child = spawn(process.env.CHROMIUM || 'chromium', flags,
                        { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile, log);
    await browser.attach(width, height, scale);
    return browser;
  }

  constructor(child, profile, log) {
    this.child = child;
    this.profile = profile;
    this.log = log;
    this.nextId = 1;
    this.waiting = new Map();
    this.console = [];
    this.exited = new Promise((resolve) => child.on('exit', resolve));
    let buffered = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      let end;
      while ((end = buffered.indexOf(0)) >= 0) {
        this.receive(JSON.parse(buffered.subarray(0, end).toString('utf8')));
        buffered = buffered.subarray(end + 1);
      }
    });
    child.stderr.on('data', () => {});
  }

  receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { resolve, reject, method } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    if (message.method === 'Runtime.consoleAPICalled') {
      const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      this.console.push(text);
      this.log(`console: ${text}`);
    } else if (message.method === 'Runtime.exceptionThrown') {
      const text = message.params.exceptionDetails.exception?.description ??
                   message.params.exceptionDetails.text;
      this.console.push(`exception: ${text}`);
      this.log(`exception: ${text}`);
    }
  }

  send(method, params = {}, session = this.session) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (session) message.sessionId = session;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }

  async attach(width, height, scale) {
    const { targetInfos } = await this.send('Target.getTargets', {}, null);
    const page = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await this.send('Target.attachToTarget',
                                          { targetId: page.targetId, flatten: true }, null);
    this.session = sessionId;
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    // A phone in portrait: small CSS pixels, several device pixels each, and touch.
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    await this.setScreen(width, height, scale);
  }

  // Another screen for the pages loaded from now on: `width` x `height` CSS pixels, `scale`
  // device pixels each.
  async setScreen(width, height, scale) {
    await this.send('Emulation.setDeviceMetricsOverride',
                    { width, height, deviceScaleFactor: scale, mobile: true });
    this.width = width;
    this.height = height;
    this.scale = scale;
  }

  async navigate(url) {
    const loaded = new Promise((resolve) => {
      const previous = this.receive.bind(this);
      this.receive = (message) => {
        if (message.method === 'Page.loadEventFired') {
          this.receive = previous;
          resolve();
        }
        previous(message);
      };
    });
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    await this.navigate(await this.evaluate('location.href'));
  }

  // The value of `expression` in the page; a promise is waited for.
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate',
                                   { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  }

  // Polls `expression` until it is truthy; fails with `what` after `seconds`.
  async waitFor(expression, what, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  // A tap at CSS pixel (x, y): a finger, or the mouse's left button.
  async tap(x, y, { mouse = false } = {}) {
    if (mouse) {
      const at = { x, y, button: 'left', clickCount: 1 };
      await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
      await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', ...at });
      await sleep(60);
      await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', ...at });
    } else {
      await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
      await sleep(60);
      await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }
  }

  async typeText(text) {
    for (const ch of text) {
      await this.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch });
      await this.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
    }
  }

  async key(key, code, keyCode) {
    const event = { key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode };
    await this.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
  }

  // The page as device pixels: { width, height, pixel(x, y) -> [r, g, b] }. A `fraction` below 1
  // takes a smaller picture, quicker to make and read, still looked up in device pixels.
  async screenshot({ fraction = 1 } = {}) {
    const clip = { x: 0, y: 0, width: this.width, height: this.height, scale: fraction };
    const { data } = await this.send('Page.captureScreenshot',
                                     fraction === 1 ? { format: 'png' } : { format: 'png', clip });
    const image = decodePng(Buffer.from(data, 'base64'));
    if (fraction === 1) return image;
    return { ...image, pixel: (x, y) => image.pixel(x * fraction, y * fraction) };
  }

  // Closes the browser the way a player would, so that its storage reaches the disk.
  async close() {
    try {
      await Promise.race([this.send('Browser.close', {}, null), sleep(5000)]);
    } catch {}
    await Promise.race([this.exited, sleep(10000)]);
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    rmSync(this.profile, { recursive: true, force: true });
  }
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// 8-bit RGB or RGBA, not interlaced: what Chromium writes.
export function decodePng(bytes) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const parts = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unsupported PNG');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`unsupported PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      parts.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return {
    width, height,
    pixel(x, y) {
      const at = (v, size) => Math.min(size - 1, Math.max(0, Math.round(v)));
      const i = at(y, height) * stride + at(x, width) * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}

// What the browser test stands on: a server on 127.0.0.1 whose network the test can cut, the
// page's probe, waits, touches and the figures read off the page.
const fs = require('fs');
const http = require('http');
const path = require('path');

const Types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
const Wait = 0, Play = 1, Result = 2;  // GameState

// Serves `dir` on a free port for the test's length. `cut`: every request fails as on a phone
// without network (and is logged in `cutRequests`); `nextBuild`: the worker reads as another
// build's, as when a new one has been put on the server.
function serve(dir) {
  const state = { cut: false, cutRequests: [], nextBuild: false };
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '');
    if (state.cut) {
      state.cutRequests.push('/' + name);
      return req.socket.destroy();
    }
    const file = path.join(dir, name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) { res.writeHead(404); return res.end(); }
    const headers = { 'Content-Type': Types[path.extname(file)] || 'application/octet-stream' };
    if (name === 'sw.js' && state.nextBuild) {
      res.writeHead(200, headers);
      return res.end(fs.readFileSync(file, 'utf8').replace(/const Build = '([^']*)'/, "const Build = '$1-next'"));
    }
    res.writeHead(200, headers);
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, state })));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log('  ok: ' + what);
}

// The page's console and uncaught errors, kept per page: a wait gives up at the first crash.
function watch(page) {
  const w = { errors: [], crashes: [], log: [] };
  page.on('pageerror', (e) => { w.errors.push(e.message); w.crashes.push(e.stack || e.message); });
  page.on('console', (m) => {
    w.log.push(m.text());
    if (m.type() === 'error') w.errors.push(m.text());
  });
  page.gaterunnerWatch = w;
  return w;
}

async function probe(page) {
  return page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun
    ? JSON.parse(Module.ccall('gaterunner_probe', 'string', [], [])) : null));
}

async function until(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const w = page.gaterunnerWatch;
    if (w && w.crashes.length) throw new Error(`the page stopped while waiting for ${what}: ${w.crashes[0]}`);
    const p = await probe(page).catch(() => null);  // null while a reload replaces the page
    if (p && test(p)) return p;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what} (last: ${JSON.stringify(p)})`);
    await sleep(100);
  }
}

const title = (page, what) => until(page, what, (p) => p.state === Wait && p.play, 90);

// The canvas's place on the page (CSS pixels) and its backing store.
function canvasBox(page) {
  return page.$eval('#canvas', (c) => {
    const b = c.getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height, pixels: [c.width, c.height] };
  });
}

// A point of the canvas, given as fractions from its top-left corner, in page pixels.
async function at(page, fx, fy) {
  const b = await canvasBox(page);
  return { x: b.left + fx * b.width, y: b.top + fy * b.height };
}

// A finger resting a few frames, as on a phone (a press and release in one frame is no tap);
// a mouse on a desktop.
async function tap(page, centre, touch = true) {
  const p = await at(page, centre.x, centre.y);
  if (!touch) return page.mouse.click(p.x, p.y, { delay: 400 });
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(400);  // a few frames even where software rendering draws few
  await page.touchscreen.touchEnd();
}

// Frames the browser drew per second over `ms`, counted with its own animation frames.
function frameRate(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let n = 0;
    const start = performance.now();
    const step = (t) => { n += 1; if (t - start < ms) requestAnimationFrame(step); else resolve(1000 * n / (t - start)); };
    requestAnimationFrame(step);
  }), ms);
}

// The canvas as shown, reduced to its mean brightness and spread (0..255): a blank or lost
// picture has no spread.
async function canvasPicture(page) {
  const b = await canvasBox(page);
  const png = await page.screenshot({ encoding: 'base64', clip: { x: b.left, y: b.top, width: b.width, height: b.height } });
  return page.evaluate(async (png) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    let sum = 0, sq = 0;
    const n = d.length / 4;
    for (let i = 0; i < d.length; i += 4) {
      const v = (d[i] + d[i + 1] + d[i + 2]) / 3;
      sum += v;
      sq += v * v;
    }
    const mean = sum / n;
    return { mean, spread: Math.sqrt(Math.max(0, sq / n - mean * mean)) };
  }, png);
}

module.exports = { serve, sleep, check, watch, probe, until, title, canvasBox, at, tap, frameRate, canvasPicture, Wait, Play, Result };

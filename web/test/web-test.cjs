// The browser test of the web build: headless Chromium as a phone (390 x 844 CSS pixels, touch,
// device scale 3) plays one attempt by touch and checks that the progress outlives a reload.
//   node web/test/web-test.cjs PAGE_DIR [--screenshot PNG] [--performance MD]
// The page is served from 127.0.0.1 on a free port for the test's length only.
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const Types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const Phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const Wait = 0, Play = 1, Result = 2;  // GameState

function parseArgs(argv) {
  const out = { dir: argv[0] };
  for (let i = 1; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
  if (!out.dir) throw new Error('usage: web-test.cjs PAGE_DIR [--screenshot PNG] [--performance MD]');
  return out;
}

function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^\/+/, '');
    const file = path.join(dir, name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) { res.writeHead(404); return res.end(); }
    res.writeHead(200, { 'Content-Type': Types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function check(ok, what) {
  if (!ok) throw new Error(what);
  console.log('  ok: ' + what);
}

async function probe(page) {
  return page.evaluate(() => (typeof Module !== 'undefined' && Module.calledRun
    ? JSON.parse(Module.ccall('gaterunner_probe', 'string', [], [])) : null));
}

const crashes = [];  // uncaught errors of the page: a wait gives up at the first one

async function until(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (crashes.length) throw new Error(`the page stopped while waiting for ${what}: ${crashes[0]}`);
    const p = await probe(page);
    if (p && test(p)) return p;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what} (last: ${JSON.stringify(p)})`);
    await sleep(100);
  }
}

// A point of the canvas, given as fractions from its top-left corner, in page pixels.
async function at(page, fx, fy) {
  const r = await page.$eval('#canvas', (c) => { const b = c.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
  return { x: r[0] + fx * r[2], y: r[1] + fy * r[3] };
}

// A finger resting a few frames, as on a phone (a press and release in one frame is no tap).
async function tap(page, centre) {
  const p = await at(page, centre.x, centre.y);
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

async function steer(page) {
  const before = (await probe(page)).vehicleX;
  const start = await at(page, 0.5, 0.65);
  await page.touchscreen.touchStart(start.x, start.y);
  let x = start.x;
  for (let i = 0; i < 12; ++i) { x -= 6; await page.touchscreen.touchMove(x, start.y); await sleep(50); }
  await sleep(300);
  const left = (await probe(page)).vehicleX;
  for (let i = 0; i < 12; ++i) { x += 6; await page.touchscreen.touchMove(x, start.y); await sleep(50); }
  await page.touchscreen.touchEnd();
  return { before, left };
}

// On a desktop browser's landscape window the portrait view is a centred 9:16 box.
async function desktopLetterbox(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
  await page.goto(url);
  await until(page, 'the title screen on the desktop', (p) => p.state === Wait && p.play, 60);
  const [left, top, width, height] = await page.$eval('#canvas', (c) => {
    const b = c.getBoundingClientRect();
    return [b.left, b.top, b.width, b.height];
  });
  check(height === 720 && width === 405 && Math.abs(left - (1280 - 405) / 2) <= 1 && top === 0,
    `a desktop window letterboxes the view (${width} x ${height} at ${left})`);
  await page.close();
}

function writePerformance(file, fps, renderer) {
  const heading = '## In the browser';
  let text = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
  const at = text.indexOf(heading);
  if (at >= 0) {
    const next = text.indexOf('\n## ', at + heading.length);
    text = text.slice(0, at) + (next >= 0 ? text.slice(next + 1) : '');
  }
  const load = os.loadavg()[0].toFixed(1);
  text = text.replace(/\s*$/, '\n\n') + `${heading}\n\n` +
    '`scripts/web --test` plays stage 1 of the web build (`-O3`, WebAssembly) in headless Chromium ' +
    'emulating a phone: 390 × 844 CSS pixels at device scale 3, so a 1170 × 2532 canvas. WebGL 2 runs ' +
    `on ${renderer}, a software renderer on the CPU (no GPU here). Animation frames counted over 3 s ` +
    `of play: **${fps.toFixed(1)} frames per second**, with ${os.cpus().length} cores and a load ` +
    `average of ${load} while it ran. The figure is the software renderer filling three times the ` +
    "desktop window's pixels; no phone or GPU was measured.\n";
  fs.writeFileSync(file, text);
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const server = await serve(path.resolve(args.dir));
  const url = `http://127.0.0.1:${server.address().port}/gaterunner.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gaterunner-web-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  const errors = [];
  const log = [];  // the page's console, shown when the test fails
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => { errors.push(e.message); crashes.push(e.stack || e.message); });
    page.on('console', (m) => {
      log.push(m.text());
      if (m.type() === 'error') errors.push(m.text());
    });
    // The vibrator is recorded rather than felt.
    await page.evaluateOnNewDocument(() => {
      window.gaterunnerVibrations = [];
      navigator.vibrate = (pattern) => { window.gaterunnerVibrations.push(pattern); return true; };
    });
    await page.emulate({ viewport: Phone,
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36' });
    await page.goto(url);
    let p = await until(page, 'the title screen', (p) => p.state === Wait && p.play, 60);
    const gl = await page.evaluate(() => {
      const c = document.getElementById('canvas').getContext('webgl2');
      const info = c && c.getExtension('WEBGL_debug_renderer_info');
      return c ? (info ? c.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'WebGL 2') : null;
    });
    check(gl !== null, `the game draws with WebGL 2 (${gl})`);
    const box = await page.$eval('#canvas', (c) => [c.clientWidth, c.clientHeight, c.width, c.height]);
    check(box[0] === Phone.width && box[2] === Phone.width * 3, `the view fills the phone's width (${box.join(' x ')})`);
    p = await until(page, 'the network time check', (p) => p.networkTime && p.networkTime !== 'Requesting', 30);
    check(p.networkTime.startsWith('OffLine'), `network time reports off-line in the browser (${p.networkTime})`);
    const firstStage = p.stage;

    await tap(page, p.play);
    await until(page, 'play after PLAY was tapped', (p) => p.state === Play && p.vehicleX !== null, 30);
    check(true, 'tapping PLAY starts the attempt');
    const sound = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
    check(sound === 'running', `sound runs after the first touch (${sound})`);
    await sleep(1500);  // the start guide and the run-up
    const drag = await steer(page);
    check(Math.abs(drag.left - drag.before) > 0.1, `a touch drag steers the vehicle (x ${drag.before.toFixed(2)} -> ${drag.left.toFixed(2)})`);

    const fps = await frameRate(page, 3000);
    console.log(`  browser frame rate: ${fps.toFixed(1)} frames per second`);
    if (args.screenshot) {
      fs.mkdirSync(path.dirname(args.screenshot), { recursive: true });
      await page.screenshot({ path: args.screenshot });
    }

    p = await until(page, 'the result', (p) => p.state === Result, 180);
    const cleared = p.success;
    check(true, `the attempt ends (${cleared ? 'stage cleared' : 'stage failed'})`);
    p = await until(page, 'the OK button', (p) => p.ok, 30);
    await sleep(500);
    await tap(page, p.ok);
    p = await until(page, 'the title after OK', (p) => p.state === Wait && p.play, 60);
    const reached = p.stage;
    check(reached === firstStage + (cleared ? 1 : 0), `OK leads back to the title at stage ${reached}`);
    const buzzes = await page.evaluate(() => window.gaterunnerVibrations.length);
    check(buzzes > 0, `the game vibrates through navigator.vibrate (${buzzes} pulses)`);
    await page.waitForFunction(() => !Module.gaterunnerPersisting && !Module.gaterunnerPersistAgain, { timeout: 30000 });

    await page.reload();
    p = await until(page, 'the title after the reload', (p) => p.state === Wait && p.play, 60);
    check(p.stage === reached, `after a reload the stage reached is still there (${p.stage})`);
    await page.evaluate(() => history.back());
    await until(page, 'the exit dialog after the browser went back', (p) => p.exitDialog, 30);
    check(true, "the browser's back navigation is the back key (the exit dialog opens)");
    check(await page.evaluate(() => location.pathname.endsWith('/gaterunner.html')), 'going back stays on the page');
    check(errors.length === 0, 'the page reported no errors' + (errors.length ? ': ' + errors.join(' | ') : ''));
    await page.close();
    await desktopLetterbox(browser, url);
    if (args.performance) writePerformance(args.performance, fps, gl);
    console.log(`web test passed (stage ${firstStage} -> ${reached}, ${fps.toFixed(1)} fps)`);
  } catch (e) {
    console.error(log.slice(-40).map((l) => '  page: ' + l).join('\n'));
    throw e;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => { console.error('web test FAILED: ' + e.message); process.exit(1); });

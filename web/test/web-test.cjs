// The browser test of the web build, in headless Chromium: the game as an installed phone app
// at three phone sizes (small, medium, tall with a notch) and in a desktop window.
//   node web/test/web-test.cjs PAGE_DIR --out DIR [--docs DOCS_DIR] [--desktop GATERUNNER] [--cores LIST]
// Every size checks the install (manifest, worker), the canvas's size and safe area and the
// back gesture; the medium phone plays one attempt by touch with the network cut, keeps its
// save across an offline reload, loses and gets back its WebGL context and is offered a new
// build; the small phone turns; the desktop window resizes and shrugs off clicks beside the
// game. Figures and screenshots go to --out; --docs also writes them into docs/.
// The page is served from 127.0.0.1 on a free port for the test's length only.
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const h = require('./harness.cjs');
const { desktopFrameRate } = require('./desktop.cjs');
const { writeFigures } = require('./figures.cjs');

const { check, sleep, until, title, probe, Wait, Play, Result } = h;
const Mobile = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36';
const phone = (width, height, deviceScaleFactor) => ({ width, height, deviceScaleFactor, isMobile: true, hasTouch: true });
const Sizes = [
  { name: 'small phone', slug: 'small-phone', viewport: phone(320, 568, 2), turns: true },
  { name: 'medium phone', slug: 'medium-phone', viewport: phone(390, 844, 3), plays: true },
  { name: 'tall phone with a notch', slug: 'tall-phone', viewport: phone(430, 932, 3), notch: { top: 59, bottom: 34 } },
  { name: 'desktop window', slug: 'desktop', viewport: { width: 1280, height: 720, deviceScaleFactor: 1 }, desktop: true },
];
const MaxPixelRatio = 2;

function parseArgs(argv) {
  const out = { dir: argv[0] };
  for (let i = 1; i < argv.length; i += 2) out[argv[i].replace(/^--/, '')] = argv[i + 1];
  if (!out.dir || !out.out) throw new Error('usage: web-test.cjs PAGE_DIR --out DIR [--docs DIR] [--desktop BINARY] [--cores LIST]');
  return out;
}

// What the canvas should be on a page of that size: all of it upright, a 9:16 box when wider,
// its backing store at the capped pixel ratio.
function expectedCanvas(width, height, ratio) {
  const css = [Math.min(width, Math.ceil(height * 9 / 16 - 1e-9)), height];
  const r = Math.min(ratio, MaxPixelRatio);
  return { css, pixels: css.map((v) => Math.round(v * r)), ratio: r };
}

async function checkCanvas(page, width, height, ratio, what) {
  const want = expectedCanvas(width, height, ratio);
  const p = await until(page, `the canvas to fit the ${what}`, (p) => p.screen[0] === want.pixels[0] && p.screen[1] === want.pixels[1], 20);
  const b = await h.canvasBox(page);
  check(Math.abs(b.width - want.css[0]) < 0.6 && Math.abs(b.height - want.css[1]) < 0.6 &&
    b.pixels[0] === want.pixels[0] && b.pixels[1] === want.pixels[1],
    `${what}: the canvas is ${b.width} × ${b.height} CSS pixels over ${b.pixels.join(' × ')} (ratio ${want.ratio})`);
  check(p.resolution[0] <= p.screen[0] && p.resolution[1] <= p.screen[1],
    `${what}: the 3D scene draws at ${p.resolution.join(' × ')} of the ${p.screen.join(' × ')} screen`);
  return p;
}

async function checkInstall(page, cdp, privateContext) {
  const manifest = await cdp.send('Page.getAppManifest');
  check(manifest.errors.length === 0 && /"name": "Gate Runner"/.test(manifest.data),
    'the manifest is read without errors' + (manifest.errors.length ? ': ' + JSON.stringify(manifest.errors) : ''));
  const worker = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.active.state));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
  check(worker === 'activated' || worker === 'activating', `the offline worker is active and serves the page (${worker})`);
  const errors = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
    .filter((e) => !(privateContext && e.errorId === 'in-incognito'));
  check(errors.length === 0, 'the browser can install the app' + (errors.length ? ': ' + JSON.stringify(errors) : ''));
  const kept = await page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('gaterunner-'));
    return { names, files: names.length ? (await (await caches.open(names[0])).keys()).length : 0 };
  });
  check(kept.names.length === 1 && kept.files >= 9, `the build's files are kept for offline play (${kept.names[0]}, ${kept.files} files)`);
  return kept.names[0];
}

async function backGesture(page) {
  await page.evaluate(() => history.back());
  await until(page, 'the exit dialog after the browser went back', (p) => p.exitDialog, 30);
  check(await page.evaluate(() => location.pathname.endsWith('/gaterunner.html')), "the back gesture is the back key: the exit dialog opens and the page stays");
}

async function play(page, touch) {
  const p = await probe(page);
  await h.tap(page, p.play, touch);
  return until(page, 'play after PLAY was tapped', (p) => p.state === Play && p.vehicleX !== null, 30);
}

// Hidden (another app, the screen off) and back: silent meanwhile, sound again after.
async function backgroundAndBack(page) {
  const states = await page.evaluate(async () => {
    const ctx = Module.SDL2.audioContext;
    const flip = (hidden) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    };
    const settle = () => new Promise((r) => setTimeout(r, 300));
    flip(true);
    await settle();
    const away = ctx.state;
    flip(false);
    await settle();
    delete document.hidden;
    delete document.visibilityState;
    return [away, ctx.state, window.gaterunnerPage.wakeLock];
  });
  check(states[0] === 'suspended' && states[1] === 'running', `sound stops in the background and resumes when the page returns (${states[0]}, ${states[1]})`);
  check(states[2] === 'held', `the screen is kept on while the game is shown (wake lock ${states[2]})`);
}

async function steer(page) {
  const before = (await probe(page)).vehicleX;
  const start = await h.at(page, 0.5, 0.65);
  await page.touchscreen.touchStart(start.x, start.y);
  let x = start.x;
  for (let i = 0; i < 12; ++i) { x -= 6; await page.touchscreen.touchMove(x, start.y); await sleep(50); }
  await sleep(300);
  const left = (await probe(page)).vehicleX;
  for (let i = 0; i < 12; ++i) { x += 6; await page.touchscreen.touchMove(x, start.y); await sleep(50); }
  await page.touchscreen.touchEnd();
  check(Math.abs(left - before) > 0.1, `a touch drag steers the vehicle (x ${before.toFixed(2)} -> ${left.toFixed(2)})`);
  const still = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale, String(getSelection())]);
  check(still[0] === 0 && still[1] === 0 && still[2] === 1 && still[3] === '', 'the drag neither scrolls, zooms nor selects');
}

// The context goes and comes back (a phone under memory pressure does this): the game waits,
// says so if it takes long, and draws again.
async function loseContext(page) {
  await page.evaluate(() => {
    window.gaterunnerLose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.gaterunnerLose.loseContext();
  });
  await until(page, 'the game to notice the lost context', (p) => p.backend === 'null', 10);
  await page.waitForSelector('#lost.shown', { timeout: 5000 });
  check(true, 'a lost WebGL context is told, with a reload button');
  await page.evaluate(() => window.gaterunnerLose.restoreContext());
  const back = await until(page, 'the game to draw on the restored context', (p) => p.backend !== 'null', 15);
  await until(page, 'frames on the restored context', (p) => p.frames > back.frames + 20 && p.drawCalls > 0, 30);
  const picture = await h.canvasPicture(page);
  const shown = await page.$eval('#lost', (e) => e.classList.contains('shown'));
  check(picture.spread > 8 && !shown, `the restored context draws the game again (brightness ${picture.mean.toFixed(0)} ± ${picture.spread.toFixed(0)}) and the notice goes`);
}

// A new build on the server: the open page says so, and its Reload brings the new build in.
async function newBuild(page, net, oldCache) {
  net.nextBuild = true;
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitForSelector('#update.shown', { timeout: 60000 });
  check(true, 'a page open when a new build is served offers a reload');
  await Promise.all([page.waitForNavigation({ timeout: 60000 }), page.click('#update button')]);
  await title(page, 'the title of the new build');
  const names = await page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith('gaterunner-')));
  check(names.length === 1 && names[0] === oldCache + '-next', `the reload runs the new build and its cache replaces the old (${names.join(', ')})`);
  net.nextBuild = false;
}

// One attempt by touch with the network cut, the save across an offline reload, then the
// page's habits.
async function medium(page, cdp, net, url, figures) {
  net.cut = true;
  await page.setOfflineMode(true);
  await page.reload();
  let p = await title(page, 'the title with the network cut');
  const fetched = net.cutRequests.filter((r) => r !== '/sw.js');
  check(fetched.length === 0, 'with the network cut the game loads from the offline worker' + (fetched.length ? ` (asked for ${fetched.join(', ')})` : ''));
  const firstStage = p.stage;
  p = await play(page, true);
  const start = { frames: p.frames, at: Date.now() };
  const scene = p.resolution;  // what the attempt draws at, before any verdict of its own
  check(await page.evaluate(() => Module.SDL2.audioContext.state) === 'running', 'tapping PLAY starts the attempt, and the sound');
  await sleep(1500);  // the start guide and the run-up
  await steer(page);
  const fps = await h.frameRate(page, 3000);
  await backgroundAndBack(page);
  await page.screenshot({ path: path.join(figures.out, 'web-medium-phone.png') });
  p = await until(page, 'the result', (p) => p.state === Result, 480);
  const attemptFps = (p.frames - start.frames) / ((Date.now() - start.at) / 1000);
  const cleared = p.success;
  check(true, `the attempt ends (${cleared ? 'stage cleared' : 'stage failed'}) at ${attemptFps.toFixed(1)} frames per second`);
  p = await until(page, 'the OK button', (p) => p.ok, 30);
  await sleep(500);
  await h.tap(page, p.ok);
  p = await title(page, 'the title after OK');
  const reached = p.stage;
  check(reached === firstStage + (cleared ? 1 : 0), `OK leads back to the title at stage ${reached}`);
  const buzzes = await page.evaluate(() => window.gaterunnerVibrations.length);
  check(buzzes > 0, `the game vibrates through navigator.vibrate (${buzzes} pulses)`);
  await page.waitForFunction(() => !Module.gaterunnerPersisting && !Module.gaterunnerPersistAgain, { timeout: 30000 });
  await page.reload();
  p = await title(page, 'the title after an offline reload');
  check(p.stage === reached, `the save made offline survives an offline reload (stage ${p.stage})`);
  if (p.savedRate > 0) {
    // The attempt found the frame rate low: the scene starts at the stored factor, as on the desktop.
    const want = p.screen.map((v) => Math.max(v >> 1, Math.trunc(v * p.savedRate)));
    check(p.resolution[0] === want[0] && p.resolution[1] === want[1],
      `the adaptive resolution's stored verdict (${p.savedRate.toFixed(2)}) sets the 3D scene to ${p.resolution.join(' × ')}`);
  } else {
    console.log('  (the attempt held 50 frames per second: no stored verdict to apply)');
  }
  await backGesture(page);
  await loseContext(page);
  net.cut = false;
  await page.setOfflineMode(false);
  return { fps, attemptFps, scene };
}

// Turned sideways the phone shows the portrait game in the middle; a touch beside it is harmless.
async function turn(page, size) {
  const v = size.viewport;
  await page.setViewport({ ...v, width: v.height, height: v.width, isLandscape: true });
  await checkCanvas(page, v.height, v.width, v.deviceScaleFactor, `${size.name} turned`);
  await outside(page, true);
  await page.setViewport(v);
  await checkCanvas(page, v.width, v.height, v.deviceScaleFactor, `${size.name} upright again`);
}

// A tap and a drag beside the game: nothing opens, starts, scrolls or gets selected.
async function outside(page, touch) {
  const before = await probe(page);
  const b = await h.canvasBox(page);
  const x = b.left / 2, y = b.top + b.height / 2;
  if (touch) {
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 8; ++i) await page.touchscreen.touchMove(x, y - 12 * i);
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x, y - 100, { steps: 8 });
    await page.mouse.up();
    await page.mouse.click(x, y, { clickCount: 2 });
  }
  await sleep(500);
  const after = await probe(page);
  const still = await page.evaluate(() => [window.scrollY, window.visualViewport.scale, String(getSelection())]);
  check(after.state === before.state && !after.exitDialog && still[0] === 0 && still[1] === 1 && still[2] === '',
    'a tap and a drag beside the game do nothing (no start, no dialog, no scroll, zoom or selection)');
}

async function visit(browser, size, url, net, figures) {
  // The medium phone in the browser's own profile, the others each in a private one of their own
  // (where the browser installs nothing, and says so).
  const context = size.plays ? browser.defaultBrowserContext() : await browser.createBrowserContext();
  const page = await context.newPage();
  const watched = h.watch(page);
  try {
    console.log(`- ${size.name} (${size.viewport.width} × ${size.viewport.height} at ${size.viewport.deviceScaleFactor})`);
    const cdp = await page.createCDPSession();
    // The vibrator is recorded rather than felt; the wake lock is the browser's to grant.
    await page.evaluateOnNewDocument(() => {
      window.gaterunnerVibrations = [];
      navigator.vibrate = (pattern) => { window.gaterunnerVibrations.push(pattern); return true; };
    });
    const browserCdp = await browser.target().createCDPSession();
    await browserCdp.send('Browser.setPermission', { permission: { name: 'screen-wake-lock' }, setting: 'granted',
      origin: new URL(url).origin, browserContextId: context.id });
    await browserCdp.detach();
    await page.emulate({ viewport: size.viewport, userAgent: size.desktop ? (await browser.userAgent()) : Mobile });
    if (size.notch) await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: size.notch.top, bottom: size.notch.bottom, left: 0, right: 0 } });
    await page.goto(url);
    let p = await title(page, 'the title screen');
    const v = size.viewport;
    p = await checkCanvas(page, v.width, v.height, v.deviceScaleFactor, size.name);
    if (size.notch) {
      const r = Math.min(v.deviceScaleFactor, MaxPixelRatio);
      const want = [0, size.notch.bottom * r, p.screen[0], p.screen[1] - (size.notch.top + size.notch.bottom) * r];
      check(JSON.stringify(p.safeArea) === JSON.stringify(want), `the notch's safe area reaches the game (${p.safeArea.join(', ')})`);
    }
    const cache = await checkInstall(page, cdp, !size.plays);
    const row = { name: size.name, css: [v.width, v.height], ratio: v.deviceScaleFactor, canvas: p.screen };
    if (size.plays) {
      Object.assign(row, await medium(page, cdp, net, url, figures));
      await newBuild(page, net, cache);
    } else {
      if (size.turns) await turn(page, size);
      if (size.desktop) {
        await outside(page, false);
        await page.setViewport({ ...v, width: 800, height: 1000 });
        await checkCanvas(page, 800, 1000, 1, 'desktop window resized');
        await page.setViewport(v);
        await checkCanvas(page, v.width, v.height, 1, 'desktop window back to its size');
      }
      await play(page, !size.desktop);
      await sleep(1500);
      row.fps = await h.frameRate(page, 3000);
      await page.screenshot({ path: path.join(figures.out, `web-${size.slug}.png`) });
      await backGesture(page);
    }
    row.scene = row.scene || (await probe(page)).resolution;
    check(watched.errors.length === 0, 'the page reported no errors' + (watched.errors.length ? ': ' + watched.errors.join(' | ') : ''));
    console.log(`  ${size.name}: ${row.fps.toFixed(1)} frames per second`);
    figures.sizes.push(row);
  } catch (e) {
    console.error(watched.log.slice(-40).map((l) => '  page: ' + l).join('\n'));
    throw e;
  } finally {
    await (size.plays ? page.close() : context.close());
  }
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const { server, state: net } = await h.serve(path.resolve(args.dir));
  const url = `http://127.0.0.1:${server.address().port}/gaterunner.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'gaterunner-web-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [])],
  });
  const figures = { out: path.resolve(args.out), sizes: [], cores: args.cores || null };
  fs.mkdirSync(figures.out, { recursive: true });
  try {
    const gl = await browser.newPage();
    figures.renderer = await gl.evaluate(() => {
      const c = document.createElement('canvas').getContext('webgl2');
      const info = c && c.getExtension('WEBGL_debug_renderer_info');
      return c ? (info ? c.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'WebGL 2') : null;
    });
    await gl.close();
    check(figures.renderer !== null, `the browser has WebGL 2 (${figures.renderer})`);
    for (const size of Sizes) await visit(browser, size, url, net, figures);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (args.desktop) {
    figures.desktop = await desktopFrameRate(args.desktop);
    console.log(`  desktop build: ${figures.desktop.fps.toFixed(1)} frames per second over its attempt`);
  }
  figures.load = os.loadavg()[0].toFixed(1);
  delete figures.out;
  writeFigures(figures, path.resolve(args.out), args.docs && path.resolve(args.docs));
  const m = figures.sizes.find((s) => s.attemptFps);
  console.log(`web test passed (${figures.sizes.length} sizes; medium phone ${m.attemptFps.toFixed(1)} fps over its attempt)`);
}

main().catch((e) => { console.error('web test FAILED: ' + e.message); process.exit(1); });

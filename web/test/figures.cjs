// The browser test's figures: a JSON file and the "In the browser" section of the performance
// page, written into the test's output folder, and into docs/ only when asked.
const fs = require('fs');
const os = require('os');
const path = require('path');

const Heading = '## In the browser';
const px = (wh) => `${wh[0]} × ${wh[1]}`;

// The pixels a size would fill at its device's full ratio, beside those it fills.
function full(f, name) {
  const s = f.sizes.find((x) => x.name === name);
  const all = s.css.map((v) => Math.round(v * s.ratio));
  const share = (s.canvas[0] * s.canvas[1]) / (all[0] * all[1]);
  return `${px(all)} pixels; capped it fills ${(100 * share).toFixed(0)} % of them`;
}

function section(f) {
  const rows = f.sizes.map((s) =>
    `| ${s.name} | ${s.css[0]} × ${s.css[1]} at ${s.ratio} | ${px(s.canvas)} | ${px(s.scene)} | ` +
    `${s.attemptFps ? s.attemptFps.toFixed(1) : '—'} | ${s.fps.toFixed(1)} |`);
  const d = f.desktop;
  if (d) rows.push(`| desktop build, offscreen window | — | ${px(d.pixels)} | ${px(d.scene)} | ${d.fps.toFixed(1)} ` +
    `(work ${d.busyMs.toFixed(1)} ms a frame) | — |`);
  return `${Heading}\n\n` +
    '`scripts/web --test` plays the web build (WebAssembly, WebGL 2) in headless Chromium at three phone ' +
    'sizes and a desktop window, installed (manifest and offline worker) and, on the medium phone, with the ' +
    "network cut. The canvas's backing store is its CSS size times the device's pixel ratio capped at 2, " +
    'and the 3D scene follows the adaptive resolution inside it. WebGL 2 runs on ' +
    `${f.renderer}, a software renderer on the CPU (no GPU here); the desktop build draws with Mesa's ` +
    'llvmpipe in the offscreen window, paced to 60 Hz like the browser. ' +
    `${f.cores ? `Both ran pinned to cores ${f.cores} (\`scripts/web --test --cores ${f.cores}\`)` : 'Neither was pinned'}, ` +
    `on a machine of ${os.cpus().length} cores at a load average of ${f.load}.\n\n` +
    '| where | CSS pixels at ratio | pixels drawn (canvas) | 3D scene | frames per second over the attempt | animation frames per second, 3 s of play |\n' +
    '|---|---|---|---|---|---|\n' + rows.join('\n') + '\n\n' +
    'The attempt figure is frames over wall-clock seconds from PLAY to the result, as the desktop report counts ' +
    'them; the other sizes play a few seconds only. At its full ratio the medium phone would fill ' +
    `${full(f, 'medium phone')}. No phone or GPU was measured.\n`;
}

function replaceSection(file, text) {
  let page = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '';
  const at = page.indexOf(Heading);
  if (at < 0) {
    page = page.replace(/\s*$/, '\n\n') + text;
  } else {
    const next = page.indexOf('\n## ', at + Heading.length);
    page = page.slice(0, at) + text + (next >= 0 ? '\n' + page.slice(next + 1) : '');
  }
  fs.writeFileSync(file, page);
}

function writeFigures(f, out, docs) {
  fs.mkdirSync(out, { recursive: true });
  fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(f, null, 2) + '\n');
  const text = section(f);
  fs.writeFileSync(path.join(out, 'performance.md'), text);
  if (!docs) return;
  replaceSection(path.join(docs, 'performance.md'), text);
  fs.copyFileSync(path.join(out, 'web-medium-phone.png'), path.join(docs, 'screenshots', 'web.png'));
}

module.exports = { writeFigures };

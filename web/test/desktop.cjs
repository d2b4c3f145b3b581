// The desktop build's frame rate beside the browser's, on the same cores (the test's own
// affinity, which the child keeps): the bot plays one attempt of stage 1 in the offscreen
// window, which paces itself to 60 Hz as the browser's animation frames are paced.
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function run(binary, args, env, seconds) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', (d) => { out += d; });
    const timer = setTimeout(() => child.kill('SIGKILL'), seconds * 1000);
    child.on('error', reject);
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      if (code === 0) resolve(out);
      else reject(new Error(`${path.basename(binary)} ended with ${signal || code}: ${out.slice(-2000)}`));
    });
  });
}

// Frames shown per second over the attempt, the work a frame took (median, ms) and the pixels.
async function desktopFrameRate(binary) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'gaterunner-desktop-'));
  try {
    const report = path.join(dir, 'report.json');
    await run(binary, ['--autoplay', '--attempts', '1', '--data-dir', path.join(dir, 'data'), '--report', report],
      { SDL_VIDEODRIVER: 'offscreen' }, 300);
    const attempt = JSON.parse(fs.readFileSync(report, 'utf8')).attempts[0];
    return {
      fps: attempt.frames.count / (attempt.wallMilliseconds / 1000),
      busyMs: attempt.frames.busyMilliseconds.median,
      seconds: attempt.wallMilliseconds / 1000,
      pixels: [540, 960],
      scene: [540, 960],
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

module.exports = { desktopFrameRate };

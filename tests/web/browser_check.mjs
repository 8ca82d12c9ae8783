// The browser build on a phone: loads in headless Chromium at a phone's size with touch, draws the
// first room, walks Vera to a tapped floor tile, and after a reload continues the saved game.
// Usage: NODE_TOOLS=DIR node browser_check.mjs SITE_URL OUT_DIR (DIR holds node_modules/playwright-core)
import { mkdirSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

const { chromium } = createRequire(join(resolve(process.env.NODE_TOOLS || '.'), 'tools.js'))('playwright-core');

const [url, outDir = '.'] = process.argv.slice(2);
if (!url) {
  console.error('usage: node browser_check.mjs SITE_URL OUT_DIR');
  process.exit(64);
}
mkdirSync(outDir, { recursive: true });

const fail = (message) => {
  console.error('browser check failed: ' + message);
  process.exitCode = 1;
};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=no-user-gesture-required', '--no-sandbox'],
});
const phone = { width: 844, height: 390 };  // a phone held sideways, as the game is played
const phoneContext = () => browser.newContext({
  viewport: phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
});

// Cold loads, each in a fresh browser profile (nothing cached, no save): what a phone downloads and
// how soon it shows the first frame. The server must send the big files compressed.
const loads = Math.max(1, Number(process.env.MINDROOMS_WEB_LOADS || 3));
const firstFrames = [];
let download;
for (let i = 0; i < loads; ++i) {
  const cold = await phoneContext();
  const p = await cold.newPage();
  await p.goto(url, { waitUntil: 'load' });
  await p.waitForFunction(() => (window.Module && Module.mindroomsFrames) > 0, null, { timeout: 120000, polling: 20 });
  firstFrames.push(await p.evaluate(() => Module.mindroomsFirstFrame));
  download = await p.evaluate(() => performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
    .map((e) => ({ name: new URL(e.name).pathname, sent: e.transferSize, encoded: e.encodedBodySize, size: e.decodedBodySize })));
  await cold.close();
}
const kb = (n) => (n / 1024).toFixed(0) + ' KB';
const sum = (key) => download.reduce((t, e) => t + e[key], 0);
firstFrames.sort((a, b) => a - b);
console.log(`download: ${kb(sum('sent'))} transferred for ${kb(sum('size'))} of files (${download.length} requests)`);
for (const e of download) console.log(`  ${e.name}: ${kb(e.encoded)} of ${kb(e.size)}`);
console.log(`first frame: median ${Math.round(firstFrames[firstFrames.length >> 1])} ms after navigation ` +
  `(${firstFrames.map(Math.round).join(', ')} ms, ${loads} cold loads)`);
for (const suffix of ['.wasm', '.data', '.js']) {
  const e = download.find((d) => d.name.endsWith('mindrooms' + suffix));
  if (!e) fail(`the page did not load mindrooms${suffix}`);
  else if (e.encoded > 0.8 * e.size) fail(`mindrooms${suffix} came uncompressed (${kb(e.encoded)} of ${kb(e.size)})`);
}

const context = await phoneContext();
const page = await context.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(String(e)));
const logs = [];
page.on('console', (m) => {
  logs.push(m.text());
  if (m.type() === 'error') errors.push(m.text());
});

// Frames the game has drawn, counted by the page.
const frames = () => page.evaluate(() => (window.Module && Module.mindroomsFrames) || 0);
async function waitFrames(n, timeout = 120000) {
  const start = await frames();
  await page.waitForFunction((target) => (Module.mindroomsFrames || 0) >= target, start + n, { timeout, polling: 50 });
}
// The canvas as a screenshot (the page's pixels, what the player sees).
async function shot(name) {
  const png = await page.screenshot();
  writeFileSync(join(outDir, name), png);
  return png;
}
// The same at one pixel per CSS pixel, small enough for the docs.
async function smallShot(name) {
  writeFileSync(join(outDir, name), await page.screenshot({ scale: 'css' }));
}
// Share of pixels that differ between two screenshots, and in a box around a point.
async function difference(a, b, box) {
  return page.evaluate(async ({ a, b, box }) => {
    const load = async (data) => {
      const image = await createImageBitmap(new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))]));
      const c = new OffscreenCanvas(image.width, image.height);
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return g.getImageData(0, 0, image.width, image.height);
    };
    const [p, q] = [await load(a), await load(b)];
    const scale = p.width / window.innerWidth;
    const [x0, y0, x1, y1] = box ? box.map((v) => Math.round(v * scale)) : [0, 0, p.width, p.height];
    let changed = 0, total = 0, lit = 0;
    for (let y = Math.max(0, y0); y < Math.min(p.height, y1); ++y)
      for (let x = Math.max(0, x0); x < Math.min(p.width, x1); ++x) {
        const i = (y * p.width + x) * 4;
        const d = Math.abs(p.data[i] - q.data[i]) + Math.abs(p.data[i + 1] - q.data[i + 1]) + Math.abs(p.data[i + 2] - q.data[i + 2]);
        if (d > 24) ++changed;
        if (p.data[i] + p.data[i + 1] + p.data[i + 2] > 60) ++lit;
        ++total;
      }
    return { changed: changed / total, lit: lit / total };
  }, { a: a.toString('base64'), b: b.toString('base64'), box });
}

// Points of the game as shares of its 16:9 picture, letterboxed in the page like the game does.
const picture = (fx, fy) => {
  const { width, height } = page.viewportSize();
  const scale = Math.min(width / 16, height / 9);
  const [w, h] = [16 * scale, 9 * scale];
  return { x: (width - w) / 2 + fx * w, y: (height - h) / 2 + fy * h };
};
const box = (fx0, fy0, fx1, fy1) => {
  const [a, b] = [picture(fx0, fy0), picture(fx1, fy1)];
  return [a.x, a.y, b.x, b.y];
};
const tap = async (fx, fy) => {
  const p = picture(fx, fy);
  await page.touchscreen.tap(p.x, p.y);
};
const logged = (text, timeout = 60000) =>
  new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no log line "${text}" within ${timeout} ms`)), timeout);
    const poll = setInterval(() => {
      if (logs.some((l) => l.includes(text))) {
        clearTimeout(timer);
        clearInterval(poll);
        resolve();
      }
    }, 50);
  });
const whereVera = box(0.35, 0.47, 0.40, 0.63);  // where a new game puts her, by the bed

const started = Date.now();
await page.goto(url, { waitUntil: 'load' });
await page.waitForFunction(() => (window.Module && Module.mindroomsFrames) > 0, null, { timeout: 120000, polling: 20 });
const firstFrame = await page.evaluate(() => Module.mindroomsFirstFrame);
console.log(`first frame ${Math.round(firstFrame)} ms after navigation (${Date.now() - started} ms wall)`);

// The main menu, then a tap on play: a new game fades into the bedroom, Vera stands by the bed.
await waitFrames(60);
const menu = await shot('web_menu.png');
const menuPixels = await difference(menu, menu);
if (menuPixels.lit < 0.05) fail(`the main menu looks blank (${(menuPixels.lit * 100).toFixed(1)}% lit pixels)`);
await tap(0.353, 0.752);
await logged('PosInMap');
await waitFrames(120);
const room = await shot('web_room.png');
const roomPixels = await difference(room, room);
if (roomPixels.lit < 0.05) fail(`the first room looks blank (${(roomPixels.lit * 100).toFixed(1)}% lit pixels)`);

// A touch on a floor tile right of the rug: she walks there, so the picture changes where she stood.
await tap(0.59, 0.72);
await waitFrames(240);
const walked = await shot('web_walked.png');
await smallShot('web_phone_landscape.png');
const moved = await difference(room, walked, whereVera);
if (moved.changed < 0.1) fail(`Vera did not walk away from the bed after the tap (${(moved.changed * 100).toFixed(1)}% changed)`);

// The save star: she walks to it, the game is saved and copied into the browser's storage.
logs.length = 0;
const copies = await page.evaluate(() => Module.mindroomsSaves || 0);
await tap(0.678, 0.5);
await logged('Game Saved!');
await page.waitForFunction((n) => (Module.mindroomsSaves || 0) > n, copies, { timeout: 30000, polling: 50 });

// After a reload play continues from the save: the room she saved in, its star lit, where a new
// game's star is not.
logs.length = 0;
await page.reload({ waitUntil: 'load' });
await page.waitForFunction(() => (window.Module && Module.mindroomsFrames) > 60, null, { timeout: 120000, polling: 50 });
await tap(0.353, 0.752);
await logged('LoadRoom');
await waitFrames(180);
const continued = await shot('web_continued.png');
const starBox = box(0.655, 0.44, 0.70, 0.54);
const lit = await difference(room, continued, starBox);
if (lit.changed < 0.1) fail('after the reload the save star is not lit: the game did not continue from the save');

// The same page held upright.
await page.setViewportSize({ width: phone.height, height: phone.width });
await waitFrames(30);
await shot('web_portrait.png');
await smallShot('web_phone_portrait.png');

if (errors.length) fail('the page reported errors:\n  ' + errors.join('\n  '));
await browser.close();
if (!process.exitCode) console.log('browser check passed');

// The game's menu built on PixiJS: the reference page of bench/web/load.mjs. It loads what
// the game's page loads before its menu (the 52 textures the loading scene preloads, the
// menu's own two buttons, the four preloaded effects, the texts, the system font; in a Chinese
// browser the Chinese copies of the pictures and texts, whose characters come from the
// browser's own fonts, as a page's texts do; window.benchPack names the copies), shows a
// loading scene meanwhile (its background, caption and percentage), then the menu as the game
// draws it: background, title letters swelling in turn, pulsing buttons, stars, and the
// consent dialog of a first start over it. The menu music comes once the menu is up. Like the
// game's page it logs `scene` events in window.playroomEvents, and keeps the milliseconds of
// each frame's update and draw for window.benchFrameTimes().
import { Application, AnimatedSprite, Assets, Container, Sprite, Text, UPDATE_PRIORITY } from 'pixi.js';

const W = 800, H = 480;
const events = window.playroomEvents = [];
const log = (e) => events.push({ type: 'scene', ...e });

const numbered = (prefix, first, last, suffix) => Array.from({ length: last - first + 1 }, (_, i) => `${prefix}${first + i}${suffix}`);
const preloaded = [
  'btn_exit.png', 'btn_fallback.png', 'btn_main.png', 'btn_next.png', 'btn_prev.png', 'btn_retry.png',
  'btn_sound_close.png', 'btn_sound_open.png', 'btn_start.png', 'btn_start1.png', 'ball.png', 'ball_selected.png',
  'game_gate.png', 'game_time.png', 'game_top.png', 'gatebg.png', 'menubg.png', 'progess.png', 'progessbg.png',
  'resultbg.png', 'resultbg_fail.png', 'resultbg_finish.png', 'resultbg_success.png', 'sunshine.png', 'yszc_bg.png',
  'yszc_btn_cancel.png', 'yszc_btn_ok.png', 'yszc_showbtn1.png', 'yszc_showbtn2.png', 'yszc_blackbg.png',
  'yszc_btn_back.png', 'yszc_btn_second_exit.png', 'yszc_btn_second_ok.png',
  ...numbered('bigboom_', 1, 3, '.png'),
  ...[1, 2, 3, 4].flatMap((i) => [`fog_${i}.png`, `star_ani${i}.png`]),
  ...numbered('title_', 1, 4, '.png'),
  ...numbered('gate', 1, 4, '.png'),
];
const menuOwn = ['comment_showbtn.png', 'del_account.png'];
const effects = ['ef_btn.mp3', 'ef_clock.mp3', 'ef_gamebtn.mp3', 'ef_wrong.mp3'];
const language = /^zh(?!.*-(hant|tw|hk|mo)\b)/i.test(navigator.language) ? 'zh-Hans' : '';
const localized = new Set((window.benchPack || {})[language] || []);
const asset = (name) => `assets/${localized.has(name) ? `${language}/` : ''}${name}`;

// Placement as the game's: (px, py) percent of the window from the lower-left corner, a
// design-size scale k.
const place = (node, px, py, kx = 1, ky = kx) => {
  node.position.set((W * px) / 100, H - (H * py) / 100);
  node.scale.set(kx, ky);
  return node;
};
const sprite = (parent, name, px, py, kx, ky) => {
  const s = new Sprite(Assets.get(asset(name)));
  s.anchor.set(0.5);
  parent.addChild(place(s, px, py, kx, ky));
  return s;
};

// Actions as the game's: scale-by and back, a sequence of steps over time.
const tweens = new Set();
const tween = (seconds, step, done) => tweens.add({ t: 0, seconds, step, done });
const swell = (node, seconds, factor, done) => {
  const base = node.scale.x;
  const go = (from, to, then) => tween(seconds, (f) => node.scale.set(from + (to - from) * f), then);
  go(base, base * factor, () => go(base * factor, base, done));
};
const pulse = (node) => swell(node, 0.6, 1.1, () => pulse(node));

// The texts the dialog shows, from the pack's strings.plist (its "data" dictionary).
async function plist(url) {
  const xml = new DOMParser().parseFromString(await (await fetch(url)).text(), 'application/xml');
  const dict = [...xml.querySelectorAll('plist > dict > key')].find((k) => k.textContent === 'data').nextElementSibling;
  const out = {};
  for (const key of dict.querySelectorAll(':scope > key')) out[key.textContent] = key.nextElementSibling.textContent;
  return out;
}
// The language's texts first, the pack's own for what it lacks.
async function texts() {
  const [own, local] = await Promise.all([plist('assets/strings.plist'), language ? plist(asset('strings.plist')) : {}]);
  return { ...own, ...local };
}

const label = (parent, text, size, px, py, fill, box) => {
  const t = new Text({
    text,
    style: { fontFamily: ['Liberation Sans', 'sans-serif'], fontSize: size, fill, ...(box ? { wordWrap: true, wordWrapWidth: box[0], breakWords: true } : {}) },
  });
  t.anchor.set(0.5);
  parent.addChild(place(t, px, py, 0.5));
  return t;
};

async function main() {
  // Pictures load on the page, not in a worker: a worker's requests are another browser target,
  // which the benchmark's network profile does not slow.
  Assets.setPreferences({ preferWorkers: false });
  const app = new Application();
  await app.init({ width: W, height: H, background: '#000000', preference: 'webgl', antialias: false });
  const canvas = app.canvas;
  canvas.id = 'canvas';
  document.body.appendChild(canvas);
  const fit = () => {
    const scale = Math.min(innerWidth / W, innerHeight / H);
    canvas.style.width = `${Math.floor(W * scale)}px`;
    canvas.style.height = `${Math.floor(H * scale)}px`;
  };
  addEventListener('resize', fit);
  fit();

  // Frame work: the ticker's listeners, the scene's updates first and the draw last.
  const times = [];
  let began = 0;
  app.ticker.add(() => { began = performance.now(); }, null, UPDATE_PRIORITY.INTERACTIVE + 1);
  app.ticker.add((ticker) => {
    for (const w of [...tweens]) {
      w.t = Math.min(w.seconds, w.t + ticker.deltaMS / 1000);
      w.step(w.t / w.seconds);
      if (w.t >= w.seconds) { tweens.delete(w); if (w.done) w.done(); }
    }
  }, null, UPDATE_PRIORITY.NORMAL);
  app.ticker.add(() => { times.push(performance.now() - began); if (times.length > 1200) times.shift(); }, null, UPDATE_PRIORITY.UTILITY - 1);
  window.benchFrameTimes = () => times.slice();

  // The loading scene: its background first, then the rest with the percentage.
  await Assets.load(asset('menubg.png'));
  const loading = new Container();
  sprite(loading, 'menubg.png', 50, 50);
  const caption = label(loading, 'Loading...', 60, 50, 55, 0x142d69);
  const percent = label(loading, '0%', 60, 50, 45, 0x142d69);
  app.stage.addChild(loading);
  log({ layer: 'LoadingSence' });

  const font = new FontFace('Liberation Sans', 'url(assets/LiberationSans-Regular.ttf)');
  const audio = new AudioContext();
  const [strings] = await Promise.all([
    texts(),
    font.load().then((f) => document.fonts.add(f)),
    ...effects.map(async (e) => audio.decodeAudioData(await (await fetch(asset(e))).arrayBuffer())),
    Assets.load([...preloaded, ...menuOwn].map(asset), (p) => { percent.text = `${Math.floor(p * 100)}%`; }),
  ]);
  caption.text = strings.loading;

  // The menu.
  const menu = new Container();
  sprite(menu, 'menubg.png', 50, 50);
  sprite(menu, 'btn_exit.png', 94, 90);
  pulse(sprite(menu, 'btn_start1.png', 50, 22, 0.95));
  const letters = [1, 2, 3, 4].map((i) => sprite(menu, `title_${i}.png`, 5 + 18 * i, 70, 0.55));
  const titleMove = (i) => swell(letters[i], 0.5, 1.2, () => titleMove((i + 1) % 4));
  titleMove(0);
  for (const [name, py] of [['comment_showbtn.png', 50], ['del_account.png', 40]]) pulse(sprite(menu, name, 95, py, 0.3));
  for (const [name, py] of [['yszc_showbtn1.png', 50], ['yszc_showbtn2.png', 40]]) pulse(sprite(menu, name, 5, py, 0.3));
  const stars = [1, 2, 3, 4].map((i) => Assets.get(asset(`star_ani${i}.png`)));
  setInterval(() => {
    const star = new AnimatedSprite({ textures: stars, animationSpeed: 1 / 12, loop: false, anchor: 0.5 });
    place(star, 10 + Math.floor(Math.random() * 81), 20 + Math.floor(Math.random() * 61), 0.95);
    star.onComplete = () => star.destroy();
    menu.addChild(star);
    star.play();
  }, 250);

  // The consent dialog of a first start.
  const dialog = new Container();
  sprite(dialog, 'yszc_blackbg.png', 50, 50);
  sprite(dialog, 'yszc_bg.png', 51, 42, 0.46, 0.7);
  label(dialog, strings.yszc_yyxy_title, 60, 50, 69, 0x000000);
  // The content from the top-left corner of its 690 x 500 box, centred at (50, 33) and halved.
  const content = label(dialog, strings.yszc_yyxy_content, 38, 50, 33, 0x000000, [690, 500]);
  content.anchor.set(0, 0);
  content.position.set(W / 2 - 690 / 4, H - H * 0.33 - 500 / 4);
  label(dialog, strings.yszc_yyxy_dianjichakan, 38, 34, 28, 0x000000);
  label(dialog, strings.yszc_title, 38, 45, 28, 0x0000ff);
  label(dialog, strings.yszc_yyxy_ji, 38, 53, 28, 0x000000);
  label(dialog, strings.yhxy_title, 38, 61, 28, 0x0000ff);
  sprite(dialog, 'yszc_btn_cancel.png', 37, 11, 0.5);
  const ok = sprite(dialog, 'yszc_btn_ok.png', 63, 11, 0.5);
  ok.eventMode = 'static';
  ok.on('pointertap', () => { dialog.visible = false; });
  menu.addChild(dialog);

  app.stage.removeChild(loading);
  loading.destroy();
  app.stage.addChild(menu);
  app.render();
  log({ layer: 'MenuSence' });

  // The menu music, once the menu is up.
  fetch(asset('bgmusic_menu.mp3')).then((r) => r.arrayBuffer()).then((b) => audio.decodeAudioData(b)).catch(() => {});
}

main();

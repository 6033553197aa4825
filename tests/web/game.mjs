// Playing the game's page as a player does: the browser's own mouse, touch and keyboard on
// the canvas, and the page's JSON event log (window.playroomEvents) to see what happened.
// Opens playroom.html; `args` are the flags the hosting page hands the program.
export async function openGame(session, { args = [], context = session.context } = {}) {
  const page = await context.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  await page.addInitScript((a) => { window.playroomArguments = a; }, args);
  await page.goto(`${session.server.origin}/playroom.html`);
  return { page, lines };
}

export const events = (page) => page.evaluate(() => window.playroomEvents ?? []);

const matches = (event, wanted) => Object.entries(wanted).every(([k, v]) => JSON.stringify(event[k]) === JSON.stringify(v));

// Waits for an event with the given fields after the first `from` events; returns it and its
// index.
export async function waitForEvent(page, wanted, { from = 0, timeout = 20000 } = {}) {
  const handle = await page.waitForFunction(([w, f]) => {
    const all = window.playroomEvents ?? [];
    for (let i = f; i < all.length; ++i) {
      if (Object.entries(w).every(([k, v]) => JSON.stringify(all[i][k]) === JSON.stringify(v))) return { i, e: all[i] };
    }
    return null;
  }, [wanted, from], { timeout, polling: 20 }).catch(async (error) => {
    const recent = (await events(page)).filter((e) => e.type !== 'texture').slice(-15);
    throw new Error(`no event ${JSON.stringify(wanted)} after #${from}; the last ones:\n` +
      recent.map((e) => JSON.stringify(e)).join('\n') + `\n(${error.message})`);
  });
  const { i, e } = await handle.jsonValue();
  return { index: i, event: e };
}

// Waits for a scene (any, without a layer) and for its transition to end on the game's clock
// (scenes take no input during one; 40 frames a second), and a little more.
export async function waitForScene(page, layer, options) {
  const found = await waitForEvent(page, layer ? { type: 'scene', layer } : { type: 'scene' }, options);
  const last = found.event.frame + Math.ceil((found.event.duration ?? 0) * 40) + 4;
  await page.waitForFunction((f) => Module.ccall('playroom_web_frame', 'number', [], []) >= f, last, { polling: 20, timeout: 20000 });
  return found;
}

export async function eventsSince(page, from, wanted = {}) {
  return (await events(page)).slice(from).filter((e) => matches(e, wanted));
}

// Where a node is, in percent of the window from its lower-left corner ({error} when none
// matches), by a `tap-node` selector such as "texture=btn_start1.png".
export async function find(page, selector) {
  return JSON.parse(await page.evaluate((s) => Module.ccall('playroom_web_find', 'string', ['string'], [s]), selector));
}

async function canvasPoint(page, x, y) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + (box.width * x) / 100, y: box.y + box.height * (1 - y / 100) };
}

// A press and release with the mouse at (x, y) percent, a frame or two apart.
export async function tapAt(page, x, y) {
  const p = await canvasPoint(page, x, y);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  await page.waitForTimeout(60);
  await page.mouse.up();
}

// A mouse drag from (x1, y1) to (x2, y2) percent in `steps` moves, a frame or so apart.
export async function dragAt(page, x1, y1, x2, y2, steps = 12) {
  const a = await canvasPoint(page, x1, y1), b = await canvasPoint(page, x2, y2);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; ++i) {
    await page.mouse.move(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
    await page.waitForTimeout(20);
  }
  await page.mouse.up();
}

export async function tapNode(page, selector) {
  const where = await find(page, selector);
  if (where.error) throw new Error(where.error);
  await tapAt(page, where.x, where.y);
}

// Waits until a node matching the selector is shown, then taps it.
export async function tapWhenShown(page, selector, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const where = await find(page, selector);
    if (!where.error) return tapAt(page, where.x, where.y);
    if (Date.now() > end) throw new Error(where.error);
    await page.waitForTimeout(50);
  }
}

// Brings a family tile into the list's view by dragging the list, as a finger would.
export async function showTile(page, tile) {
  for (let i = 0; i < 4; ++i) {
    const where = await find(page, `texture=${tile}`);
    if (!where.error && where.x > 5 && where.x < 95) return;
    await dragAt(page, where.x > 50 ? 80 : 20, 42, where.x > 50 ? 30 : 70, 42);
    await page.waitForTimeout(600);  // the list settles
  }
  throw new Error(`${tile} never came into view`);
}

// From a fresh page to the menu with the privacy terms agreed (the host hears `true`).
export async function agreeToTerms(page) {
  await waitForScene(page, 'MenuSence');
  await tapWhenShown(page, 'texture=yszc_btn_ok.png');
  await waitForEvent(page, { type: 'host-call', method: 'isUserAgreeYszc', args: [true] });
}

// From the menu to the comment scene.
export async function openComments(page) {
  await tapNode(page, 'texture=comment_showbtn.png');
  return waitForScene(page, 'CommentSence');
}

// A tap on the comment box, after which the page's text field has the keyboard (an on-screen
// one opens there).
export async function focusCommentBox(page) {
  await tapWhenShown(page, 'texture=comment_editbox_bg.png');
  await page.waitForFunction(() => document.activeElement?.id === 'playroom-text');
}

// Playing the town with fingers only: walking to a mission carrier on the stick, taking its
// challenge, working out the answers from the question on screen and tapping them in.
import { centre, check, elementBox, labelBox, sleep, state, tapElement, until } from './game.mjs';

// How tight the walk can turn with the stick pushed fully sideways (it walks 8 m/s and turns
// about 50 degrees a second), with some room.
const TURN_RADIUS = 10.5;

// The value of a question as the game writes it: whole numbers, + - * and : (or /) with the
// usual precedence, brackets, and a bracket written against what stands before it multiplying it
// ("64 - 9(2 + 4)", "16 : 4( 3+3)").
export function evaluate(text) {
  const tokens = text.match(/\d+|[-+*/:×x÷()]/g) || [];
  let at = 0;
  const peek = () => tokens[at];
  const take = () => tokens[at++];
  function primary() {
    const token = take();
    if (token === '(') {
      const value = sum();
      check(take() === ')', `unbalanced brackets in "${text}"`);
      return value;
    }
    if (token === '-') return -primary();
    check(/^\d+$/.test(token || ''), `cannot read "${text}" at "${token}"`);
    return Number(token);
  }
  function product() {
    let value = primary();
    for (;;) {
      const op = peek();
      if (op === '*' || op === '×' || op === 'x') { take(); value *= primary(); }
      else if (op === '/' || op === ':' || op === '÷') { take(); value = Math.trunc(value / primary()); }
      else if (op === '(') value *= primary();
      else return value;
    }
  }
  function sum() {
    let value = product();
    for (;;) {
      const op = peek();
      if (op === '+') { take(); value += product(); }
      else if (op === '-') { take(); value -= product(); }
      else return value;
    }
  }
  const value = sum();
  check(at === tokens.length, `cannot read all of "${text}"`);
  return value;
}

// Walks the character to the nearest mission carrier with a finger on the stick, and lifts the
// finger there; returns the carrier reached. SUMVILLE_STEER_LOG=1 prints the whole walk.
//
// The steering runs inside the page, one decision per drawn frame: under the software renderer
// the town draws a few frames a second and each round trip to the browser costs about one, too
// coarse for a walk that covers most of a metre a frame. The finger is a real touch sequence on
// the canvas (touchstart, touchmove..., touchend), like Fingers' but dispatched from the page.
export async function steerTo(page, { timeout = 150000 } = {}) {
  let s = await state(page);
  if (s.buttons.includes('Button_CloseHelp')) {
    await tapElement(page, 'Button_CloseHelp');
    s = await until(page, (t) => !t.buttons.includes('Button_CloseHelp'), 'the help panel to close');
  }
  const pad = await elementBox(page, 'Joystick');
  check(pad, 'the town has no joystick on screen');
  const outcome = await page.evaluate(walkInPage, { pad, timeout, turnRadius: TURN_RADIUS });
  if (process.env.SUMVILLE_STEER_LOG) console.log(outcome.trace.join('\n'));
  check(outcome.reached, `${outcome.problem}; the last of the walk:\n      ${outcome.trace.slice(-12).join('\n      ')}`);
  return outcome.carrier;
}

// Runs in the page. The stick's vertical axis walks along the view at one speed and its
// horizontal axis turns the view while walking, so the walk drives like a car: the heading is
// read from where the character went, a carrier inside one of the two tightest circles the walk
// can drive is first left behind and then turned to, and a walk that stops getting closer backs
// off and goes round. Which way a push to the right turns is learnt on the way.
function walkInPage({ pad, timeout, turnRadius }) {
  const canvas = document.getElementById('canvas');
  const middle = { x: pad.x + pad.width / 2, y: pad.y + pad.height / 2 };
  const reach = pad.width * 0.45;
  const flat = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);
  const wrap = (angle) => Math.atan2(Math.sin(angle), Math.cos(angle));
  const clamp = (value, low, high) => Math.min(high, Math.max(low, value));
  const finger = 4242;
  const touch = (type, x, y) => {
    const point = new Touch({ identifier: finger, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y,
                              screenX: x, screenY: y, radiusX: 6, radiusY: 6, force: 1 });
    const down = type === 'touchend' ? [] : [point];
    canvas.dispatchEvent(new TouchEvent(type, { touches: down, targetTouches: down, changedTouches: [point],
                                                bubbles: true, cancelable: true }));
  };
  const push = (h, v) => touch('touchmove', middle.x + h * reach, middle.y - v * reach);
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const trace = [];
  const given = [];
  const choose = (s) => {
    const free = s.carriers.filter((c) => !given.some((p) => flat(p, c.position) < 0.1));
    const pickups = free.filter((c) => c.name === 'Pickup');  // townspeople walk about
    const pool = pickups.length > 0 ? pickups : free;
    if (pool.length === 0) return null;
    return pool.reduce((best, c) => (flat(c.position, s.character) < flat(best.position, s.character) ? c : best));
  };

  return (async () => {
    let s = window.sumvilleState();
    let carrier = choose(s);
    if (!carrier) return { reached: false, problem: 'the town has no mission carrier', trace };
    let turnSign = -1;  // a push to the right turns clockwise seen from above: atan2(z, x) falls
    let evidence = 0;
    let heading = null;
    let lastH = 0;
    let last = s.character;
    let best = flat(carrier.position, s.character);
    let bestFrame = 0;
    let detour = 0;   // frames left of backing off and going round
    let detours = 0;
    const deadline = performance.now() + timeout;
    touch('touchstart', middle.x, middle.y);
    try {
      for (let frame = 1; ; ++frame) {
        await nextFrame();
        s = window.sumvilleState();
        if (s.scene !== 'Town' || !s.character) return { reached: false, problem: `the town went away (${s.scene})`, trace };
        if (performance.now() > deadline)
          return { reached: false, problem: `no carrier reached; the character is at ${s.character}`, trace };
        const same = s.carriers.filter((c) => c.name === carrier.name && c.kind === carrier.kind);
        if (same.length === 0) {
          carrier = choose(s);
          if (!carrier) return { reached: false, problem: 'the carriers went away', trace };
          continue;
        }
        carrier = same.reduce((a, b) => (flat(a.position, carrier.position) <= flat(b.position, carrier.position) ? a : b));
        const dx = carrier.position[0] - s.character[0];
        const dz = carrier.position[2] - s.character[2];
        const distance = Math.hypot(dx, dz);
        if (distance < 1.2) {
          trace.push(`frame ${frame}: at ${s.character} next to ${carrier.name} at ${carrier.position}`);
          return { reached: true, carrier, trace };
        }
        const mx = s.character[0] - last[0];
        const mz = s.character[2] - last[2];
        last = s.character;
        if (Math.hypot(mx, mz) > 0.05) {
          const now = Math.atan2(mz, mx);
          if (heading !== null && Math.abs(lastH) > 0.3) {
            evidence += Math.sign(lastH) * wrap(now - heading);
            if (evidence > 0.5) turnSign = 1;
            if (evidence < -0.5) turnSign = -1;
          }
          heading = now;
        }

        if (detour > 0) {
          detour -= 1;
          push(detour > 12 ? 0 : 1, detour > 12 ? -1 : 1);  // back off, then drive round
          lastH = 0;
          heading = null;
          continue;
        }
        if (distance < best - 0.3) {
          best = distance;
          bestFrame = frame;
        } else if (frame - bestFrame > 60) {
          detours += 1;
          trace.push(`frame ${frame}: stuck at ${s.character}, ${distance.toFixed(1)} from ${carrier.position}`);
          if (detours > 3) {
            given.push(carrier.position);
            carrier = choose(s) || carrier;
            detours = 0;
          }
          detour = 24;
          best = Infinity;
          bestFrame = frame;
          continue;
        }

        let h = 0;
        if (heading !== null) {
          const error = wrap(Math.atan2(dz, dx) - heading);
          const forward = distance * Math.cos(error);
          const side = Math.abs(distance * Math.sin(error));
          const inside = forward * forward + (side - turnRadius) ** 2 < turnRadius * turnRadius;
          h = Math.abs(error) > 0.25 && inside ? 0 : clamp(turnSign * error * 3, -1, 1);
          if (frame % 5 === 0)
            trace.push(`frame ${frame}: at ${s.character.map((x) => x.toFixed(1))} to ${carrier.position.map((x) => x.toFixed(1))}` +
                       ` d ${distance.toFixed(1)} error ${error.toFixed(2)} h ${h.toFixed(2)}${inside ? ' inside' : ''}`);
        }
        lastH = h;
        push(h, 1);
      }
    } finally {
      touch('touchend', middle.x, middle.y);
    }
  })();
}

// Taps Take next to a carrier; the kind of challenge that opened ("book" or "lightning").
export async function takeMission(page) {
  await sleep(300);  // the character comes to rest and the overlap sees the carrier
  await tapElement(page, 'Button_Take');
  const s = await until(page, (t) => t.panels.includes('LightningMath') || t.panels.includes('Book'),
                        'a challenge after Take', 10000);
  return s.panels.includes('Book') ? 'book' : 'lightning';
}

async function tapLabel(page, text) {
  const box = await labelBox(page, text);
  check(box, `no label shows "${text}"`);
  const at = centre(box);
  await page.touchscreen.tap(at.x, at.y);
}

// Answers the three questions right, by tapping what a child would tap.
export async function answerChallenge(page, kind) {
  for (let question = 0; question < 3; ++question) {
    const s = await until(page, (t) => (t.labels.Text_Question || '') !== '' && (kind === 'lightning' || t.labels.Text_Answer === ''),
                          `question ${question + 1}`);
    const asked = s.labels.Text_Question;
    const reward = s.labels.Text_Reward;
    const answer = evaluate(asked);
    if (kind === 'lightning') {
      await tapLabel(page, String(answer));
    } else {
      if (answer < 0) await tapElement(page, 'Button_Minus');
      for (const digit of String(Math.abs(answer))) await tapElement(page, `Button_${digit}`);
      await until(page, (t) => t.labels.Text_Answer === String(answer), `"${answer}" typed into the book`);
      await tapElement(page, 'Button_OK');
    }
    // A right answer raises the reward line.
    await until(page, (t) => t.labels.Text_Reward !== reward || t.panels.includes('ResultPanel'),
                `the reward to change after answering "${asked}" with ${answer}`);
  }
  const result = await until(page, (t) => t.panels.includes('ResultPanel') && t.buttons.includes('Button_Close'),
                             'the result panel', 15000);
  check(result.labels.Text_Title === 'WIN', `the result panel says ${result.labels.Text_Title} after three right answers`);
  return result;
}

// Closes the result panel, which pays the reward; the state after.
export async function collectReward(page) {
  const before = await state(page);
  await tapElement(page, 'Button_Close');
  return until(page, (t) => !t.panels.includes('ResultPanel') && t.game_data.m_now_Money !== before.game_data.m_now_Money,
               'the reward to be paid');
}

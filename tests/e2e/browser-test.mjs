// Opens the page the designer saved in headless Chromium, fills in every visible field, picks a
// card type and presses the submit button; a local server stands in for the form's script and
// checks that every hidden and visible field arrives by its name with its value. The designer's
// View command opens a copy of the page named "a#b.htm" in the same browser.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, existsSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
let chromium;
try {
  ({ chromium } = await import('playwright-core'));
} catch {
  console.error(`playwright-core is missing: run "npm ci" in ${here}`);
  process.exit(1);
}

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const tool = args.tool;
const artefacts = path.resolve(args.artefacts ?? path.join(here, 'artifacts'));
const browserPath = process.env.CHROMIUM ?? '/usr/bin/chromium';

let failures = 0;
function check(ok, what) {
  if (!ok) {
    failures++;
    console.error(`FAIL: ${what}`);
  }
}

// application/x-www-form-urlencoded, decoded with the page's own code page.
function decodeForm(text, encoding) {
  const decoder = new TextDecoder(encoding);
  const out = [];
  for (const part of text.split('&')) {
    if (!part) continue;
    const [rawName, rawValue = ''] = part.split(/=(.*)/s);
    const bytes = (s) => {
      const plus = s.replace(/\+/g, ' ');
      const b = [];
      for (let i = 0; i < plus.length; i++) {
        if (plus[i] === '%' && /^[0-9a-fA-F]{2}$/.test(plus.substr(i + 1, 2))) {
          b.push(parseInt(plus.substr(i + 1, 2), 16));
          i += 2;
        } else {
          b.push(...Buffer.from(plus[i], 'latin1'));
        }
      }
      return decoder.decode(new Uint8Array(b));
    };
    out.push([bytes(rawName), bytes(rawValue)]);
  }
  return out;
}

function listen(handler) {
  return new Promise((resolve) => {
    const server = http.createServer(handler);
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

async function run(method) {
  const out = path.join(artefacts, method.toLowerCase());
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });

  // The stand-in for the mail-forwarding script.
  let received;
  const arrived = new Promise((resolve) => { received = resolve; });
  const script = await listen((req, res) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => {
      const url = new URL(req.url, 'http://127.0.0.1');
      received({ method: req.method, path: url.pathname, query: url.search.slice(1),
                 body: Buffer.concat(chunks).toString('latin1'), type: req.headers['content-type'] ?? '' });
      res.writeHead(200, { 'Content-Type': 'text/html' });
      res.end('<html><body>Thank you</body></html>');
    });
  });
  const action = `http://127.0.0.1:${script.address().port}/cgi-bin/formmail.pl`;

  // The designer saves the page into the folder, then saves it again as "a#b.htm" and views
  // that through its View command, with a browser that writes out the page it was given.
  const viewProfile = mkdtempSync(path.join(os.tmpdir(), 'ordwrght-view-'));
  const viewDom = path.join(out, 'view-dom.html');
  const viewArg = path.join(out, 'view-argument.txt');
  const viewDone = path.join(out, 'view-done');
  const viewBrowser = path.join(out, 'view-browser.sh');
  writeFileSync(viewBrowser, `#!/bin/sh
printf '%s' "$1" > '${viewArg}'
'${browserPath}' --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking \\
  --disable-component-update --disable-sync --user-data-dir='${viewProfile}' --dump-dom "$1" > '${viewDom}' 2>/dev/null
echo $? > '${viewDone}'
`, { mode: 0o755 });
  execFileSync(tool, ['--out', out, '--action', action, '--method', method === 'GET' ? 'Get' : 'Post',
                      '--view-browser', viewBrowser, '--view-name', 'a#b.htm'],
               { stdio: 'inherit', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  const expected = JSON.parse(readFileSync(path.join(out, 'expected.json'), 'utf8'));
  check(expected.method === method, `the designer saved method ${expected.method}`);

  // The browser started by View shows the page, not a file named "a" with a fragment.
  for (let i = 0; i < 600 && !existsSync(viewDone); i++)
    await new Promise((r) => setTimeout(r, 100));
  const dom = existsSync(viewDom) ? readFileSync(viewDom, 'utf8') : '';
  const argument = existsSync(viewArg) ? readFileSync(viewArg, 'utf8') : '';
  check(dom.includes('<title>Widget Order</title>') && dom.includes('name="subject"'),
        `View opened the page a#b.htm with ${JSON.stringify(argument)}`);
  rmSync(viewProfile, { recursive: true, force: true });

  // The page folder, served as it is.
  const site = await listen((req, res) => {
    const file = path.join(out, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (!file.startsWith(out) || !existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    const type = file.endsWith('.htm') ? 'text/html' : file.endsWith('.jpg') ? 'image/jpeg' : 'application/octet-stream';
    res.writeHead(200, { 'Content-Type': type });
    res.end(readFileSync(file));
  });

  const profile = mkdtempSync(path.join(os.tmpdir(), 'ordwrght-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: browserPath,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: 1000, height: 900 },
  });
  try {
    const page = context.pages()[0] ?? await context.newPage();
    await page.goto(`http://127.0.0.1:${site.address().port}/order.htm`);
    check(await page.title() === 'Widget Order', 'page title');
    const logoWidth = await page.$eval('img', (img) => img.complete ? img.naturalWidth : 0);
    check(logoWidth === 240, `the logo beside the page is shown (width ${logoWidth})`);

    // Attribute values with quotes in them arrive whole.
    const formName = await page.$eval('form', (f) => f.getAttribute('name'));
    check(formName === expected.formName, `form name ${JSON.stringify(formName)}`);
    const description = await page.$eval('meta[name=description]', (m) => m.content);
    check(description === expected.description, `description ${JSON.stringify(description)}`);
    const caption = await page.$eval('input[type=submit]', (b) => b.value);
    check(caption === expected.caption, `submit caption ${JSON.stringify(caption)}`);

    // The hidden fields the page carries are exactly those the designer was given.
    const hiddenOnPage = await page.$$eval('input[type=hidden]', (els) => els.map((e) => [e.name, e.value]));
    check(JSON.stringify(hiddenOnPage.map(([n]) => n).sort()) === JSON.stringify(Object.keys(expected.hidden).sort()),
          `hidden fields on the page: ${hiddenOnPage.map(([n]) => n).join(', ')}`);

    // Every visible field gets a value of its own, within its maximum length.
    const fields = page.locator('input:not([type=hidden]):not([type=submit]):not([type=reset]), textarea');
    const typed = [];
    const count = await fields.count();
    check(count === 16, `visible fields: ${count}`);
    for (let i = 0; i < count; i++) {
      const field = fields.nth(i);
      check(await field.isVisible(), `field ${i} is visible`);
      const name = await field.getAttribute('name');
      const max = Number(await field.getAttribute('maxlength') ?? 60);
      const value = `v${i} a&b=c+d %`.slice(0, max);
      await field.fill(value);
      typed.push([name, value]);
    }
    const cards = await page.$$eval('select[name=Payment_Type] option', (os) => os.map((o) => o.value));
    check(JSON.stringify(cards) === JSON.stringify(expected.cards), `card types offered: ${cards.join(', ')}`);
    await page.selectOption('select[name=Payment_Type]', 'Visa');
    await page.screenshot({ path: path.join(out, 'page.png'), fullPage: true });

    const charset = await page.evaluate(() => document.characterSet);
    await Promise.all([page.waitForURL(/cgi-bin/), page.click('input[type=submit]')]);
    const request = await Promise.race([arrived, new Promise((_, no) => setTimeout(() => no(new Error('no request')), 15000))]);
    check(request.method === method, `request method ${request.method}`);
    check(request.path === '/cgi-bin/formmail.pl', `request path ${request.path}`);
    const sent = decodeForm(method === 'GET' ? request.query : request.body, charset);
    const all = (name) => sent.filter(([n]) => n === name).map(([, v]) => v);

    for (const [name, value] of Object.entries(expected.hidden))
      check(JSON.stringify(all(name)) === JSON.stringify([value]), `hidden ${name}: ${JSON.stringify(all(name))} != ${JSON.stringify(value)}`);
    const byName = new Map();
    for (const [name, value] of typed) byName.set(name, [...(byName.get(name) ?? []), value]);
    for (const [name, values] of byName)
      check(JSON.stringify(all(name)) === JSON.stringify(values), `field ${name}: ${JSON.stringify(all(name))} != ${JSON.stringify(values)}`);
    check(JSON.stringify(all('Payment_Type')) === JSON.stringify(['Visa']), `card type ${all('Payment_Type')}`);
    const known = new Set([...Object.keys(expected.hidden), ...byName.keys(), 'Payment_Type']);
    const unknown = sent.filter(([n]) => !known.has(n)).map(([n]) => n);
    check(unknown.length === 0, `unexpected fields: ${unknown.join(', ')}`);
    console.log(`${method}: ${sent.length} fields arrived (${charset}); screenshot ${path.join(out, 'page.png')}`);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
    script.close();
    site.close();
  }
}

try {
  for (const method of ['POST', 'GET'])
    await run(method);
} catch (e) {
  failures++;
  console.error(e);
}
process.exit(failures ? 1 : 0);

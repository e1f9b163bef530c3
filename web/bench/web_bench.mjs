// The page's speed targets, measured in one run on this machine: a warm run of the counted loop
// in the page's worker against the native core's Run, the page ready from a local server, the
// display's refresh after a step, going to any step of a full history in the worker's module,
// and the site's size as it crosses the network.
import { execFileSync, spawn } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "@playwright/test";

import { loadKarvel } from "../tests/node/karvel.mjs";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const root = join(web, "..");
const loop = join(root, "bench/counted_loop_12m.txt");
const port = 8940 + Math.floor(Math.random() * 50);
const kSteps = 12000005;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Native: Google Benchmark's time per Run, after its own warm-up iterations.
function nativeRun() {
  const json = JSON.parse(execFileSync(process.env.KARVEL_BENCH, [
    "--benchmark_filter=^BM_RunCountedLoopText", "--benchmark_format=json", "--benchmark_repetitions=3",
    "--benchmark_report_aggregates_only=true"]).toString());
  const min = json.benchmarks.find((b) => b.aggregate_name === "min") ?? json.benchmarks.find((b) => b.aggregate_name === "median");
  if (json.benchmarks[0].steps !== kSteps) throw new Error(`the native run took ${json.benchmarks[0].steps} steps`);
  return min.real_time;
}
const min = (xs) => Math.min(...xs);

// Go to step over the full history of an endless loop, in the module the worker runs: the ends
// and steps spread over it, each from where the one before left the machine.
async function goToSteps() {
  const karvel = await loadKarvel();
  const inputs = karvel.sessionInputs();
  const command = (item) => karvel.commands().commands.findIndex((c) => c.menuItem === item);
  const machine = new karvel.Machine();
  machine.input(inputs.SetText, 0, "LOAD M($003)\nADD M($004)\nSTOR M($003)\nJUMP M($000,0:19)\n$0000000000\n$0000000001\n");
  machine.perform(command("Load1"));
  machine.perform(command("Run2"));
  while (machine.running()) machine.input(inputs.Slice, 2 ** 25, "");
  if (!machine.state().full) throw new Error("the history did not fill");
  const reach = machine.state().reach;
  const targets = [0, reach, 1, reach - 1, Math.floor(reach / 2), 0];
  let seed = 12345;
  for (let i = 0; i < 20; ++i) {
    seed = (seed * 1103515245 + 12345) % 2 ** 31;
    targets.push(seed % (reach + 1));
  }
  // As the page goes to a step: the session's input, its effects as values.
  const times = targets.map((target) => {
    const t0 = performance.now();
    machine.input(inputs.GoToStep, target, "");
    const ms = performance.now() - t0;
    if (machine.state().steps !== target) throw new Error(`go to ${target} stood after ${machine.state().steps}`);
    return ms;
  });
  return { reach, worst: Math.max(...times) };
}

// Every file of the site, as the service worker takes it on the first visit: raw and gzipped.
function siteSize() {
  let raw = 0;
  let gzipped = 0;
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) walk(path);
      else {
        const bytes = readFileSync(path);
        raw += bytes.length;
        gzipped += gzipSync(bytes, { level: 9 }).length;
      }
    }
  };
  walk(join(root, "build-web/site"));
  return { raw, gzipped };
}

const server = spawn("node", [join(web, "serve.mjs"), join(root, "build-web/site"), String(port)], { stdio: "ignore" });
await new Promise((r) => setTimeout(r, 300));
const browser = await chromium.launch({
  executablePath: process.env.KARVEL_CHROMIUM ?? execFileSync("sh", ["-c", "command -v chromium"]).toString().trim(),
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync"],
});
const results = [];
try {
  // Page ready: from the start of navigation to the machine answering, a fresh profile each time.
  const ready = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.waitForSelector("body[data-ready]");
    ready.push(Number(await page.evaluate(() => document.body.dataset.ready)));
    await context.close();
  }

  const page = await browser.newPage();
  await page.goto(`http://127.0.0.1:${port}/`);
  await page.waitForSelector("body[data-ready]");
  const chooser = page.waitForEvent("filechooser");
  await page.click("#OpenDumpButton");
  await (await chooser).setFiles(loop);
  await page.waitForFunction(() => document.getElementById("LoadButton").disabled === false);

  // Warm runs, taking turns with the native ones so that both see the same load of the
  // machine: the page's first run compiles and grows the memory and is not counted.
  const runs = [];
  const natives = [];
  for (let i = 0; i < 6; ++i) {
    await page.evaluate(() => delete document.body.dataset.lastRunMs);
    await page.keyboard.press("F9");
    await page.getByRole("dialog", { name: "Information" }).getByRole("button", { name: "OK" }).click();
    const [ms, steps] = await page.evaluate(() => [Number(document.body.dataset.lastRunMs), Number(document.body.dataset.lastRunSteps)]);
    if (steps !== kSteps) throw new Error(`the page ran ${steps} steps`);
    if (i > 0) {
      runs.push(ms);
      natives.push(nativeRun());
    }
    await page.keyboard.press("F6");
    await page.waitForFunction(() => document.getElementById("UndoButton").disabled);
  }
  const webMs = min(runs);
  const nativeMs = min(natives);

  // A step, from the click to the display rewritten, and to the next frame drawn after it
  // (which also waits for the screen's next refresh).
  const stepMs = [];
  const frameMs = [];
  for (let i = 0; i < 20; ++i) {
    const [dom, frame] = await page.evaluate(() => new Promise((resolve) => {
      const label = document.getElementById("CurrentL");
      const before = label.textContent;
      const t0 = performance.now();
      const observer = new MutationObserver(() => {
        if (label.textContent === before) return;
        observer.disconnect();
        const dom = performance.now() - t0;
        requestAnimationFrame(() => setTimeout(() => resolve([dom, performance.now() - t0]), 0));
      });
      observer.observe(label, { childList: true, characterData: true, subtree: true });
      document.getElementById("StepButton").click();
    }));
    stepMs.push(dom);
    frameMs.push(frame);
  }
  // The whole grid rewritten: a dump whose every word differs from the one shown.
  const fullMs = [];
  for (let i = 0; i < 5; ++i) {
    const words = Array.from({ length: 1024 }, (_, w) => "$" + ((w * 2654435761 + i * 7919) >>> 0).toString(16).toUpperCase().padStart(8, "0") + "0" + i);
    await page.evaluate(() => { document.getElementById("ResetButton").click(); });
    await page.waitForFunction(() => document.getElementById("UndoButton").disabled);
    const picker = page.waitForEvent("filechooser");
    await page.click("#OpenDumpButton");
    await (await picker).setFiles({ name: "full.txt", mimeType: "text/plain", buffer: Buffer.from(words.join("\r\n") + "\r\n") });
    await page.waitForFunction((n) => document.getElementById("MemorySG").querySelector("tbody td").textContent.endsWith(`0${n}`), i);
    fullMs.push(Number(await page.evaluate(() => document.body.dataset.showStateMs)));
  }

  const go = await goToSteps();
  const size = siteSize();
  results.push(["go to step, full history (ms, worst of 26)", go.worst.toFixed(1),
    `${go.reach} steps; ` + (go.worst < 100 ? "target < 100: met" : "target < 100: MISSED")]);
  results.push(["site, gzipped (KB)", (size.gzipped / 1024).toFixed(0), `${(size.raw / 1024).toFixed(0)} KB raw`]);
  results.push(["native Run, counted loop (ms, best of 15)", nativeMs.toFixed(1), `${kSteps} steps`]);
  results.push(["page worker, warm run (ms, best of 5)", webMs.toFixed(1), `${kSteps} steps`]);
  results.push(["speed of the page / native", (nativeMs / webMs).toFixed(2), nativeMs / webMs >= 0.7 ? "target >= 0.7: met" : "target >= 0.7: MISSED"]);
  results.push(["page ready (ms, median of 5 fresh profiles)", String(median(ready)), median(ready) < 1000 ? "target < 1000: met" : "target < 1000: MISSED"]);
  results.push(["step to display rewritten (ms, worst of 20)", Math.max(...stepMs).toFixed(2), Math.max(...stepMs) < 16 ? "target < 16: met" : "target < 16: MISSED"]);
  results.push(["step to next frame drawn (ms, median of 20)", median(frameMs).toFixed(2), ""]);
  results.push(["all 1024 words rewritten (ms, worst of 5)", Math.max(...fullMs).toFixed(2), Math.max(...fullMs) < 16 ? "target < 16: met" : "target < 16: MISSED"]);
} finally {
  await browser.close();
  server.kill();
}
for (const [what, value, note] of results) console.log(`${what.padEnd(48)} ${value.padStart(9)}  ${note}`);
if (results.some(([, , note]) => note.includes("MISSED"))) process.exitCode = 1;

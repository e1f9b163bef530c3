// What the page's browser tests share: starting the page, its buttons, boxes, files and
// downloads, and the runner's files to compare with.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { expect, type Page } from "@playwright/test";

export const root = join(dirname(fileURLToPath(import.meta.url)), "../../..");
export const runner = process.env.KARVEL_RUN ?? join(root, "build-web/native/bin/karvel-run");
export const sample = (name: string) => join(root, "Samples", name);
export const data = (name: string) => join(root, "tests/cli/data", name);

// The dump and log karvel-run writes for the program.
export function native(program: string): { dump: Buffer; log: Buffer } {
  const dir = mkdtempSync(join(tmpdir(), "karvel-page-"));
  try {
    try {
      execFileSync(runner, ["--dump", join(dir, "d"), "--log", join(dir, "l"), program], { stdio: "ignore" });
    } catch {
      // A run-time error still writes both.
    }
    return { dump: readFileSync(join(dir, "d")), log: readFileSync(join(dir, "l")) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export async function start(page: Page): Promise<void> {
  await page.goto("/");
  await expect(page.locator("body[data-ready]")).toBeAttached();
}

export const button = (page: Page, hint: string) => page.getByRole("button", { name: hint, exact: true });

export async function openFile(page: Page, hint: string, file: string): Promise<void> {
  const chooser = page.waitForEvent("filechooser");
  await button(page, hint).click();
  await (await chooser).setFiles(file);
}

// Answers the one open message box and gives back its text.
export async function answer(page: Page, caption: string, choice = "OK"): Promise<string> {
  const box = page.getByRole("dialog", { name: caption });
  await expect(box).toBeVisible();
  const text = (await box.locator(".text").textContent()) ?? "";
  await box.getByRole("button", { name: choice }).click();
  await expect(box).toBeHidden();
  return text;
}

export async function download(page: Page, hint: string, name: string): Promise<{ name: string; bytes: Buffer }> {
  await button(page, hint).click();
  const box = page.getByRole("dialog", { name: "Save" });
  await box.getByRole("textbox").fill(name);
  const pending = page.waitForEvent("download");
  await box.getByRole("button", { name: "Save" }).click();
  const file = await pending;
  return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
}

export const cell = (page: Page) => page.locator("#CurrentL");
export const editorText = (page: Page) => page.locator("#TextRE .cm-content");
// The editor's lines as typed, without the empty editor's hint.
export const editorLines = (page: Page) => page.locator("#TextRE .cm-line").evaluateAll((lines) =>
  lines.map((l) => [...l.childNodes].filter((n) => !(n instanceof Element && n.classList.contains("cm-placeholder")))
    .map((n) => n.textContent).join("")));

// The text of the editor's line where the cursor stands.
export const cursorLine = (page: Page) => page.evaluate(() => {
  const node = getSelection()?.anchorNode;
  return (node instanceof Element ? node : node?.parentElement)?.closest(".cm-line")?.textContent ?? "";
});

// Stops the next run, by Esc or by Execute's Stop button, from inside the page as soon as its
// first count of steps shows: a run to the full history takes a fraction of a second, too
// short to be sure of stopping it from outside.
export async function stopAtFirstCount(page: Page, how: "Escape" | "button"): Promise<void> {
  await page.evaluate((how) => {
    const bar = document.getElementById("StatusBar")!;
    const observer = new MutationObserver(() => {
      if (!/^Executing\.\.\. [1-9]\d* steps done$/.test(bar.textContent!)) return;
      observer.disconnect();
      document.body.dataset.stopAsked = String(performance.now());
      if (how === "button") document.getElementById("RunButton")!.click();
      else window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true, cancelable: true }));
    });
    observer.observe(bar, { childList: true, characterData: true, subtree: true });
  }, how);
}

// The steps of karvel-run's log as trace rows: step, position, instruction, AC and MQ after
// the step, and the cell it changed with its new value ("$001 0100B0500A"), or "".
export function nativeTrace(program: string): string[][] {
  const lines = native(program).log.toString("latin1").split(/\r?\n/).filter((l) => l.startsWith(";") && l !== ";<LOG>");
  const states = lines.filter((l) => l.startsWith(";@S"));
  const instructions = lines.filter((l) => !l.startsWith(";@S") && !l.startsWith(";</"));
  const parse = (l: string) => /^;@S\$(\w{3})([LR])@A\$(\w{10})@M\$(\w{10})(?:@C\$(\w{3})\$(\w{10}))?/.exec(l)!;
  return instructions.map((instruction, i) => {
    const before = parse(states[i]);
    const after = parse(states[i + 1]);
    return [String(i + 1), `$${before[1]}:${before[2]}`, instruction.slice(1), after[3], after[4], after[5] ? `$${after[5]} ${after[6]}` : ""];
  });
}

// The runner's JSON report of one program against a case file.
export function nativeTests(cases: string, program: string): { name: string; passed: boolean; difference?: string }[] {
  const dir = mkdtempSync(join(tmpdir(), "karvel-page-"));
  try {
    try {
      execFileSync(runner, ["--test", cases, "--report", join(dir, "r.json"), program], { stdio: "ignore" });
    } catch {
      // Failed cases exit 1.
    }
    return JSON.parse(readFileSync(join(dir, "r.json"), "utf8")).programs[0].cases;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The texts of the trace rows in sight.
export const traceRows = (page: Page) => page.locator("#TracePanel .trace-rows .trace-row").evaluateAll((rows) =>
  rows.map((r) => [...r.children].map((c) => c.textContent ?? "")));

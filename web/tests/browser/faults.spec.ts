// The fault cases of the page's file commands and runs: odd files through the chooser, Stop
// and a reload while a run goes on, and downloads that are whole or none.
import { mkdtempSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, type Page, test } from "@playwright/test";

import { answer, button, cell, data, download, editorText, native, openFile, sample, start, stopAtFirstCount } from "./helpers";

let dir: string;
test.beforeAll(() => {
  dir = mkdtempSync(join(tmpdir(), "karvel-faults-"));
});
test.afterAll(() => rmSync(dir, { recursive: true, force: true }));

const file = (name: string, bytes: Buffer) => {
  writeFileSync(join(dir, name), bytes);
  return join(dir, name);
};
const status = (page: Page) => page.getByRole("status");

// Waits until a run shows a count of steps in the status bar.
const running = (page: Page) =>
  page.waitForFunction(() => /^Executing\.\.\. [1-9]\d* steps done$/.test(document.getElementById("StatusBar")!.textContent!),
    null, { polling: 5 });

test("a binary file and a UTF-8 file read as Windows-1251 bytes, as the window reads them, and save back whole", async ({ page }) => {
  await start(page);
  // Every byte but the line breaks, NUL and the unassigned 0x98 among them, in lines of 64.
  const bytes = [...Array(256).keys()].filter((b) => b !== 0x0a && b !== 0x0d);
  const lines: Buffer[] = [];
  for (let i = 0; i < 64; ++i) lines.push(Buffer.from(bytes.slice(i * 4 % bytes.length).concat(bytes.slice(0, i * 4 % bytes.length)).slice(0, 64)), Buffer.from("\r\n"));
  const binary = Buffer.concat(lines);
  await openFile(page, "Open text of program (Ctrl+O)", file("binary.bin", binary));
  await expect(page.locator("#TextRE .cm-line")).toHaveCount(64);
  await page.keyboard.press("F4");
  // Every entry, whole, on a row of its own; the list shows the rows in sight.
  const list = page.locator("#ReportList");
  const rows = async () => (await list.textContent())!.split("\n");
  const entry = (line: number) => new RegExp(`^An error INVALID_COMMAND_FORMAT has been found on the line ${line} - ".{64}"$`, "s");
  const top = await rows();
  expect(top.length).toBeGreaterThan(10);
  top.forEach((row, i) => expect(row).toMatch(entry(i + 1)));
  await list.evaluate((e) => (e.scrollTop = e.scrollHeight));
  await expect.poll(async () => (await rows()).at(-1)).toMatch(entry(64));
  expect(await answer(page, "Information")).toBe("The text of program is incorrect - 64 error(s)");
  expect((await download(page, "Save text of program (Ctrl+S)", "binary.txt")).bytes.equals(binary)).toBe(true);
  // Loading it is the loader's message, and the page goes on.
  await page.keyboard.press("F5");
  expect(await answer(page, "Error")).toMatch(/ is not a valid integer value$/);
  await expect(button(page, "Load text of program to memory (F5)")).toBeEnabled();

  // UTF-8 Cyrillic shows as its bytes in Windows-1251 ("И" is D0 98), and nothing is lost.
  const utf8 = Buffer.from("; Привет, Иван\r\nLOAD M($005)\r\n");
  await openFile(page, "Open text of program (Ctrl+O)", file("utf8.txt", utf8));
  await expect(editorText(page)).toContainText("; РџСЂРёРІРµС‚, Р\u0098РІР°РЅ");
  await expect(editorText(page)).toContainText("LOAD M($005)");
  expect((await download(page, "Save text of program (Ctrl+S)", "utf8.txt")).bytes.equals(utf8)).toBe(true);
  await page.keyboard.press("F5");
  await expect(page.locator("#CurrentSG td").nth(1)).toHaveText("LOAD M($005)");
});

test("a file over 16 MB is refused with the window's message by Open and Load configuration", async ({ page }) => {
  await start(page);
  await editorText(page).click();
  await page.keyboard.type("HALT");
  const huge = join(dir, "huge.txt");
  writeFileSync(huge, "");
  truncateSync(huge, 50 * 1024 * 1024);
  // The typed text is changed: the save question comes before the chooser.
  const openDiscarding = async (hint: string, path: string) => {
    const chooser = page.waitForEvent("filechooser");
    await button(page, hint).click();
    await answer(page, "Confirm", "Discard");
    await (await chooser).setFiles(path);
  };
  for (const hint of ["Open text of program (Ctrl+O)", "Load configuration"]) {
    await openDiscarding(hint, huge);
    expect(await answer(page, "Error")).toBe("Cannot open file \"huge.txt\": it is larger than 16 MB, more than the editor can hold.");
    await expect(editorText(page)).toHaveText("HALT");
  }
  // Just at the limit the editor takes it.
  const limit = join(dir, "limit.txt");
  writeFileSync(limit, "");
  truncateSync(limit, 16 * 1024 * 1024);
  await openDiscarding("Open text of program (Ctrl+O)", limit);
  await expect(page.getByRole("dialog")).toHaveCount(0);
  await expect(editorText(page)).not.toHaveText("HALT");
});

test("Stop during a run to the full history ends it at once, and the page goes on", async ({ page }) => {
  await start(page);
  await openFile(page, "Load configuration", data("loop.txt"));
  await stopAtFirstCount(page, "button");
  await page.keyboard.press("F9");
  await expect(status(page)).toHaveText(/^Execution stopped\. Steps done: [1-9]\d*, current cell \$000:L$/);
  // The run ends with the slice going on when Stop came: a twentieth of a second at most.
  const late = await page.evaluate(() => performance.now() - Number(document.body.dataset.stopAsked));
  expect(late).toBeLessThan(500);
  await expect(page.getByRole("dialog")).toHaveCount(0);
  const steps = Number(await page.evaluate(() => document.body.dataset.lastRunSteps));
  expect(steps).toBeLessThan(16777216);
  // The page answers: a step, an undo, the language.
  await page.keyboard.press("F7");
  await expect(status(page)).toHaveText("");
  await page.keyboard.press("F8");
  await expect(cell(page)).toHaveText("$000:L");
  await button(page, "Language").click();
  await page.getByRole("menuitemradio", { name: "Russian" }).click();
  await expect(button(page, "Выполнить программу до конца (F9)")).toBeEnabled();
});

test("a reload during a run leaves no worker behind, and the new page works", async ({ page }) => {
  await start(page);
  await openFile(page, "Load configuration", data("loop.txt"));
  await page.keyboard.press("F9");
  await running(page);
  const [old] = page.workers();
  const closed = old.waitForEvent("close");
  await page.reload();
  await closed;
  await expect(page.locator("body[data-ready]")).toBeAttached();
  expect(page.workers()).toHaveLength(1);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.txt"));
  await page.keyboard.press("F5");
  await page.keyboard.press("F9");
  expect(await answer(page, "Information")).toBe("Program was successfully executed");
});

test("the log of 400,005 steps downloads whole, byte for byte the runner's", async ({ page }) => {
  // The counted loop of the benchmark, 100,000 rounds of 4 steps.
  const program = file("loop100k.txt", Buffer.from(
    "LOAD M($003)\r\nSUB M($004)\r\nSTOR M($003)\r\nJUMP +M($000,0:19)\r\nHALT\r\n$00000186A0\r\n$0000000001\r\n"));
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", program);
  await page.keyboard.press("F5");
  await page.keyboard.press("F9");
  expect(await answer(page, "Information")).toBe("Program was successfully executed");
  const log = await download(page, "Save log", "big_log.txt");
  const expected = native(program).log;
  // Longer than one of the pieces the worker sends (8 MiB), so that their joins count too.
  expect(expected.length).toBeGreaterThan(1 << 24);
  expect(log.bytes.length).toBe(expected.length);
  expect(log.bytes.equals(expected)).toBe(true);
});

// A symbolic program in the page: a ".ias" file opened by its name, its labels coloured in the
// editor, told by hovering over them, and naming the words of the grid, all through the core.
import { writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, type Page, test } from "@playwright/test";

import { answer, button, cell, cursorLine, download, editorLines, native, nativeTests, openFile, sample, start } from "./helpers";

const label = (page: Page, name: string) =>
  page.locator("#TextRE .cm-line .tk-address", { hasText: new RegExp(`^${name}:?$`) });

test("a .ias file opens as a symbolic program: placed, loaded and run as the runner translates it", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.ias"));
  await expect(page).toHaveTitle("Karvel - Emulator of IAS-Computer - 01_sum.ias");
  // The translation's places: the data words behind the instructions, no error marks.
  await expect(page.locator("#TextRE .cm-placement .cm-gutterElement", { hasText: "$004" })).toBeVisible();
  await expect(page.locator("#TextRE .cm-error-line")).toHaveCount(0);
  await page.keyboard.press("F5");
  await page.keyboard.press("F9");
  expect(await answer(page, "Information")).toBe("Program was successfully executed");
  const dump = await download(page, "Save configuration", "d.txt");
  expect(dump.bytes.equals(native(sample("01_sum.ias")).dump)).toBe(true);
});

test("labels are coloured where they stand, as defined and as addresses", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.ias"));
  // sum: in STOR M(sum) and where it is defined; a and b likewise.
  for (const name of ["a", "b", "sum"]) await expect(label(page, name)).toHaveCount(2);
  // The same text as a plain text is no symbolic program: its labels are errors, not addresses.
  await page.keyboard.press("Control+n");
  await answer(page, "Confirm", "Yes");
  await page.locator("#TextRE .cm-content").fill("a: .word 7");
  await expect(page.locator("#TextRE .cm-error-line")).toHaveCount(1);
  await expect(label(page, "a")).toHaveCount(0);
});

test("hovering over a label tells its address and the value memory holds there", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.ias"));
  await page.keyboard.press("F5");
  await label(page, "sum").first().hover();
  await expect(page.locator(".cm-tooltip .name-tip")).toHaveText("sum ($004) = 0");
  await page.keyboard.press("F9");
  await answer(page, "Information");
  await page.mouse.move(0, 0);
  await expect(page.locator(".cm-tooltip .name-tip")).toHaveCount(0);
  await label(page, "sum").last().hover();
  await expect(page.locator(".cm-tooltip .name-tip")).toHaveText("sum ($004) = 12");
  // A mnemonic names nothing.
  await page.mouse.move(0, 0);
  await page.locator("#TextRE .cm-line .tk-mnemonic", { hasText: "HALT" }).hover();
  await page.waitForTimeout(300);
  await expect(page.locator(".cm-tooltip .name-tip")).toHaveCount(0);
});

test("a label's definition and uses stand out with the cursor on it; F12 and Ctrl+click go to its definition", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.ias"));
  const marks = page.locator("#TextRE .cm-name-use");
  // On the use in STOR M(sum): the use and the definition, which is marked as one.
  await label(page, "sum").first().click();
  await expect(marks).toHaveText(["sum", "sum"]);
  await expect(page.locator("#TextRE .cm-name-def")).toHaveCount(1);
  await expect(page.locator("#TextRE .cm-line", { has: page.locator(".cm-name-def") })).toHaveText(/^sum:\s+\.word 0/);
  await page.keyboard.press("F12");
  await expect.poll(() => cursorLine(page)).toMatch(/^sum:\s+\.word 0/);
  // A mnemonic is no name: no marks, and F12 stays.
  await page.locator("#TextRE .cm-line .tk-mnemonic", { hasText: "HALT" }).click();
  await expect(marks).toHaveCount(0);
  await page.keyboard.press("F12");
  await page.waitForTimeout(200);
  expect(await cursorLine(page)).toMatch(/^\s+HALT/);
  await label(page, "a").first().click({ modifiers: ["Control"] });
  await expect.poll(() => cursorLine(page)).toMatch(/^a:\s+\.word 7/);
  await expect(marks).toHaveText(["a", "a"]);
  // An edit that renames the definition leaves the use without one: no marks.
  await page.keyboard.press("Home");
  await page.keyboard.type("x");
  await label(page, "a").first().click();
  await expect(marks).toHaveCount(0);
  // In a text that is no symbolic program, a name is nothing.
  await page.keyboard.press("Control+n");
  // Its confirmation, then the question about the changed text.
  await page.getByRole("dialog", { name: "Confirm" }).getByRole("button", { name: "Yes" }).click();
  await answer(page, "Confirm", "Discard");
  await page.locator("#TextRE .cm-content").fill("LOAD M(a)\na: .word 7");
  await page.locator("#TextRE .cm-line").first().click();
  await page.keyboard.press("F12");
  await page.waitForTimeout(200);
  expect(await cursorLine(page)).toBe("LOAD M(a)");
  await expect(marks).toHaveCount(0);
});

test("Who wrote names the cell by the label of the program loaded, in the status line and the writes panel", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.ias"));
  await page.keyboard.press("F5");
  await page.keyboard.press("F9");
  await answer(page, "Information");
  const whoWrote = async (word: number) => {
    await page.locator(`#MemorySG td[data-word='${word}']`).click();
    await page.getByRole("menuitem", { name: "Debug", exact: true }).click();
    await page.getByRole("menuitem", { name: "Who wrote this cell?" }).click();
  };
  await whoWrote(2);
  await expect(page.locator("#StatusBar")).toHaveText("No executed step wrote a ($002).");
  await whoWrote(4);
  await expect(page.locator("#WritesPanel h2")).toHaveText("Writes of sum ($004)");
  await expect(page.locator("#WritesPanel .writes-heading")).toHaveText("sum ($004): 1 writes; double click or Enter goes to one");
  // The panel follows the labels of the next program loaded: a word in front moves every one.
  await page.keyboard.press("F6");
  await page.locator("#TextRE .cm-line").first().click();
  await page.keyboard.press("Home");
  await page.keyboard.type("        .word 0\n");
  await page.keyboard.press("F5");
  await expect(page.locator("#WritesPanel h2")).toHaveText("Writes of b ($004)");
  await expect(page.locator("#WritesPanel .writes-heading")).toHaveText("No executed step wrote b ($004).");
  await page.locator("#MemorySG td[data-word='4']").hover();
  await expect(page.locator("#MemorySG td[data-word='4']")).toHaveAttribute("title", /^b \(\$004\)\n/);
});

test("the grid's tooltip names the label of a word, once the program is loaded", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.ias"));
  await page.keyboard.press("F5");
  const word = (n: number) => page.locator(`#MemorySG td[data-word='${n}']`);
  await word(4).hover();
  await expect(word(4)).toHaveAttribute("title", /^sum \(\$004\)\nHexadecimal: 00 00 00 00 00\n/);
  await word(1).hover();
  await expect(word(1)).toHaveAttribute("title", /^Hexadecimal: /);
  // A text that is no symbolic program names no word.
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.txt"));
  await page.keyboard.press("F5");
  await word(4).hover();
  await expect(word(4)).toHaveAttribute("title", /^Hexadecimal: /);
});

test("Check syntax reports a symbolic program's errors with line and column, as the runner's check", async ({ page }) => {
  const faulty = join(tmpdir(), `faulty-${process.pid}.ias`);
  writeFileSync(faulty, "LOAD M(nothing)\nHALT\nx: .word 1\nx: .word 2\n");
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.ias"));
  await page.keyboard.press("F4");
  expect(await answer(page, "Information")).toBe("The symbolic program is correct");
  await openFile(page, "Open text of program (Ctrl+O)", faulty);
  // The faulty lines' marks tell their errors, in the language chosen.
  const marked = page.locator("#TextRE .cm-error-line");
  await expect(marked).toHaveCount(2);
  await expect(marked.first()).toHaveAttribute("title", "line 1, column 8: unknown label 'nothing'");
  await page.getByRole("button", { name: "Language" }).click();
  await page.getByRole("menuitemradio", { name: "Russian" }).click();
  await expect(marked.first()).not.toHaveAttribute("title", "line 1, column 8: unknown label 'nothing'");
  await expect(marked.first()).toHaveAttribute("title", /nothing/);
  await page.getByRole("button", { name: "Язык" }).click();
  await page.getByRole("menuitemradio", { name: "Английский" }).click();
  await page.keyboard.press("F4");
  await expect(page.locator("#ReportList")).toHaveText([
    "line 1, column 8: unknown label 'nothing'",
    "line 4, column 1: label 'x' is defined twice, on lines 3 and 4",
  ].join("\n"));
  expect(await answer(page, "Information")).toBe("The symbolic program is incorrect - 2 error(s)");
});

test("Run tests grades a symbolic sample with its cases addressed by labels, and a case loads by them", async ({ page }) => {
  const expected = nativeTests(sample("cases/01_sum.ias.toml"), sample("01_sum.ias"));
  await start(page);
  await page.getByRole("menuitem", { name: "File", exact: true }).click();
  await page.getByRole("menuitem", { name: "Open sample..." }).click();
  await page.getByRole("option", { name: /^01_sum\.ias/ }).click();
  await expect(page).toHaveTitle("Karvel - Emulator of IAS-Computer - 01_sum.ias");
  await page.getByRole("menuitem", { name: "Run", exact: true }).click();
  await page.getByRole("menuitem", { name: "Run tests..." }).click();
  await page.getByRole("option", { name: "cases/01_sum.ias.toml", exact: true }).click();
  await expect(page.locator("#TestsTotalL")).toContainText("Total: ");
  const rows = page.locator("#TestsList tr[data-case]");
  await expect(rows).toHaveCount(expected.length);
  expect(await rows.evaluateAll((all) => all.map((r) => [r.children[0].textContent, r.children[1].textContent]))).toEqual(
    expected.map((c) => [c.name, c.passed ? "passed" : "FAILED"]));
  await expect(page.locator("#TestsTotalL")).toContainText("Total: 5 of 5 points; 3 passed, 0 failed");
  // The second case puts -7 (sign and magnitude) into a, the word its label names.
  await rows.nth(1).dblclick();
  await expect(cell(page)).toHaveText("$000:L");
  await expect(page.locator("#MemorySG td[data-word='2']")).toHaveText("80 00 00 00 07");
});

test("a .ias file is UTF-8: every character shows, and saves back as it came", async ({ page }) => {
  const utf8 = Buffer.from("# Привет, мир ✓\r\nloop:   JUMP M(loop)\r\n");
  const file = join(tmpdir(), `utf8-${process.pid}.ias`);
  writeFileSync(file, utf8);
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", file);
  await expect.poll(() => editorLines(page)).toEqual(["# Привет, мир ✓", "loop:   JUMP M(loop)"]);
  await expect(page.locator("#TextRE .cm-error-line")).toHaveCount(0);
  const saved = await download(page, "Save text of program (Ctrl+S)", "back.ias");
  expect(saved.name).toBe("back.ias");
  expect(saved.bytes.equals(utf8)).toBe(true);
  // The next visit has the text from its file as it was saved: unchanged.
  await page.reload();
  await expect(page.locator("body[data-ready]")).toBeAttached();
  await expect.poll(() => editorLines(page)).toEqual(["# Привет, мир ✓", "loop:   JUMP M(loop)"]);
  await expect(page).toHaveTitle("Karvel - Emulator of IAS-Computer - back.ias");
});

test("a memory map opens through the session: its question about the course's opcode 8 is the page's box", async ({ page }) => {
  const map = join(tmpdir(), `sub-${process.pid}.map`);
  writeFileSync(map, "000 01 005 08 006\n001 08 007 FF 000\n005 00 000 00 009\n");
  await start(page);
  // The picker offers the symbolic programs and the maps that Open reads.
  await expect(page.locator("#FileOD")).toHaveAttribute("accept", ".txt,.ias,.map,.hex");
  await openFile(page, "Open text of program (Ctrl+O)", map);
  expect(await answer(page, "Confirm", "Yes")).toContain("\n$000:R SUB |M($006)|\n$001:L SUB |M($007)|\n");
  await expect.poll(() => editorLines(page)).toEqual(
    ["$0100511006", "$11007FF000", "$0000000000", "$0000000000", "$0000000000", "$0000000009"]);
  await expect(page).toHaveTitle(`Karvel - Emulator of IAS-Computer - sub-${process.pid}.txt [modified]`);
});

test("the grid's menu and the breakpoint list name the labels of the program loaded", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.ias"));
  await page.keyboard.press("F5");
  for (const [word, item] of [[0, "Breakpoint at $000:R"], [4, "Watch cell sum ($004)"]] as const) {
    await page.locator(`#MemorySG td[data-word='${word}']`).click({ button: "right" });
    await page.getByRole("menuitem", { name: item }).click();
  }
  await page.getByRole("menuitem", { name: "Debug", exact: true }).click();
  await page.getByRole("menuitem", { name: "Breakpoints..." }).click();
  await expect(page.locator("#BreakpointsList .entry")).toHaveText(["$000:R", "sum ($004) watched"]);
});

// A symbolic program in the page: a ".ias" file opened by its name, its labels coloured in the
// editor, told by hovering over them, and naming the words of the grid, all through the core.
import { expect, type Page, test } from "@playwright/test";

import { answer, download, native, openFile, sample, start } from "./helpers";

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

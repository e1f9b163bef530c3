// The debugger of the page: breakpoints, watched cells, value views, highlights and the live
// check, all of them the core's.
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { expect, type Page, test } from "@playwright/test";

const root = join(dirname(fileURLToPath(import.meta.url)), "../../..");
// LOAD M($002) at $000:L, STOR M($003) at $000:R, HALT at $001:L, the word 5 at $002.
const example = join(root, "tests/cli/data/example.txt");

async function open(page: Page, file = example): Promise<void> {
  await page.goto("/");
  await expect(page.locator("body[data-ready]")).toBeAttached();
  const chooser = page.waitForEvent("filechooser");
  await page.getByRole("button", { name: "Open text of program (Ctrl+O)", exact: true }).click();
  await (await chooser).setFiles(file);
}

const gutter = (page: Page, place: string) => page.locator("#TextRE .cm-placement .cm-gutterElement", { hasText: place });
const word = (page: Page, n: number) => page.locator(`#MemorySG td[data-word="${n}"]`);
const status = (page: Page) => page.getByRole("status");
const menu = async (page: Page, top: string, item: string, role: "menuitem" | "menuitemradio" = "menuitem") => {
  await page.getByRole("menuitem", { name: top, exact: true }).click();
  await page.getByRole(role, { name: item, exact: true }).click();
};

test("a breakpoint set in the gutter stops Execute with the status text, and Continue moves on", async ({ page }) => {
  await open(page);
  await expect(gutter(page, "$001:L")).toBeVisible();
  await gutter(page, "$001:L").click();
  await expect(gutter(page, "$001:L").locator(".bp")).toBeAttached();
  await expect(word(page, 1)).toHaveClass(/\bbp-l\b/);
  await page.keyboard.press("F5");
  await page.keyboard.press("F9");
  await expect(status(page)).toHaveText("Stopped at breakpoint $001:L");
  await expect(page.getByRole("dialog")).toHaveCount(0);
  await expect(page.locator("#CurrentL")).toHaveText("$001:L");
  // The run's changes and the instruction that runs next, in the grid and in the editor.
  await expect(page.locator("#RegistersSG td").first()).toHaveClass(/\bchanged\b/);
  await expect(word(page, 3)).toHaveClass(/\bchanged\b/);
  await expect(word(page, 1)).toHaveClass(/\bcur-l\b/);
  await expect(page.locator("#TextRE .cm-current-instr")).toHaveText("HALT");
  await menu(page, "Debug", "Continue");
  const box = page.getByRole("dialog", { name: "Information" });
  await expect(box).toContainText("Program was successfully executed");
});

test("a watched cell stops the run right after the store", async ({ page }) => {
  await open(page);
  await page.keyboard.press("F5");
  await word(page, 3).click({ button: "right" });
  await page.getByRole("menuitem", { name: "Watch cell $003" }).click();
  await expect(word(page, 3)).toHaveClass(/\bwatched\b/);
  await page.keyboard.press("F9");
  await expect(status(page)).toHaveText("Cell $003 written by $000:R");
  await expect(page.locator("#CurrentL")).toHaveText("$001:L");
  await expect(word(page, 3)).toHaveText("00 00 00 00 05");
  // A breakpoint on a grid cell takes the half chosen in its menu.
  await word(page, 0).click({ button: "right" });
  await page.getByRole("menuitem", { name: "Breakpoint at $000:R" }).click();
  await expect(word(page, 0)).toHaveClass(/\bbp-r\b/);
  await expect(gutter(page, "$000:R").locator(".bp")).toBeAttached();
});

test("the value views show a negative zero as -0, with the tooltip, and hex again as before", async ({ page }) => {
  await page.goto("/");
  await expect(page.locator("body[data-ready]")).toBeAttached();
  await page.locator("#TextRE .cm-content").click();
  await page.keyboard.type("$8000000000");
  await page.keyboard.press("F5");
  await expect(word(page, 0)).toHaveText("80 00 00 00 00");
  await menu(page, "View", "Signed decimal", "menuitemradio");
  await expect(word(page, 0)).toHaveText("-0");
  await expect(word(page, 1)).toHaveText("0");
  await word(page, 0).hover();
  await expect(word(page, 0)).toHaveAttribute("title", /^Hexadecimal: 80 00 00 00 00\nDecimal: -0\n/);
  await menu(page, "View", "Instructions", "menuitemradio");
  // The words show as instruction pairs; a register holds a number and shows as one.
  await expect(word(page, 1)).toHaveText("EMPTY | EMPTY");
  await expect(page.locator("#RegistersSG td").first()).toHaveText("0");
  await expect(page.locator("#HexView1")).toHaveAttribute("aria-checked", "false");
  await menu(page, "View", "Hexadecimal", "menuitemradio");
  await expect(word(page, 0)).toHaveText("80 00 00 00 00");
  await expect(page.locator("#RegistersSG td").first()).toHaveText("00 00 00 00 00");
});

test("a step highlights what it changed; the editor marks faulty lines and places lines, in Russian too", async ({ page }) => {
  await open(page);
  await page.keyboard.press("F5");
  await page.keyboard.press("F7");
  await expect(page.locator("#RegistersSG td").first()).toHaveClass(/\bchanged\b/);
  await expect(page.locator("#RegistersSG td").nth(1)).not.toHaveClass(/\bchanged\b/);
  await expect(word(page, 0)).toHaveClass(/\bcur-r\b/);
  await expect(page.locator("#TextRE .cm-current-instr")).toHaveText("STOR M($003)");
  await page.keyboard.press("F7");
  await expect(word(page, 3)).toHaveClass(/\bchanged\b/);
  await expect(page.locator("#RegistersSG td").first()).not.toHaveClass(/\bchanged\b/);
  await page.keyboard.press("F6");
  await expect(word(page, 3)).not.toHaveClass(/\bchanged\b/);

  await page.getByRole("button", { name: "Language", exact: true }).click();
  await page.getByRole("menuitemradio", { name: "Russian" }).click();
  await page.locator("#TextRE .cm-content").click();
  await page.keyboard.press("Control+End");
  await page.keyboard.type("\nload m($5)");
  const faulty = page.locator("#TextRE .cm-error-line");
  await expect(faulty).toHaveText("load m($5)");
  await expect(faulty).toHaveAttribute("title", "Ошибка 2: INVALID_COMMAND_FORMAT");
  await expect(page.locator("#TextRE .place.err")).toHaveAttribute("title", "Ошибка 2: INVALID_COMMAND_FORMAT");
  await expect(page.locator("#TextRE .tk-mnemonic").first()).toHaveText("LOAD M(");
  await expect(page.locator("#TextRE .tk-address").first()).toHaveText("$002");
  // F2 on a line that fills no half says so in the status bar.
  await page.keyboard.press("F2");
  await expect(status(page)).toHaveText("Строка с курсором не заполняет половину ячейки командой.");
});

test("Run to cursor stops at the line with the cursor; Watch cell watches the line's cell", async ({ page }) => {
  await open(page);
  await page.keyboard.press("F5");
  const line = (n: number) => page.locator("#TextRE .cm-line").nth(n);
  await line(3).click();
  await page.keyboard.press("Control+F2");
  await expect(word(page, 2)).toHaveClass(/\bwatched\b/);
  await page.keyboard.press("Control+F2");
  await expect(word(page, 2)).not.toHaveClass(/\bwatched\b/);
  // A number's line has no instruction to run to.
  await page.keyboard.press("F10");
  await expect(status(page)).toHaveText("The line with the cursor fills no instruction half of memory.");
  await line(2).click();
  await menu(page, "Debug", "Run to cursor");
  await expect(status(page)).toHaveText("Reached the cursor at $001:L");
  await expect(page.locator("#CurrentL")).toHaveText("$001:L");
  await expect(page.getByRole("dialog")).toHaveCount(0);
  // A comment fills no cell.
  await page.keyboard.press("F6");
  await expect(page.locator("#Reset1")).toHaveAttribute("aria-disabled", "true");
  await line(3).click();
  await page.keyboard.press("End");
  await page.keyboard.type("\n; the end");
  await expect(page.locator("#TextRE .cm-line").last()).toHaveText("; the end");
  await page.keyboard.press("Control+F2");
  await expect(status(page)).toHaveText("The line with the cursor fills no memory cell.");
});

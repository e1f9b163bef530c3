// Faults found in the page, each held to what the window does: the empty last line, a dropped
// file, the instruction view, a log too large for one download, the menus by keyboard, and
// an accessibility audit of every panel and scheme.
import AxeBuilder from "@axe-core/playwright";
import { expect, type Page, test } from "@playwright/test";

import { answer, button, cell, cursorLine, editorLines, editorText, native, openFile, sample, start } from "./helpers";

test("an empty last line is no faulty line, as the check and the window read it", async ({ page }) => {
  await start(page);
  await expect(page.locator("#TextRE .cm-error-line")).toHaveCount(0);
  await editorText(page).fill("HALT\n");
  await expect(page.locator("#TextRE .cm-line")).toHaveCount(2);
  await expect(page.locator("#TextRE .cm-error-line")).toHaveCount(0);
  await page.keyboard.press("F4");
  expect(await answer(page, "Information")).toBe("The text of program is correct");
  // A faulty line still shows, the empty last line after it does not.
  await editorText(page).fill("HALT\nFOO\n");
  await expect(page.locator("#TextRE .cm-error-line")).toHaveCount(1);
  await expect(page.locator("#TextRE .cm-error-line")).toHaveText("FOO");
  // Next error passes it by too, from the faulty line round to itself.
  await page.keyboard.press("Shift+F4");
  await page.keyboard.press("Shift+F4");
  await expect.poll(() => cursorLine(page)).toBe("FOO");
});

async function drop(page: Page, name: string, bytes: number[]): Promise<void> {
  await page.locator("#TextRE .cm-content").evaluate((target, [name, bytes]) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes as number[])], name as string, { type: "text/plain" }));
    target.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, [name, bytes] as const);
}

test("a dropped file is read as Open reads it: Windows-1251, the whole text and the name replaced", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.txt"));
  await editorText(page).press("Control+End");
  await page.keyboard.type("\n; changed");
  // "; сумма" in Windows-1251, then HALT.
  await drop(page, "сумма.txt", [0x3b, 0x20, 0xf1, 0xf3, 0xec, 0xec, 0xe0, 0x0d, 0x0a, 0x48, 0x41, 0x4c, 0x54]);
  // The changed text is not lost without the question.
  await answer(page, "Confirm", "Discard");
  await expect.poll(() => editorLines(page)).toEqual(["; сумма", "HALT"]);
  await expect(page).toHaveTitle("Karvel - Emulator of IAS-Computer - сумма.txt");
});

test("the instruction view shows whole pairs, registers as numbers, and the next half beside the number", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("05_array_sum.txt"));
  await page.keyboard.press("F5");
  await page.keyboard.press("F7");
  await page.getByRole("menuitem", { name: "View", exact: true }).click();
  await page.getByRole("menuitemradio", { name: "Instructions" }).click();
  await expect(page.locator("#MemorySG td[data-word='1']")).toHaveText("LOAD M($000) | ADD M($00A)");
  const cut = await page.locator("#MemorySG td").evaluateAll((all) => all.filter((td) => td.scrollWidth > td.clientWidth).length);
  expect(cut).toBe(0);
  await expect(page.locator("#RegistersSG td")).toHaveText(["11", "0"]);
  await page.getByRole("menuitem", { name: "View", exact: true }).click();
  await page.getByRole("menuitemradio", { name: "Signed decimal" }).click();
  await expect(cell(page)).toHaveText("$000:R");
  const look = await page.locator("#MemorySG td[data-word='0']").evaluate((td) => [getComputedStyle(td).backgroundImage, getComputedStyle(td).boxShadow]);
  expect(look[0]).toBe("none");
  expect(look[1]).toMatch(/inset/);
});

test("a log larger than one download is written in pieces where the browser allows it, else refused with a word", async ({ page }) => {
  const logged = native(sample("05_array_sum.txt")).log;
  await page.addInitScript(() => {
    (window as { karvelDownloadLimit?: number }).karvelDownloadLimit = 1000;
    const written: number[] = [];
    (window as unknown as { written: number[] }).written = written;
    (window as unknown as { showSaveFilePicker: unknown }).showSaveFilePicker = async () => ({
      createWritable: async () => ({
        write: async (piece: Uint8Array) => written.push(...piece),
        close: async () => {},
      }),
    });
  });
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("05_array_sum.txt"));
  await page.keyboard.press("F5");
  await page.keyboard.press("F9");
  await answer(page, "Information");
  const save = async () => {
    await button(page, "Save log").click();
    const box = page.getByRole("dialog", { name: "Save" });
    await box.getByRole("textbox").fill("big.txt");
    await box.getByRole("button", { name: "Save" }).click();
  };
  await save();
  await expect.poll(() => page.evaluate(() => (window as unknown as { written: number[] }).written.length)).toBe(logged.length);
  expect(Buffer.from(await page.evaluate(() => (window as unknown as { written: number[] }).written))).toEqual(logged);
  // Without a way to write a file, the page says why nothing was saved.
  await page.evaluate(() => delete (window as { showSaveFilePicker?: unknown }).showSaveFilePicker);
  await save();
  expect(await answer(page, "Error")).toBe(
    `The file "big.txt" of 1 MB is larger than this browser saves in one download (1 MB): it has not been saved. ` +
      "A browser that lets pages write files, such as Chrome or Edge, saves it in pieces.");
});

test("menus by keyboard: one Tab stop, arrows between and inside menus, Alt+letter, Esc back; the grid by keys", async ({ page }) => {
  await start(page);
  const tops = page.locator("#MainMenu > [role=menuitem]");
  expect(await tops.evaluateAll((all) => all.filter((t) => t.getAttribute("tabindex") === "0").map((t) => t.id))).toEqual(["File1"]);
  await page.locator("#File1").focus();
  await page.keyboard.press("ArrowRight");
  await expect(page.locator("#Edit1")).toBeFocused();
  await page.keyboard.press("ArrowRight");
  await expect(page.locator("#Project1")).toBeFocused();
  await page.keyboard.press("ArrowDown");
  await expect(page.getByRole("menuitem", { name: "Normalize" })).toBeFocused();
  await page.keyboard.press("ArrowRight");
  await expect(page.locator("#Configuration1")).toHaveAttribute("aria-expanded", "true");
  await page.keyboard.press("Escape");
  await expect(page.locator("#Configuration1")).toBeFocused();
  await expect(page.locator("#Configuration1")).toHaveAttribute("aria-expanded", "false");
  await page.keyboard.press("Alt+h");
  await expect(page.locator("#Help1")).toHaveAttribute("aria-expanded", "true");
  await page.keyboard.press("Escape");

  // The grid: arrows choose a cell and show its value; Shift+F10 opens its menu.
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.txt"));
  await page.keyboard.press("F5");
  await page.locator("#MemoryScroll").focus();
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await expect(page.locator("#MemorySG td[data-word='1']")).toHaveClass(/chosen/);
  await expect(page.locator("#CellTip")).toBeVisible();
  await expect(page.locator("#CellTip")).toContainText("Hexadecimal: ");
  await page.keyboard.press("Shift+F10");
  await expect(page.getByRole("menuitem", { name: "Breakpoint at $001:L" })).toBeFocused();
  await expect(page.getByRole("menuitem", { name: "Watch cell $001" })).toBeVisible();
  await page.keyboard.press("Escape");
});

test("no serious or critical accessibility finding in any scheme, with every panel open", async ({ page }) => {
  await page.setViewportSize({ width: 1366, height: 900 });
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("05_array_sum.txt"));
  await page.keyboard.press("F5");
  await page.keyboard.press("F7");
  await page.keyboard.press("Control+T");
  await page.keyboard.press("Control+E");
  await page.getByRole("menuitem", { name: "Debug", exact: true }).click();
  await page.getByRole("menuitem", { name: "Breakpoints..." }).click();
  for (const scheme of ["Classic", "Simple", "Hardcore"]) {
    await page.getByRole("menuitem", { name: "Interface", exact: true }).click();
    await page.getByRole("menuitemradio", { name: scheme }).click();
    const found = (await new AxeBuilder({ page }).analyze()).violations
      .filter((v) => v.impact === "serious" || v.impact === "critical")
      .map((v) => `${scheme}: ${v.id}: ${v.nodes.slice(0, 3).map((n) => n.target.join(" ")).join(", ")}`);
    expect(found).toEqual([]);
  }
});

test("the Edit menu works on the text, and the clipboard's keys stay the browser's", async ({ page, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await start(page);
  const text = page.locator(".cm-content");
  await text.click();
  await page.keyboard.type("HALT");
  await page.getByRole("menuitem", { name: "Edit" }).click();
  await page.getByRole("menuitem", { name: "Undo" }).click();
  await expect(text).not.toContainText("HALT");
  await page.getByRole("menuitem", { name: "Edit" }).click();
  await page.getByRole("menuitem", { name: "Redo" }).click();
  await expect(text).toContainText("HALT");
  // Ctrl+A and Ctrl+C in the text copy it; Ctrl+V pastes it at the end.
  await text.click();
  await page.keyboard.press("Control+a");
  await page.keyboard.press("Control+c");
  await page.keyboard.press("End");
  await page.keyboard.press("Control+v");
  await expect(text).toContainText("HALTHALT");
  await page.keyboard.press("Control+f");
  await expect(page.locator(".cm-search")).toBeVisible();
});

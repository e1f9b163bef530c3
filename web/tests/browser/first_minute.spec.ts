// The page's first minute: a sample a click away, the empty editor's hint, the title, and
// the state that survives a reload.
import { expect, test } from "@playwright/test";

import { button, editorText, start } from "./helpers";

test("File > Open sample lists the samples with their descriptions and case files; a click opens one", async ({ page }) => {
  await start(page);
  // The title is there from the start, and the empty editor says what to do.
  await expect(page).toHaveTitle("Karvel - Emulator of IAS-Computer");
  await expect(page.locator("#Main_Form-caption")).toHaveText("Karvel - Emulator of IAS-Computer");
  await expect(page.locator("#TextRE .cm-placeholder")).toHaveText(
    "Open a sample (File > Open sample...) or type a program, then press F5 to load it and F7 to make a step.");
  await page.getByRole("menuitem", { name: "File", exact: true }).click();
  await page.getByRole("menuitem", { name: "Open sample..." }).click();
  const samples = page.getByRole("listbox", { name: "Samples: a click opens one" }).getByRole("option");
  // Each sample as a text and as a symbolic program, and three exercises of the course.
  await expect(samples).toHaveCount(23);
  await expect(samples.first()).toHaveText("01_sum.ias: Sum of two numbers, as a symbolic program (cases: 01_sum.ias.toml)");
  await expect(samples.nth(1)).toHaveText("01_sum.txt: Sum of two numbers (cases: 01_sum.toml)");
  await expect(samples.nth(3)).toHaveText("02_product.txt: Product with MUL");
  await samples.filter({ hasText: /^07_factorial\.txt/ }).click();
  await expect(editorText(page)).toContainText("; Factorial: 10! = 3628800");
  await expect(page).toHaveTitle("Karvel - Emulator of IAS-Computer - 07_factorial.txt");
  await expect(page.locator("#TextRE .cm-placeholder")).toHaveCount(0);
  // In Russian the hint follows.
  await editorText(page).fill("");
  await button(page, "Language").click();
  await page.getByRole("menuitemradio", { name: "Russian" }).click();
  await expect(page.locator("#TextRE .cm-placeholder")).toHaveText(/^Откройте пример \(Файл > Открыть пример\.\.\.\)/);
});

test("the text, its name, breakpoints, language, scheme, zoom and panels survive a reload; New starts clean", async ({ page }) => {
  await start(page);
  await page.getByRole("menuitem", { name: "File", exact: true }).click();
  await page.getByRole("menuitem", { name: "Open sample..." }).click();
  await page.getByRole("option", { name: /^04_counted_loop\.txt/ }).click();
  await editorText(page).press("Control+End");
  await page.keyboard.type("\n; mine");
  await page.locator("#MemorySG td[data-word='2']").click({ button: "right" });
  await page.getByRole("menuitem", { name: "Breakpoint at $002:R" }).click();
  await page.locator("#MemorySG td[data-word='8']").click({ button: "right" });
  await page.getByRole("menuitem", { name: "Watch cell $008" }).click();
  await page.getByRole("menuitem", { name: "Interface", exact: true }).click();
  await page.getByRole("menuitemradio", { name: "Hardcore" }).click();
  await page.keyboard.press("Control+=");
  await page.keyboard.press("Control+T");
  await button(page, "Language").click();
  await page.getByRole("menuitemradio", { name: "Russian" }).click();
  const text = await editorText(page).innerText();

  await page.reload();
  await expect(page.locator("body[data-ready]")).toBeAttached();
  await expect(page.locator("#StatusBar")).toHaveText("Восстановлен текст с прошлого посещения.");
  expect(await editorText(page).innerText()).toBe(text);
  await expect(page).toHaveTitle("Karvel - Эмулятор компьютера IAS - 04_counted_loop.txt [изменён]");
  await expect(page.locator("#MemorySG td[data-word='2']")).toHaveClass(/bp-r/);
  await expect(page.locator("#MemorySG td[data-word='8']")).toHaveClass(/watched/);
  await expect(page.locator("body")).toHaveAttribute("data-scheme", "Hardcore");
  await expect(page.locator("body")).toHaveAttribute("data-zoom", "125");
  await expect(page.locator("#TracePanel")).toBeVisible();

  // New, and the next visit starts with an empty text.
  await page.keyboard.press("Control+n");
  // The question of New, then the save question of the changed text, their buttons in Russian
  // as Qt's are in the window.
  await page.getByRole("dialog").getByRole("button", { name: "Да" }).click();
  await page.getByRole("dialog").getByRole("button", { name: "Не сохранять" }).click();
  await expect(page.getByRole("dialog")).toHaveCount(0);
  await expect(page.locator("#StatusBar")).toHaveText("");
  await page.reload();
  await expect(page.locator("body[data-ready]")).toBeAttached();
  await expect(page.locator("#TextRE .cm-placeholder")).toBeVisible();
  await expect(page.locator("#StatusBar")).toHaveText("");
  await expect(page).toHaveTitle("Karvel - Эмулятор компьютера IAS");
});

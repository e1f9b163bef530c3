// The Tests panel against the runner's report, the syntax report panel with F4 and Shift+F4,
// the breakpoint list, and zoom.
import { writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, type Page, test } from "@playwright/test";

import { answer, cell, cursorLine, editorText, nativeTests, openFile, sample, start } from "./helpers";

async function runTests(page: Page, caseFile: string): Promise<void> {
  await page.getByRole("menuitem", { name: "Run", exact: true }).click();
  await page.getByRole("menuitem", { name: "Run tests..." }).click();
  await page.getByRole("option", { name: caseFile, exact: true }).click();
  // The cases run, then their results show.
  await expect(page.locator("#TestsTotalL")).toContainText("Total: ");
}

test("Run tests grades the text with a sample's case file as the runner does; a case loads for stepping", async ({ page }) => {
  const program = sample("cases/05_array_sum_faulty.txt");
  const expected = nativeTests(sample("cases/05_array_sum.toml"), program);
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", program);
  await runTests(page, "cases/05_array_sum.toml");
  const rows = page.locator("#TestsList tr[data-case]");
  await expect(rows).toHaveCount(expected.length);
  expect(await rows.evaluateAll((all) => all.map((r) => [...r.children].map((c) => c.textContent)))).toEqual(
    expected.map((c) => [c.name, c.passed ? "passed" : "FAILED", expect.stringMatching(/^0 of \d+ points?$/), c.difference ?? ""]));
  await expect(page.locator("#TestsFileL")).toHaveText("Sum of an array (05_array_sum.toml)");
  await expect(page.locator("#TestsTotalL")).toHaveText(
    `Total: 0 of 7 points; 0 passed, ${expected.length} failed\nDouble-click a case to load the program with its values, ready to step.`);

  // The second case's values go into the machine: its set puts 3 words at $00B.
  await rows.nth(1).dblclick();
  await expect(cell(page)).toHaveText("$000:L");
  await expect(page.locator("#MemorySG td[data-word='9']")).not.toHaveText("00 00 00 00 00");
  await expect(page.locator("#TextRE .cm-current-instr")).toHaveCount(1);
  await page.keyboard.press("F7");
  await expect(cell(page)).toHaveText("$000:R");

  // The passing program passes every case.
  await page.keyboard.press("F6");
  await openFile(page, "Open text of program (Ctrl+O)", sample("05_array_sum.txt"));
  await runTests(page, "cases/05_array_sum.toml");
  await expect(page.locator("#TestsList tr.failed")).toHaveCount(0);
  await expect(page.locator("#TestsTotalL")).toContainText(`Total: 7 of 7 points; ${expected.length} passed, 0 failed`);
});

test("Stop ends the cases while they run, as the window's does, and the next Run tests runs them", async ({ page }) => {
  const endless = join(tmpdir(), `endless-${process.pid}.toml`);
  writeFileSync(endless, 'steps = 1000000000\n[[case]]\nname = "forever"\nexpect = { halted = true }\n' +
    '[[case]]\nname = "again"\nexpect = { halted = true }\n');
  await start(page);
  await page.locator("#TextRE .cm-content").fill("JUMP M($000,0:19)");
  await page.getByRole("menuitem", { name: "Run", exact: true }).click();
  await page.getByRole("menuitem", { name: "Run tests..." }).click();
  const chooser = page.waitForEvent("filechooser");
  await page.getByRole("option", { name: "A case file from this computer..." }).click();
  await (await chooser).setFiles(endless);
  const rows = page.locator("#TestsList tr[data-case]");
  await expect(page.locator("#TestsTotalL")).toHaveText("Running the cases... (Esc stops)");
  await expect(rows.locator("td:nth-child(2)")).toHaveText(["running...", "running..."]);
  // The machine's commands wait meanwhile.
  await expect(page.getByRole("button", { name: "Load text of program to memory (F5)" })).toBeDisabled();
  await page.getByRole("button", { name: "Stop" }).click();
  await expect(page.locator("#TestsTotalL")).toHaveText("The cases were stopped before they ended.");
  await expect(rows.locator("td:nth-child(2)")).toHaveText(["stopped", "stopped"]);
  await expect(page.getByRole("button", { name: "Stop" })).toBeHidden();
  await expect(page.getByRole("button", { name: "Load text of program to memory (F5)" })).toBeEnabled();
  // Esc stops them too; then a program that halts passes.
  await page.getByRole("menuitem", { name: "Run", exact: true }).click();
  await page.getByRole("menuitem", { name: "Run tests..." }).click();
  const again = page.waitForEvent("filechooser");
  await page.getByRole("option", { name: "A case file from this computer..." }).click();
  await (await again).setFiles(endless);
  await expect(page.locator("#TestsTotalL")).toHaveText("Running the cases... (Esc stops)");
  await page.keyboard.press("Escape");
  await expect(page.locator("#TestsTotalL")).toHaveText("The cases were stopped before they ended.");
  await page.locator("#TextRE .cm-content").fill("HALT");
  await page.getByRole("menuitem", { name: "Run", exact: true }).click();
  await page.getByRole("menuitem", { name: "Run tests..." }).click();
  const third = page.waitForEvent("filechooser");
  await page.getByRole("option", { name: "A case file from this computer..." }).click();
  await (await third).setFiles(endless);
  await expect(page.locator("#TestsTotalL")).toContainText("2 passed, 0 failed");
});

test("a hidden case shows only whether it passed; a failed case shows the teacher's feedback", async ({ page }) => {
  const file = join(tmpdir(), `hidden-${process.pid}.toml`);
  writeFileSync(file, '[[case]]\nname = "sum of 7 and 5"\nfeedback = "Add b, not a."\nexpect = { M4 = 13 }\n' +
    '[[case]]\nname = "secret values"\nhidden = true\nset = { M2 = 1 }\nexpect = { M4 = 99 }\n');
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.txt"));
  await page.getByRole("menuitem", { name: "Run", exact: true }).click();
  await page.getByRole("menuitem", { name: "Run tests..." }).click();
  const chooser = page.waitForEvent("filechooser");
  await page.getByRole("option", { name: "A case file from this computer..." }).click();
  await (await chooser).setFiles(file);
  await expect(page.locator("#TestsTotalL")).toContainText("Total: 0 of 2 points");
  const rows = page.locator("#TestsList tr[data-case]");
  expect(await rows.evaluateAll((all) => all.map((r) => [...r.children].map((c) => c.textContent)))).toEqual([
    ["sum of 7 and 5", "FAILED", "0 of 1 point", expect.stringMatching(/ -- Add b, not a\.$/)],
    ["hidden case", "FAILED", "0 of 1 point", ""],
  ]);
});

test("a faulty case file from disk says where and why, and keeps the cases shown", async ({ page }) => {
  const file = join(tmpdir(), `bad-cases-${process.pid}.toml`);
  writeFileSync(file, '[[case]]\nname = "x"\nfoo = 1\n');
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("01_sum.txt"));
  await runTests(page, "cases/01_sum.toml");
  await expect(page.locator("#TestsList tr[data-case]")).toHaveCount(3);
  await page.getByRole("menuitem", { name: "Run", exact: true }).click();
  await page.getByRole("menuitem", { name: "Run tests..." }).click();
  const chooser = page.waitForEvent("filechooser");
  await page.getByRole("option", { name: "A case file from this computer..." }).click();
  await (await chooser).setFiles(file);
  expect(await answer(page, "Error")).toMatch(/^The case file cannot be used:\nbad-cases-\d+\.toml:3:1: unknown key 'foo'/);
  await expect(page.locator("#TestsList tr[data-case]")).toHaveCount(3);
});

test("the syntax report panel goes to each faulty line by F4, Shift+F4 finds the next one from the editor", async ({ page }) => {
  await start(page);
  await editorText(page).fill("HALT\nFOO\nHALT\nBAR M($001)\nHALT");
  await page.getByRole("menuitem", { name: "Project", exact: true }).click();
  await page.getByRole("menuitem", { name: "Syntax report..." }).click();
  const entries = page.locator("#ReportEntries [role=option]");
  await expect(entries).toHaveCount(3);
  await expect(entries.first()).toContainText("error");
  await page.locator("#ReportEntries").focus();
  await page.keyboard.press("F4");
  await expect(entries.nth(1)).toHaveAttribute("aria-selected", "true");
  const line = () => cursorLine(page);
  await expect.poll(line).toBe("FOO");
  await page.locator("#ReportEntries").focus();
  await page.keyboard.press("F4");
  await expect.poll(line).toBe("BAR M($001)");
  // From the editor, Shift+F4 goes round to the first faulty line.
  await page.keyboard.press("Shift+F4");
  await expect.poll(line).toBe("FOO");
  await editorText(page).fill("HALT");
  await page.keyboard.press("Shift+F4");
  await expect(page.locator("#StatusBar")).toHaveText("No line of the text has an error.");
});

test("the breakpoint list shows, disables and removes breakpoints and watched cells", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("04_counted_loop.txt"));
  await page.keyboard.press("F5");
  for (const [word, item] of [[2, "Breakpoint at $002:L"], [3, "Breakpoint at $003:R"], [9, "Watch cell $009"]] as const) {
    await page.locator(`#MemorySG td[data-word='${word}']`).click({ button: "right" });
    await page.getByRole("menuitem", { name: item }).click();
  }
  await page.getByRole("menuitem", { name: "Debug", exact: true }).click();
  await page.getByRole("menuitem", { name: "Breakpoints..." }).click();
  const list = page.locator("#BreakpointsList .entry");
  await expect(list).toHaveText(["$002:L", "$003:R", "$009 watched"]);
  // A cleared check box keeps the entry but the grid's mark goes.
  await page.getByRole("checkbox", { name: "$002:L" }).uncheck();
  await expect(page.locator("#MemorySG td[data-word='2']")).not.toHaveClass(/bp-l/);
  await expect(list).toHaveCount(3);
  await list.nth(1).click();
  await page.getByRole("button", { name: "Remove", exact: true }).click();
  await expect(list).toHaveText(["$002:L", "$009 watched"]);
  await expect(page.locator("#MemorySG td[data-word='3']")).not.toHaveClass(/bp-r/);
  await page.getByRole("button", { name: "Clear all" }).click();
  await expect(list).toHaveCount(0);
  await expect(page.locator("#MemorySG td.watched")).toHaveCount(0);
});

test("zoom goes by the window's steps from 100 to 200 per cent, from the View menu and the keys", async ({ page }) => {
  await start(page);
  // The registers' box, which keeps its design size at every size of the browser window.
  const width = () => page.evaluate(() => document.getElementById("RegistersGB")!.getBoundingClientRect().width);
  const design = await width();
  await page.keyboard.press("Control+=");
  await expect(page.locator("body")).toHaveAttribute("data-zoom", "125");
  await page.getByRole("menuitem", { name: "View", exact: true }).click();
  await page.getByRole("menuitemradio", { name: "200 %" }).click();
  await expect(page.locator("body")).toHaveAttribute("data-zoom", "200");
  expect(await width()).toBeCloseTo(design * 2, 0);
  await page.keyboard.press("Control+=");
  await expect(page.locator("body")).toHaveAttribute("data-zoom", "200");
  await page.keyboard.press("Control+-");
  await expect(page.locator("body")).toHaveAttribute("data-zoom", "175");
  await page.keyboard.press("Control+0");
  await expect(page.locator("body")).toHaveAttribute("data-zoom", "100");
  await page.getByRole("menuitem", { name: "View", exact: true }).click();
  await expect(page.getByRole("menuitemradio", { name: "100 %" })).toHaveAttribute("aria-checked", "true");
});

test("at a set speed Execute animates: the machine shows each tick, and Esc stops it", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", sample("04_counted_loop.txt"));
  await page.keyboard.press("F5");
  await page.getByLabel("Speed of Execute").selectOption({ label: "20 steps/s" });
  await page.keyboard.press("F9");
  // Positions the run passes show while it runs, where a full-speed run shows only its end.
  const seen = new Set<string>();
  await expect.poll(async () => {
    seen.add((await cell(page).textContent()) ?? "");
    return seen.size;
  }, { intervals: [20] }).toBeGreaterThanOrEqual(3);
  const status = await page.locator("#StatusBar").textContent();
  expect(Number(/^Executing\.\.\. (\d+) steps done$/.exec(status ?? "")?.[1])).toBeLessThan(60);
  await page.keyboard.press("Escape");
  await expect(page.locator("#StatusBar")).toHaveText(/^Execution stopped/);
  await expect(page.getByRole("button", { name: "Execute program till the end (F9)" })).toBeEnabled();
  // The Run menu's presets mirror the tool bar's control.
  await page.getByRole("menuitem", { name: "Run", exact: true }).click();
  await expect(page.getByRole("menuitemradio", { name: "Speed: 20 steps/s" })).toHaveAttribute("aria-checked", "true");
  await page.getByRole("menuitemradio", { name: "Speed: Full speed" }).click();
  await expect(page.getByLabel("Speed of Execute")).toHaveValue("0");
});

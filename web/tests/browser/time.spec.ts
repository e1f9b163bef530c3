// Time travel in the page: the trace against karvel-run's log, going to a step, Step forward,
// Run backwards, Who wrote, the marks of changed code and the Explain panel.
import { expect, type Page, test } from "@playwright/test";

import { answer, cell, nativeTrace, openFile, sample, start, traceRows } from "./helpers";

const program = sample("05_array_sum.txt");
// A trace row as the runner's log has it: the changed cell and its new value only.
const asLogged = (row: string[]) => [...row.slice(0, 5), row[5] === "" ? "" : `${row[5].slice(0, 4)} ${row[5].slice(-10)}`];
const word = (hex: string) => hex.match(/../g)!.join(" ");

async function runToEnd(page: Page): Promise<void> {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", program);
  await page.keyboard.press("F5");
  await page.keyboard.press("F9");
  expect(await answer(page, "Information")).toBe("Program was successfully executed");
}

async function goToStep(page: Page, steps: number): Promise<void> {
  await page.locator("#TraceGoTo").fill(String(steps));
  await page.locator("#TraceGoTo").press("Enter");
  await expect(page.locator("#StatusBar")).toHaveText(`After step ${steps}`);
}

test("the trace shows every step as the runner logs it; going to a step, forward and backwards", async ({ page }) => {
  const logged = nativeTrace(program);
  await runToEnd(page);
  await page.keyboard.press("Control+T");
  const trace = page.locator("#TracePanel .trace-list");
  await expect(trace).toHaveAttribute("aria-rowcount", String(logged.length));
  // The rows in sight are those of the log for their steps.
  const shown = async () => {
    const rows = (await traceRows(page)).map(asLogged);
    return rows.length >= 10 && rows.every((row) => JSON.stringify(row) === JSON.stringify(logged[Number(row[0]) - 1]));
  };
  await expect.poll(shown).toBe(true);
  // The panel follows the step the machine stands after: here the last one.
  await expect(page.locator("#TracePanel .trace-row.current")).toHaveText(logged[logged.length - 1].join(""));

  // Go to step 40 stands where the runner's log stood after 40 steps.
  await goToStep(page, 40);
  const next = logged[40];
  await expect(cell(page)).toHaveText(next[1]);
  await expect(page.locator("#RegistersSG td").first()).toHaveText(word(logged[39][3]));
  await expect(page.locator("#TracePanel .trace-row.current")).toContainText(logged[39][2]);
  await expect(page.locator("#TracePanel .trace-row.undone").first()).toContainText(next[2]);

  // Shift+F7 executes the kept step 41 again; the rows after it stay undone.
  await page.keyboard.press("Shift+F7");
  await expect(page.locator("#StatusBar")).toHaveText("After step 41");
  await expect(cell(page)).toHaveText(logged[41][1]);
  await expect(page.locator("#TracePanel .trace-row.current")).toContainText(`41${logged[40][1]}`);
  // A row of the trace goes to its step; the rows of the start show as the log has them.
  await trace.focus();
  await page.keyboard.press("Home");
  await expect.poll(async () => (await traceRows(page)).slice(0, 12).map(asLogged)).toEqual(logged.slice(0, 12));
  await page.locator("#TracePanel .trace-row[data-step='3']").click();
  await expect(page.locator("#StatusBar")).toHaveText("After step 3");
  await expect(cell(page)).toHaveText(logged[3][1]);

  // Without breakpoints Run backwards goes to the start; with one, to its last visit.
  await page.keyboard.press("Shift+F9");
  await expect(page.locator("#StatusBar")).toHaveText("Run backwards reached the start of the run.");
  await expect(cell(page)).toHaveText("$000:L");
  await goToStep(page, logged.length);
  await page.locator("#MemorySG td[data-word='5']").click({ button: "right" });
  await page.getByRole("menuitem", { name: "Breakpoint at $005:R" }).click();
  await page.keyboard.press("Shift+F9");
  const visits = logged.map((row, i) => (row[1] === "$005:R" ? i : -1)).filter((i) => i >= 0);
  const last = visits[visits.length - 1];
  await expect(page.locator("#StatusBar")).toHaveText(`Run backwards stopped at a breakpoint, after step ${last}.`);
  await expect(cell(page)).toHaveText("$005:R");
  // The end of a long trace is in reach of the keyboard.
  await trace.focus();
  await page.keyboard.press("End");
  await expect.poll(async () => asLogged((await traceRows(page)).at(-1)!)).toEqual(logged[logged.length - 1]);
});

test("who wrote a cell or a register goes to its last write and lists them; changed code is marked", async ({ page }) => {
  const logged = nativeTrace(program);
  const writesOf = (c: string) => logged.filter((row) => row[5].startsWith(`${c} `)).map((row) => Number(row[0]));
  await runToEnd(page);
  // Nothing chosen yet: the status line says so.
  await page.getByRole("menuitem", { name: "Debug", exact: true }).click();
  await page.getByRole("menuitem", { name: "Who wrote this cell?" }).click();
  await expect(page.locator("#StatusBar")).toHaveText("Choose a cell of memory first.");

  const sums = writesOf("$00A");
  await page.locator("#MemorySG td[data-word='10']").click();
  await page.getByRole("menuitem", { name: "Debug", exact: true }).click();
  await page.getByRole("menuitem", { name: "Who wrote this cell?" }).click();
  await expect(page.locator("#StatusBar")).toHaveText(`After step ${sums[sums.length - 1]}`);
  await expect(page.locator("#WritesPanel h2")).toHaveText("Writes of $00A");
  await expect(page.locator("#WritesPanel .writes-heading")).toHaveText(`$00A: ${sums.length} writes; double click or Enter goes to one`);
  await expect(page.locator("#WritesPanel tr[data-step] td:first-child")).toHaveText(sums.map(String));
  await page.locator(`#WritesPanel tr[data-step='${sums[0]}']`).click();
  await expect(page.locator("#StatusBar")).toHaveText(`After step ${sums[0]}`);

  // The address field of $001 is rewritten by STOR M($001,8:19): its word is marked, and its
  // tooltip names the last such step before the step the machine stands after.
  await page.keyboard.press("Control+T");
  await page.locator("#TraceGoTo").fill(String(logged.length));
  await page.locator("#TraceGoTo").press("Enter");
  const patches = writesOf("$001");
  await expect(page.locator("#MemorySG td[data-word='1']")).toHaveClass(/code-changed/);
  await expect(page.locator("#MemorySG td[data-word='2']")).not.toHaveClass(/code-changed/);
  await page.locator("#MemorySG td[data-word='1']").hover();
  await expect(page.locator("#MemorySG td[data-word='1']")).toHaveAttribute("title",
    new RegExp(`Address field changed by STOR M\\(.*\\) at step ${patches[patches.length - 1]}$`));

  // The registers' menu asks about AC: every step that wrote it counts, the same value too.
  await page.locator("#RegistersSG td").first().click({ button: "right" });
  await page.getByRole("menuitem", { name: "Who wrote AC?" }).click();
  await expect(page.locator("#WritesPanel h2")).toHaveText("Writes of AC");
  const acWrites = logged.filter((row) => /^(LOAD M|ADD|SUB)/.test(row[2])).map((row) => row[0]);
  await expect(page.locator("#WritesPanel tr[data-step] td:first-child")).toHaveText(acWrites);
});

test("the Explain panel tells the step just executed, or its instruction cycle", async ({ page }) => {
  await start(page);
  await openFile(page, "Open text of program (Ctrl+O)", program);
  await page.keyboard.press("Control+E");
  await expect(page.locator("#ExplainTE")).toHaveText("No step has been executed yet.");
  await page.keyboard.press("F5");
  await page.keyboard.press("F7");
  await page.keyboard.press("F7");
  await expect(page.locator("#ExplainTE")).toHaveText(
    "STOR M($001,8:19): the left address of M($001) = the low 12 bits of AC = $00B\n" +
      "AC = $000000000B; M($001): $010000500A -> $0100B0500A\n");
  await page.getByLabel("Instruction cycle").check();
  await expect(page.locator("#ExplainTE")).toHaveText(
    "Fetch\n  IR <- IBR(0:7) = $12\n  MAR <- IBR(8:19) = $001\n  PC <- PC + 1 = $001\n" +
      "Execute\n  MBR <- M(MAR) = $010000500A\n  MBR(8:19) <- AC(28:39) = $00B\n  M(MAR) <- MBR = $0100B0500A\n");
  // Undo explains the step before.
  await page.keyboard.press("F8");
  await expect(page.locator("#ExplainTE")).toContainText("Execute\n");
  await page.getByLabel("Instruction cycle").uncheck();
  await expect(page.locator("#ExplainTE")).toContainText("LOAD M($007)");
  // In Russian, from the core's texts.
  await page.getByRole("menuitem", { name: "Language", exact: true }).click();
  await page.getByRole("menuitemradio", { name: "Russian" }).click();
  await expect(page.locator("#ExplainPanel h2")).toHaveText("Пояснение");
  await expect(page.getByLabel("Цикл команды")).toBeVisible();
});

test("the grid and the editor follow the instruction that runs next; panels never cover the machine", async ({ page }) => {
  await page.setViewportSize({ width: 800, height: 700 });
  await start(page);
  // The code stands at $0C8, after 199 data words.
  const text = ["JUMP M($0C8,0:19)", "JUMP M($0C8,0:19)", ...Array(199).fill("$0000000000"), "LOAD M($000)", "HALT"].join("\n");
  await page.locator("#TextRE .cm-content").click();
  await page.locator("#TextRE .cm-content").fill(text);
  await page.keyboard.press("F5");
  await page.keyboard.press("F7");
  await expect(cell(page)).toHaveText("$0C8:L");
  const inSight = (selector: string, scroller: string) => page.evaluate(([s, c]) => {
    const e = document.querySelector(s)!.getBoundingClientRect();
    const box = document.querySelector(c)!.getBoundingClientRect();
    return e.top >= box.top && e.bottom <= box.bottom;
  }, [selector, scroller]);
  await expect.poll(() => inSight("#MemorySG td[data-word='200']", "#MemoryScroll")).toBe(true);
  await expect.poll(() => inSight("#TextRE .cm-current-instr", "#TextRE .cm-scroller")).toBe(true);
  // Every panel open at once stands clear of the window.
  await page.keyboard.press("Control+T");
  await page.keyboard.press("Control+E");
  const clear = await page.evaluate(() => {
    const window = document.getElementById("Main_Form")!.getBoundingClientRect();
    return [...document.querySelectorAll(".panel:not([hidden])")].every((p) => {
      const r = p.getBoundingClientRect();
      return r.left >= window.right || r.top >= window.bottom || r.right <= window.left || r.bottom <= window.top;
    });
  });
  expect(clear).toBe(true);
});

test("the editor and the grid grow with the browser window, and give the room to open panels", async ({ page }) => {
  await page.setViewportSize({ width: 1900, height: 1000 });
  await start(page);
  const size = (id: string) => page.evaluate((i) => {
    const r = document.getElementById(i)!.getBoundingClientRect();
    return [Math.round(r.width), Math.round(r.height)];
  }, id);
  const [editorWidth, editorHeight] = await size("TextRE");
  const [gridWidth, gridHeight] = await size("MemoryScroll");
  expect(editorWidth).toBeGreaterThan(241 + 100);
  expect(editorHeight).toBeGreaterThan(422 + 300);
  expect(gridWidth).toBeGreaterThan(515 + 200);
  expect(gridHeight).toBeGreaterThan(357 + 300);
  // The window stays inside the browser window.
  const right = await page.evaluate(() => document.getElementById("Main_Form")!.getBoundingClientRect().right);
  expect(right).toBeLessThanOrEqual(1900);
  // A panel takes its room beside the window.
  await page.keyboard.press("Control+T");
  await expect.poll(async () => (await size("MemoryScroll"))[0]).toBeLessThan(gridWidth);
  const clear = await page.evaluate(() => {
    const w = document.getElementById("Main_Form")!.getBoundingClientRect();
    const p = document.getElementById("TracePanel")!.getBoundingClientRect();
    return p.left >= w.right || p.top >= w.bottom;
  });
  expect(clear).toBe(true);
  // Back at the design size, the design's sizes.
  await page.setViewportSize({ width: 800, height: 560 });
  await page.keyboard.press("Control+T");
  await expect.poll(() => size("TextRE")).toEqual([241, 422]);
});

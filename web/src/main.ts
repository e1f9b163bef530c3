// The window: editor, machine display, tool bar and main menu, and the commands behind them.
// The commands, menus, tool bar and texts come from the core's tables; here are their views.
import { defaultKeymap, history, historyKeymap, redo, selectAll, undo } from "@codemirror/commands";
import { gotoLine, openSearchPanel, search, searchKeymap } from "@codemirror/search";
import { Compartment, EditorState } from "@codemirror/state";
import { EditorView, hoverTooltip, keymap, placeholder } from "@codemirror/view";

import { BreakpointsPanel } from "./breakpoints_panel";
import { askSave, askSaveName, choose, chooseFile, confirm, dialogTexts, download, message, report } from "./dialogs";
import { keep, type Kept, readKept } from "./keep";
import { linkOf, readLink } from "./links";
import { live, liveEditor, refresh, setLines } from "./live_editor";
import { MachineClient } from "./machine";
import { nameMarks } from "./name_marks";
import { el, keyText, Menus } from "./menus";
import { fillIn, Panel, panelEvents } from "./panels";
import {
  Choice, type CommandTables, type LiveLines, type MachineState, type SessionContext, type SessionReply, TextKind,
  type Texts,
} from "./protocol";
import { ReportPanel } from "./report_panel";
import { TestsPanel } from "./tests_panel";
import { workerFailed } from "./texts";
import { ExplainPanel, TracePanel, WritesPanel } from "./time_panels";

const kMemorySize = 1024;

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;

// ---- interface state: the language and scheme choices, held by their check marks ----

let language = "en"; // the code of the interface language
type Scheme = string; // a scheme's name, as the Interface choice names its items
let scheme: Scheme = "Classic";
let schemeApplied = false;
let zoom = 100;
// The interface language as the core numbers its languages.
const languageIndex = () => Math.max(0, tables.languages.indexOf(language));

let state: MachineState | null = null;
let running = false;
// The session's text: its file's name and whether it changed since, as its last reply says.
let fileName = "";
let sessionModified = false;

const machine = new MachineClient("worker.js");

// ---- the core's tables: commands, menus, tool bar and texts ----

let tables: CommandTables;
let schemeColours: Record<string, string>[] = []; // by scheme: the style sheet's colours
let menus: Menus;
const allTexts: Record<string, Texts> = {};
const texts = () => allTexts[language];
// A text of the window's table, by kind and control.
function windowText(kind: TextKind, object: string, index = 0): string {
  return texts().window.find((t) => t.kind === kind && t.object === object && t.index === index)?.text ?? "";
}
const pageText = (name: string) => texts().page[name] ?? "";
const status = (text: string) => ($("StatusBar").textContent = text);

const handlers = new Map<string, () => Promise<void> | void>();
const commandNames = () => tables.commands.map((c) => c.menuItem);
// The page's own commands, each available as the window's command it stands beside.
const pageCommands: Record<string, string> = { OpenSample1: "Open1", CopyLink1: "Save2" };
const schemeNames = () => tables.choices[Choice.Scheme].items.map((i) => i.item);

const registerCells: HTMLElement[] = [];
const memoryCells: HTMLElement[] = [];
const currentCells: HTMLElement[] = [];

function buildGrids(): void {
  const registers = $("RegistersSG");
  for (const label of ["AC", "MQ"]) {
    const value = el("td");
    registerCells.push(value);
    registers.append(el("tr", {}, el("th", { scope: "row" }, label), value));
  }
  const current = $("CurrentSG");
  for (const id of ["CurrentCode", "CurrentCommand"]) {
    const value = el("td");
    currentCells.push(value);
    current.append(el("tr", {}, el("th", { scope: "row", id }), value));
  }
  const memory = $("MemorySG");
  const head = el("tr", {}, el("th", { class: "corner" }));
  for (let c = 0; c < 4; ++c) head.append(el("th", { scope: "col" }, String(c)));
  memory.append(el("thead", {}, head));
  const body = el("tbody");
  const rows: HTMLElement[][] = [];
  for (let r = 0; r < 256; ++r) {
    const row: HTMLElement[] = [];
    const tr = el("tr", {}, el("th", { scope: "row" }, hexPairs[r]));
    for (let c = 0; c < 4; ++c) {
      const td = el("td");
      row.push(td);
      tr.append(td);
    }
    rows.push(row);
    body.append(tr);
  }
  memory.append(body);
  // Word (c - 1) * 256 + (r - 1) sits in column c, row r.
  for (let c = 0; c < 4; ++c) for (let r = 0; r < 256; ++r) memoryCells.push(rows[r][c]);
  memoryCells.forEach((td, i) => (td.dataset.word = String(i)));
  body.addEventListener("contextmenu", (event) => {
    const td = (event.target as HTMLElement).closest<HTMLElement>("td[data-word]");
    if (!td) return;
    event.preventDefault();
    chooseWord(Number(td.dataset.word));
    const at = { x: event.clientX, y: event.clientY };
    enqueue(() => sessionInput("GridMenu", Number(td.dataset.word), false, { menuAt: { opener: td, at } }));
  });
  // A click chooses the cell that Who wrote asks about.
  body.addEventListener("click", (event) => {
    const td = (event.target as HTMLElement).closest<HTMLElement>("td[data-word]");
    if (td) chooseWord(Number(td.dataset.word));
  });
  // The context menu by keyboard: Shift+F10 or the context-menu key on the chosen cell.
  $("MemoryScroll").addEventListener("keydown", (event) => {
    if (!(event.key === "ContextMenu" || (event.key === "F10" && event.shiftKey))) return;
    event.preventDefault();
    event.stopPropagation();
    const td = memoryCells[chosenWord ?? 0];
    chooseWord(chosenWord ?? 0);
    const r = td.getBoundingClientRect();
    enqueue(() => sessionInput("GridMenu", chosenWord!, false, { menuAt: { opener: td, at: { x: r.left, y: r.bottom } } }));
  });
  // Arrows choose a cell from the keyboard; its value tooltip shows as a mouse would.
  $("MemoryScroll").addEventListener("keydown", (event) => {
    const moves: Record<string, number> = { ArrowUp: -1, ArrowDown: 1, ArrowLeft: -256, ArrowRight: 256 };
    if (!(event.key in moves) || event.altKey || event.ctrlKey) return;
    event.preventDefault();
    const next = chosenWord === null ? 0 : chosenWord + moves[event.key];
    if (next < 0 || next >= kMemorySize) return;
    chooseWord(next);
    memoryCells[next].scrollIntoView({ block: "nearest", inline: "nearest" });
    void showCellTip(next);
  });
  $("MemoryScroll").addEventListener("blur", () => ($("CellTip").hidden = true));
  $("RegistersSG").addEventListener("contextmenu", (event) => {
    event.preventDefault();
    const at = { x: event.clientX, y: event.clientY };
    enqueue(() => sessionInput("RegistersMenu", 0, false, { menuAt: { opener: $("RegistersSG"), at } }));
  });
  const tip = (td: HTMLElement, word: () => Uint8Array | null) => {
    td.addEventListener("mouseenter", () => {
      const bytes = word();
      if (!bytes) return;
      void machine.call("valueTooltip", bytes.slice(), languageIndex()).then((text) => (td.title = cellTip(td, text)));
    });
  };
  memoryCells.forEach((td, i) => tip(td, () => (state ? state.memory.subarray(i * 5, i * 5 + 5) : null)));
  tip(registerCells[0], () => state?.ac ?? null);
  tip(registerCells[1], () => state?.mq ?? null);
}

// ---- breakpoints, watched cells and the value view ----

const kViews = () => tables.valueViews;
let view = 0;
let textLoaded = false; // the machine holds what the editor's text loads to

async function chooseView(next: number): Promise<void> {
  view = next;
  // An instruction pair is twice as wide as five bytes: the columns widen and scroll.
  $("MemoryGB").classList.toggle("wide", next === 2);
  document.body.dataset.view = String(next);
  kViews().forEach((name, i) => menus.items.get(name)!.setAttribute("aria-checked", String(i === next)));
  shownMemory = null;
  showState(await machine.call("setView", next));
}

const cursorLine = () => editor.state.doc.lineAt(editor.state.selection.main.head).number - 1;

// The session's choices, as the window's pop-up menu shows them: the grid's and the
// registers' context menus.
let choiceMenu: HTMLElement;

function buildChoiceMenu(): void {
  choiceMenu = el("div", { role: "menu", class: "menu", id: "ChoiceMenu" });
  choiceMenu.hidden = true;
  $("Main_Form").append(choiceMenu);
}

function showChoices(choices: string[], where: MenuAt): void {
  choiceMenu.replaceChildren(...choices.map((text, i) => {
    const item = menus.item(`Choice${i}`, "menuitem", null, "", () => enqueue(() => answerChoice(i)));
    labelItem(item.id, text);
    return item;
  }));
  menus.show(choiceMenu, where.opener, where.at);
}

// Who wrote goes in time, and says where it left the machine.
async function answerChoice(index: number): Promise<void> {
  const reply = await machine.call("input", "Answer", index, "", sessionContext());
  if (reply.list.some((effect) => effect.kind === "Panel" && effect.panel === "Writes")) await afterTimeMove(reply);
  else await apply(reply);
}

function labelItem(name: string, text: string, checked?: boolean): void {
  const item = menus.items.get(name)!;
  item.querySelector(".label")!.textContent = text;
  item.setAttribute("aria-label", text);
  if (checked !== undefined) item.setAttribute("aria-checked", String(checked));
}

async function showCellTip(word: number): Promise<void> {
  if (!state) return;
  const td = memoryCells[word];
  const text = await machine.call("valueTooltip", state.memory.slice(word * 5, word * 5 + 5), languageIndex());
  const tip = $("CellTip");
  tip.textContent = cellTip(td, text);
  const root = $("Main_Form").getBoundingClientRect();
  const r = td.getBoundingClientRect();
  tip.style.left = `${r.left - root.left}px`;
  tip.style.top = `${r.bottom - root.top + 2}px`;
  tip.hidden = false;
}

// A word's tooltip: the label that names it, its values, and the step that changed its code.
let wordLabels: string[] = [];
function cellTip(td: HTMLElement, values: string): string {
  const label = td.dataset.word !== undefined ? wordLabels[Number(td.dataset.word)] : "";
  const tip = td.dataset.codeTip ? `${values}\n${td.dataset.codeTip}` : values;
  return label ? `${label}\n${tip}` : tip;
}

// The cell chosen in the grid, for Who wrote.
let chosenWord: number | null = null;

function chooseWord(word: number): void {
  if (chosenWord !== null) memoryCells[chosenWord].classList.remove("chosen");
  chosenWord = word;
  memoryCells[word].classList.add("chosen");
}

// The marks of each word: breakpoints in its halves, watched, the half that runs next, whether
// the last command changed it, and an address field a store changed.
let shownMarks: string[] = [];
let shownCodeTips: number[] = [];

function showMarks(next: MachineState): void {
  const halted = next.cell >= kMemorySize;
  for (let i = 0; i < kMemorySize; ++i) {
    let marks = "";
    if (next.breakpoints[i * 2]) marks += " bp-l";
    if (next.breakpoints[i * 2 + 1]) marks += " bp-r";
    if (next.watched[i]) marks += " watched";
    if (!halted && next.cell === i) marks += next.half === 0 ? " cur-l" : " cur-r";
    if (next.changed[i + 2]) marks += " changed";
    if (next.codeChanges[i]) marks += " code-changed";
    if (i === chosenWord) marks += " chosen";
    if (shownMarks[i] !== marks) {
      memoryCells[i].className = marks.trim();
      shownMarks[i] = marks;
    }
    if (shownCodeTips[i] !== next.codeChanges[i]) {
      shownCodeTips[i] = next.codeChanges[i];
      const step = next.codeChanges[i];
      if (step) {
        void machine.call("codeChangedTip", step, languageIndex()).then((tip) => {
          if (shownCodeTips[i] === step) memoryCells[i].dataset.codeTip = tip;
        });
      } else {
        delete memoryCells[i].dataset.codeTip;
      }
    }
  }
  registerCells[0].classList.toggle("changed", next.changed[0] === 1);
  registerCells[1].classList.toggle("changed", next.changed[1] === 1);
  live.breakpoints = next.breakpoints;
  live.currentLine = textLoaded ? next.line : -1;
  editor.dispatch({ effects: refresh.of(null) });
}

// The grid and the editor follow the instruction that runs next.
function follow(next: MachineState): void {
  if (next.cell < kMemorySize) {
    const row = memoryCells[next.cell].parentElement!;
    const scroll = $("MemoryScroll");
    const head = (scroll.querySelector("thead") as HTMLElement).offsetHeight;
    const top = row.offsetTop;
    if (top < scroll.scrollTop + head || top + row.offsetHeight > scroll.scrollTop + scroll.clientHeight) {
      scroll.scrollTop = Math.max(0, top - head - Math.floor(scroll.clientHeight / 3));
    }
  }
  if (textLoaded && next.line >= 0 && next.line < editor.state.doc.lines) {
    editor.dispatch({ effects: EditorView.scrollIntoView(editor.state.doc.line(next.line + 1).from, { y: "nearest" }) });
  }
}

// ---- the editor ----

const readOnly = new Compartment();
// The empty editor's hint, in the interface language.
const hint = new Compartment();
let editor: EditorView;

function buildEditor(): void {
  editor = new EditorView({
    parent: $("TextRE"),
    state: EditorState.create({
      doc: "",
      extensions: [
        history(),
        search({ top: true }),
        keymap.of([...defaultKeymap, ...historyKeymap, ...searchKeymap]),
        readOnly.of(EditorState.readOnly.of(false)),
        hint.of([]),
        EditorView.contentAttributes.of({ "aria-labelledby": "TextGB-caption", spellcheck: "false", tabindex: "0" }),
        liveEditor((line) => enqueue(() => sessionInput("Gutter", line, true))),
        nameMarks({
          spans: (line, column) => machine.call("nameSpans", line, column),
          definition: (line, column) => machine.call("definitionLine", line, column),
          checked: liveSettled,
          goToLine: (line) => goToLine(line),
        }),
        // A symbolic program's label or name tells its address and value.
        hoverTooltip(async (view, pos) => {
          const line = view.state.doc.lineAt(pos);
          const text = await machine.call("nameTip", line.number - 1, pos - line.from);
          if (!text) return null;
          return { pos, create: () => ({ dom: el("div", { class: "name-tip" }, text) }) };
        }),
        // A dropped file is opened as Open opens it, the file being the one chosen.
        EditorView.domEventHandlers({
          drop(event) {
            const file = event.dataTransfer?.files[0];
            if (!file) return false;
            event.preventDefault();
            if (menus && isAvailable("Open1")) enqueue(() => sessionCommand("Open1", true, { open: file }));
            return true;
          },
        }),
        EditorView.updateListener.of((update) => {
          if (!update.docChanged) return;
          let fromA = Infinity, toA = -1, fromB = Infinity, toB = -1;
          update.changes.iterChangedRanges((fa, ta, fb, tb) => {
            fromA = Math.min(fromA, fa);
            toA = Math.max(toA, ta);
            fromB = Math.min(fromB, fb);
            toB = Math.max(toB, tb);
          });
          const old = update.startState.doc;
          const first = old.lineAt(fromA).number - 1;
          const removed = old.lineAt(toA).number - first;
          const doc = update.state.doc;
          textLoaded = false;
          keepSoon();
          // A whole text the session gave is its live check's already.
          if (takingText === "whole") {
            liveFromSession();
            return;
          }
          if (takingText === null) syncSoon();
          checkText(first, removed, doc.sliceString(doc.lineAt(fromB).from, doc.lineAt(toB).to));
        }),
      ],
    }),
  });
}

// The core's live check follows the editor edit by edit; only the answer to the latest edit
// is shown, the earlier ones being of texts that are gone.
let liveVersion = 0;

// The answer to the latest edit, for the commands that read the live check.
let liveChecked: Promise<void> = Promise.resolve();

function checkText(first: number, removed: number, text: string): void {
  showLive(() => machine.call("liveReplace", first, removed, text));
}

// A symbolic program's errors in the live check follow the language.
const liveLanguage = () => showLive(() => machine.call("liveLanguage", languageIndex()));
// A whole text the session gave is the live check's already.
const liveFromSession = () => showLive(() => machine.call("liveLines"));

// The live check of the text as the editor holds it now, whatever edits came meanwhile.
async function liveSettled(): Promise<void> {
  let checked;
  do {
    checked = liveChecked;
    await checked;
  } while (checked !== liveChecked);
}

function showLive(lines: () => Promise<LiveLines>): void {
  const version = ++liveVersion;
  liveChecked = machine.ready.then(lines).then((checked) => {
    if (version !== liveVersion) return;
    setLines(checked);
    editor.dispatch({ effects: refresh.of(null) });
  }, () => {});
}

const editorText = () => editor.state.doc.toString();

function setEditorText(text: string): void {
  editor.dispatch({ changes: { from: 0, to: editor.state.doc.length, insert: text } });
}

// The session holds the text; an edit is told to it at once, a long text's once typing pauses,
// as the window does, and the title follows what it says.
let textSynced = true;
let takingText: "whole" | "edited" | null = null;
let syncTimer = 0;
const kPromptLines = 5000;

function syncSoon(): void {
  textSynced = false;
  clearTimeout(syncTimer);
  syncTimer = window.setTimeout(syncText, editor.state.doc.lines > kPromptLines ? 150 : 0);
}

function syncText(): void {
  if (textSynced) return;
  textSynced = true;
  void machine.call("syncText", editorText()).then(showTitle, () => {});
}

// The text the session replaced; edited: only the lines that change, so that the editor's
// undo takes it back in one step.
function takeText(text: string, edited: boolean): void {
  takingText = edited ? "edited" : "whole";
  try {
    const lines = text.split("\n");
    const doc = editor.state.doc;
    if (edited && lines.length <= doc.lines) {
      const changes = [];
      for (let i = 0; i < lines.length; ++i) {
        const line = doc.line(i + 1);
        if (line.text !== lines[i]) changes.push({ from: line.from, to: line.to, insert: lines[i] });
      }
      if (changes.length > 0) editor.dispatch({ changes });
    } else {
      setEditorText(text);
    }
  } finally {
    takingText = null;
  }
  clearTimeout(syncTimer);
  textSynced = true;
}

function showTitle(told: { fileName: string; modified: boolean }): void {
  fileName = told.fileName;
  sessionModified = told.modified;
  updateTitle();
}

// ---- ShowState and UpdateCommands ----

const hexPairs = Array.from({ length: 256 }, (_, b) => b.toString(16).toUpperCase().padStart(2, "0"));
const wordText = (bytes: Uint8Array, at = 0) =>
  `${hexPairs[bytes[at]]} ${hexPairs[bytes[at + 1]]} ${hexPairs[bytes[at + 2]]} ${hexPairs[bytes[at + 3]]} ${hexPairs[bytes[at + 4]]}`;
let shownMemory: Uint8Array | null = null;

function showState(next: MachineState): void {
  const began = performance.now();
  const moved = !state || state.cell !== next.cell || state.half !== next.half || state.steps !== next.steps;
  state = next;
  const texts = next.texts;
  registerCells[0].textContent = texts ? texts[0] : wordText(next.ac);
  registerCells[1].textContent = texts ? texts[1] : wordText(next.mq);
  // Only the words that changed are rewritten; the first showing writes all.
  for (let i = 0; i < kMemorySize; ++i) {
    if (texts) {
      if (!shownMemory || memoryCells[i].textContent !== texts[i + 2]) memoryCells[i].textContent = texts[i + 2];
      continue;
    }
    const at = i * 5;
    if (shownMemory && shownMemory[at] === next.memory[at] && shownMemory[at + 1] === next.memory[at + 1] &&
        shownMemory[at + 2] === next.memory[at + 2] && shownMemory[at + 3] === next.memory[at + 3] &&
        shownMemory[at + 4] === next.memory[at + 4]) continue;
    memoryCells[i].textContent = wordText(next.memory, at);
  }
  shownMemory = next.memory;
  $("CurrentL").textContent = `$${next.cell.toString(16).toUpperCase().padStart(3, "0")}:${next.half === 0 ? "L" : "R"}`;
  const halted = next.cell >= kMemorySize;
  currentCells[0].textContent = halted ? "END_OF_MEMORY" : wordText(next.memory, next.cell * 5);
  currentCells[1].textContent = next.command;
  showMarks(next);
  if (moved) follow(next);
  tracePanel.show(next);
  explainPanel.refresh();
  if (writesPanel.panel.visible) void writesPanel.refresh();
  keepSoon();
  document.body.dataset.showStateMs = (performance.now() - began).toFixed(3);
}

function setAvailable(name: string, on: boolean): void {
  const button = menus.buttons.get(name);
  if (button) button.disabled = !on;
  menus.items.get(name)?.setAttribute("aria-disabled", String(!on));
}
const isAvailable = (name: string) => menus.items.get(name)?.getAttribute("aria-disabled") !== "true";

// The status line while the history is full, in both languages, from the core.
let fullStatus: Record<string, string> = {};

// The core's rules, by command: a command the page has no handler for stays unavailable.
function applyRules(rules: Uint8Array | undefined): void {
  const on = new Map(commandNames().map((name, i) => [name, handlers.has(name) && rules?.[i] === 1]));
  for (const [name, beside] of Object.entries(pageCommands)) on.set(name, on.get(beside) ?? false);
  for (const [name, available] of on) setAvailable(name, available);
}

function updateCommands(): void {
  applyRules(state?.available);
  editor.dispatch({ effects: readOnly.reconfigure(EditorState.readOnly.of(!(state?.editable ?? true))) });
  // Execute and Make next step are unavailable then; the status line says why.
  status(state?.full ? (fullStatus[language] ?? "") : "");
}

function disableForRun(): void {
  applyRules(state?.duringRun);
  editor.dispatch({ effects: readOnly.reconfigure(EditorState.readOnly.of(true)) });
}

// ---- colour schemes, languages and zoom ----

// The check marks of a choice, in the drop-down and in the main menu.
function check(choice: Choice, chosen: number): void {
  tables.choices[choice].items.forEach(({ item, menuItem }, i) => {
    menus.items.get(menuItem)?.setAttribute("aria-checked", String(i === chosen));
    menus.popups.get(item)?.setAttribute("aria-checked", String(i === chosen));
  });
}

function chooseScheme(next: Scheme): void {
  if (next === scheme && schemeApplied) return;
  scheme = next;
  schemeApplied = true;
  check(Choice.Scheme, schemeNames().indexOf(next));
  const colours = schemeColours[schemeNames().indexOf(next)];
  for (const [name, colour] of Object.entries(colours)) $("Main_Form").style.setProperty(`--${name}`, colour);
  document.body.dataset.scheme = next;
  keepSoon();
}

// The window takes the browser window's room, less what open panels beside it need.
const kDesign = { width: 783 + 2, height: 470 + 22 + 20 + 19 + 2, margin: 16, panel: 368, most: 1400 };

function fitLayout(): void {
  if (document.body.classList.contains("embed")) return;
  const scale = zoom / 100;
  const panels = document.querySelector("#Panels .panel:not([hidden])") !== null;
  const width = window.innerWidth / scale - 2 * kDesign.margin - kDesign.width - (panels ? kDesign.panel + 8 : 0);
  const height = window.innerHeight / scale - 2 * kDesign.margin - kDesign.height;
  const grow = (free: number) => `${Math.round(Math.max(0, Math.min(kDesign.most, free)))}px`;
  $("Main_Form").style.setProperty("--grow-w", grow(width));
  $("Main_Form").style.setProperty("--grow-h", grow(height));
}

function setZoom(percent: number): void {
  zoom = percent;
  // The window and its panels grow together, as the window's zoom scales its controls.
  $("Workspace").style.zoom = String(percent / 100);
  for (const p of tables.zoomSteps) menus.items.get(`Zoom${p}`)?.setAttribute("aria-checked", String(p === percent));
  document.body.dataset.zoom = String(percent);
  fitLayout();
  keepSoon();
}

function label(element: HTMLElement, text: string): void {
  const caption = element.querySelector(".label");
  if (caption) caption.textContent = text;
  else element.textContent = text;
  element.setAttribute("aria-label", text);
}

// The window's texts from the core's table, in its order; then the page's panels'.
function assignTexts(): void {
  const buttonOf = new Map(tables.commands.filter((c) => c.button).map((c) => [c.button!, c.menuItem]));
  for (const { kind, object, index, text } of texts().window) {
    switch (kind) {
      case TextKind.MenuCaption: {
        const item = menus.items.get(object);
        if (item) label(item, text);
        else if ($(object)) $(object).textContent = text; // a top-level menu
        break;
      }
      case TextKind.Hint: {
        const command = buttonOf.get(object);
        const b = command ? menus.buttons.get(command) : $(object);
        if (b) {
          b.title = text;
          b.setAttribute("aria-label", text);
        } else if (command) {
          menus.items.get(command)!.title = text; // a command with no tool button here
        }
        break;
      }
      case TextKind.PopupCaption: {
        const item = menus.popups.get(object);
        if (item) label(item, text);
        break;
      }
      case TextKind.GroupCaption: $(`${object}-caption`).textContent = text; break;
      case TextKind.GridLabel: if (object === "CurrentSG") $(index === 0 ? "CurrentCode" : "CurrentCommand").textContent = text; break;
      case TextKind.WindowCaption: if (object === "About_Form") $("About_Form-caption").textContent = text; break;
      case TextKind.AccessibleName: if ($(object) && !menus.items.has(object)) $(object).setAttribute("aria-label", text); break;
      case TextKind.AccessibleDescription: if ($(object)) $(object).setAttribute("aria-description", text); break;
    }
  }
  for (const name of Object.keys(dialogTexts) as (keyof typeof dialogTexts)[]) {
    dialogTexts[name] = pageText(name === "TextFileFilter" ? name : `${name}Caption`) || dialogTexts[name];
  }
  const close = pageText("Close");
  tracePanel.setTexts(texts().page, close);
  explainPanel.setTexts(texts().page, close, languageIndex());
  writesPanel.setTexts(texts().page, close);
  testsPanel.setTexts(texts().page, close);
  reportPanel.panel.setTitle(pageText("ReportTitle"), close);
  breakpointsPanel.setTexts();
  labelSpeedControl();
  labelItem("OpenSample1", pageText("OpenSample"));
  labelItem("CopyLink1", pageText("CopyLink"));
  $("FullPage").textContent = pageText("OpenFullPage");
  editor.dispatch({ effects: hint.reconfigure(placeholder(pageText("EmptyHint"))) });
  updateTitle();
  document.documentElement.lang = language;
  if (state) showMarks(state);
  const shown = language;
  liveLanguage();
  void Promise.all([0, 1, 2].map((code) => machine.call("lineErrorText", code, tables.languages.indexOf(shown))))
    .then((errorTexts) => {
      if (shown !== language) return;
      live.errorText = (code) => errorTexts[code];
      editor.dispatch({ effects: refresh.of(null) });
    }, () => {});
  if (running) showRunLook(true);
  else if (state?.full) status((fullStatus[language] ?? ""));
}

// A language the language choice offers, by its code.
const offered = (code: unknown) => typeof code === "string" && tables.languages.indexOf(code) >= 0 &&
  tables.languages.indexOf(code) < tables.choices[Choice.Language].items.length;

function chooseLanguage(next: string): void {
  if (next === language && document.body.dataset.language !== undefined) return;
  language = next;
  check(Choice.Language, tables.languages.indexOf(next));
  assignTexts();
  document.body.dataset.language = next;
  keepSoon();
}

// ---- commands ----

// Commands take their turn one after another, as the window's events do while a handler runs;
// each is checked for availability when its turn comes.
let queue: Promise<void> = Promise.resolve();

function perform(name: string): void {
  if (name === "Run2" && running) {
    machine.stop();
    return;
  }
  queue = queue.then(async () => {
    const handler = handlers.get(name);
    if (!handler || !isAvailable(name)) return;
    try {
      await handler();
    } catch (error) {
      await message("Error", String(error instanceof Error ? error.message : error));
    }
  });
}

function enqueue(work: () => Promise<void>): void {
  queue = queue.then(work).catch((error) => message("Error", String(error instanceof Error ? error.message : error)));
}

// The guard against lost work, as the window's: the title names the text's file and marks a
// changed text, and leaving with one lets the browser ask.
const modified = () => sessionModified || !textSynced;

function updateTitle(): void {
  let title = windowText(TextKind.WindowCaption, "Main_Form");
  if (fileName) title += fillIn(pageText("FileInTitle"), fileName);
  if (sessionModified) title += pageText("ModifiedInTitle");
  if (document.title !== title) {
    document.title = title;
    $("Main_Form-caption").textContent = title;
  }
}

// ---- the session: the core's session does the commands, the page shows their effects ----

const commandIndex = (name: string) => commandNames().indexOf(name);
// withText: the command reads the editor's text or its cursor, which may have changed since.
const sessionContext = (withText = false): SessionContext => ({
  language: languageIndex(),
  text: withText ? editorText() : null,
  cursor: withText ? cursorLine() : null,
  cell: null,
});

interface MenuAt {
  opener: HTMLElement;
  at: { x: number; y: number };
}

// What answers the session's questions besides the user: the name the save dialog offers,
// the file to open (a dropped file, or a sample already given by name), and where a choice's
// menu shows.
interface ApplyOptions {
  suggested?: string;
  open?: File | string;
  menuAt?: MenuAt;
}

async function apply(reply: SessionReply, options: ApplyOptions = {}): Promise<void> {
  showTitle(reply);
  if (reply.relive && !reply.list.some((e) => e.kind === "Text" && e.number === 0)) liveFromSession();
  // What the session wrote is the user's download, or the document it opens.
  const opened = new Set(reply.list.filter((e) => e.kind === "OpenDocument").map((e) => e.text));
  for (const file of reply.files) if (!opened.has(file.name)) await saveFile(file.name, file.parts);
  for (const effect of reply.list) {
    switch (effect.kind) {
      case "ShowMachine":
        showState(reply.state);
        break;
      case "Marks":
        showState(reply.state);
        breakpointsPanel.refresh();
        break;
      case "Commands":
        updateCommands();
        break;
      case "Text":
        takeText(reply.text ?? "", effect.number === 1);
        break;
      case "Loaded":
        textLoaded = true;
        wordLabels = reply.labels ?? [];
        break;
      case "Status":
        status(effect.text);
        break;
      case "RunLook":
        running = effect.number === 1;
        showRunLook(running);
        if (running) disableForRun();
        break;
      case "Box":
        await message(effect.box, effect.text);
        break;
      case "Panel":
        if (effect.panel === "Writes") await showWrites(effect.number);
        else if (effect.panel === "CheckReport") await showCheckReport();
        break;
      case "Print":
        print();
        break;
      case "OpenDocument":
        showDocument(effect.text, reply.files.find((f) => f.name === effect.text)?.parts ?? []);
        break;
    }
  }
  const question = reply.question;
  if (!question) return;
  const answer = async (index: number, text = "") =>
    apply(await machine.call("input", "Answer", index, text, sessionContext()), options);
  switch (question.kind) {
    // The box of a failed step or run; what follows it waits until it is closed.
    case "Acknowledge":
      await message(question.box, question.text);
      await answer(0);
      break;
    case "Confirm":
      await answer((await confirm(question.text, question.choices)) ? 0 : 1);
      break;
    case "SaveChanges":
      await answer(["save", "discard", "cancel"].indexOf(await askSave(question.text)));
      break;
    case "SaveName":
      await answer(0, (await askSaveName(options.suggested ?? (fileName || "program.txt"),
        question.choices[0])) ?? "");
      break;
    case "OpenName": {
      const file = options.open ?? await chooseFile($<HTMLInputElement>("FileOD"));
      if (file instanceof File) await machine.call("giveFile", file.name, file);
      await answer(0, file === null ? "" : file instanceof File ? file.name : file);
      break;
    }
    // A menu, answered when an item is chosen; any other action drops the question.
    case "Choose":
      showChoices(question.choices, options.menuAt ?? { opener: $("MemoryScroll"), at: centre($("MemoryScroll")) });
      break;
  }
}

const centre = (element: HTMLElement) => {
  const r = element.getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
};

// An input of the session; withText: it reads the editor's text, which may have changed.
async function sessionInput(name: string, number: number, withText = false, options: ApplyOptions = {}): Promise<void> {
  await apply(await machine.call("input", name, number, "", sessionContext(withText)), options);
}

// A command of the session; a run that it starts goes on in the worker while the page answers,
// and only its end takes a turn.
async function sessionCommand(name: string, withText = false, options: ApplyOptions = {}): Promise<void> {
  const before = state ? state.steps : 0;
  machine.onProgress = (steps) => {
    if (running) showProgress(steps - before);
  };
  machine.onAnimated = (next) => {
    if (!running) return;
    showState(next);
    showProgress(next.steps - before);
  };
  const ended = machine.call("perform", commandIndex(name), sessionContext(withText), speed);
  const started = await Promise.race([
    ended.then(() => null),
    new Promise<SessionReply>((resolve) => (machine.onStarted = resolve)),
  ]);
  if (started === null) {
    await apply(await ended, options);
    return;
  }
  await apply(started);
  ended.then(
    (reply) => enqueue(() => runFinished(reply)),
    (error: unknown) => enqueue(async () => {
      running = false;
      showRunLook(false);
      updateCommands();
      await message("Error", String(error));
    }),
  );
}

async function runFinished(reply: SessionReply): Promise<void> {
  document.body.dataset.lastRunMs = reply.elapsedMs.toFixed(1);
  document.body.dataset.lastRunSteps = String(reply.state.steps);
  await apply(reply);
}

const reloading = () => sessionCommand("Load1", true);

// The name the download got, or null when none was made.
// The most one download takes in Chromium: a larger blob ends "canceled" without a word.
const kDownloadLimit = (window as { karvelDownloadLimit?: number }).karvelDownloadLimit ?? 512 * 1024 * 1024;

interface SaveFilePicker {
  showSaveFilePicker?: (options: { suggestedName: string }) => Promise<{
    createWritable(): Promise<{ write(data: BlobPart): Promise<void>; close(): Promise<void> }>;
  }>;
}

// A file the session wrote, as a download, or piece by piece where one download cannot hold it.
async function saveFile(saved: string, bytes: Uint8Array<ArrayBuffer>[]): Promise<void> {
  const size = bytes.reduce((sum, b) => sum + b.length, 0);
  if (size <= kDownloadLimit) {
    download(saved, bytes);
    return;
  }
  // Too large for one download: piece by piece into a file, where the browser lets the page
  // write one, or not at all and saying so.
  const picker = (window as SaveFilePicker).showSaveFilePicker;
  const mb = (n: number) => Math.ceil(n / (1024 * 1024));
  if (!picker) {
    await message("Error", fillIn(pageText("TooLargeToDownload"), saved, mb(size), mb(kDownloadLimit)));
    return;
  }
  try {
    const file = await (await picker({ suggestedName: saved })).createWritable();
    for (const piece of bytes) await file.write(piece);
    await file.close();
  } catch (error) {
    if (error instanceof DOMException && error.name === "AbortError") return;
    await message("Error", fillIn(pageText("NotWritten"), saved, String(error)));
  }
}

// The window opens the file in the desktop's viewer; here a new tab is the viewer.
function showDocument(name: string, parts: Uint8Array<ArrayBuffer>[]): void {
  const url = URL.createObjectURL(new Blob(parts, { type: "text/plain;charset=windows-1251" }));
  if (!window.open(url, "_blank")) download(name, parts);
  setTimeout(() => URL.revokeObjectURL(url), 600_000);
}

function print(): void {
  const area = $("PrintArea");
  const lines = editorText().split("\n");
  if (lines.length > 0 && lines[lines.length - 1] === "") lines.pop();
  area.textContent = lines.join("\n");
  window.print();
}

// The box of the syntax report.
async function showCheckReport(): Promise<void> {
  const { headline, entries } = await machine.call("checkReport", editorText(), languageIndex());
  if (entries === "") await message("Information", headline);
  else await report(headline, entries);
}

function showRunLook(on: boolean): void {
  const button = menus.buttons.get("Run2")!;
  const item = menus.items.get("Run2")!;
  button.classList.toggle("stop", on);
  item.classList.toggle("stop", on);
  const hint = on ? pageText("StopHint") : windowText(TextKind.Hint, "RunButton");
  const caption = on ? pageText("StopCaption") : windowText(TextKind.MenuCaption, "Run2");
  button.title = hint;
  button.setAttribute("aria-label", hint);
  label(item, caption);
  status("");
}

function showProgress(steps: number): void {
  status(fillIn(pageText("StepsStatus"), steps));
}

handlers.set("New1", () => sessionCommand("New1", true));
handlers.set("Open1", () => sessionCommand("Open1", true));
handlers.set("Save1", () => sessionCommand("Save1", true));
handlers.set("Print1", () => sessionCommand("Print1", true));
handlers.set("Normalize1", () => sessionCommand("Normalize1", true));
handlers.set("Check1", () => sessionCommand("Check1", true));
handlers.set("Load1", reloading);
handlers.set("Reset1", () => sessionCommand("Reset1", true));
handlers.set("Open2", () => sessionCommand("Open2", true));
handlers.set("Save2", () => sessionCommand("Save2", false, { suggested: "configuration.txt" }));
handlers.set("ExportNotation1", () => sessionCommand("ExportNotation1", true, { suggested: "program.txt" }));
handlers.set("ExportMap1", () => sessionCommand("ExportMap1", true, { suggested: "program.map" }));
handlers.set("Save3", () => sessionCommand("Save3", false, { suggested: "log.txt" }));
handlers.set("Show1", () => sessionCommand("Show1"));
handlers.set("Run2", () => sessionCommand("Run2"));
handlers.set("Step1", () => sessionCommand("Step1"));
handlers.set("Undo1", () => sessionCommand("Undo1"));
handlers.set("Help2", () => {
  window.open(`Help/${language}/index.html`, "_blank");
});
handlers.set("Info1", async () => {
  const about = $<HTMLDialogElement>("About_Form");
  await new Promise<void>((resolve) => {
    about.addEventListener("close", () => resolve(), { once: true });
    about.showModal();
  });
});

// ---- the debugger's commands ----

handlers.set("ToggleBreak1", () => sessionCommand("ToggleBreak1", true));
handlers.set("ToggleWatch1", () => sessionCommand("ToggleWatch1", true));
handlers.set("Continue1", () => sessionCommand("Continue1"));
handlers.set("RunToCursor1", () => sessionCommand("RunToCursor1", true));

// ---- time travel ----

const tracePanel = new TracePanel(machine, (steps) => enqueue(() => goToStep(steps)));
const explainPanel = new ExplainPanel(machine);
const writesPanel = new WritesPanel(machine, (steps) => enqueue(() => goToStep(steps)));

// The page's status line says where a move in time left the machine, unless the move said
// more (a replay fault).
async function afterTimeMove(reply: SessionReply): Promise<void> {
  await apply(reply);
  if (!reply.list.some((effect) => effect.kind === "Status" && effect.text !== "")) {
    status(fillIn(pageText("StandsAfter"), reply.state.steps));
  }
}

async function goToStep(steps: number): Promise<void> {
  if (running) return;
  await afterTimeMove(await machine.call("input", "GoToStep", steps, "", sessionContext()));
}

handlers.set("StepForward1", async () => {
  await afterTimeMove(await machine.call("perform", commandIndex("StepForward1"), sessionContext(), 0));
});
handlers.set("RunBack1", () => sessionCommand("RunBack1"));
handlers.set("Trace1", () => tracePanel.panel.toggle());
handlers.set("Explain1", () => explainPanel.panel.show());

// target: a cell, or the cells' count and then AC or MQ, as the session names them.
async function showWrites(target: number): Promise<void> {
  const id = target < kMemorySize ? target : target === kMemorySize ? -1 : -2;
  await writesPanel.show(id, pageText("Close"));
}

// The page's Who wrote asks about the cell chosen in the grid (none: -1), wherever the focus is.
handlers.set("WhoWrote1", async () => {
  await afterTimeMove(await machine.call("perform", commandIndex("WhoWrote1"), { ...sessionContext(), cell: chosenWord ?? -1 }, 0));
});

// ---- the syntax report and the next faulty line ----

function goToLine(line: number): void {
  if (line < 0 || line >= editor.state.doc.lines) return;
  const at = editor.state.doc.line(line + 1).from;
  editor.dispatch({ selection: { anchor: at }, effects: EditorView.scrollIntoView(at, { y: "center" }) });
  editor.focus();
}

const reportPanel = new ReportPanel(goToLine);

async function showReport(): Promise<void> {
  const { headline, entries, lines } = await machine.call("checkReport", editorText(), languageIndex());
  reportPanel.show(headline, entries, lines);
}
handlers.set("Report1", showReport);
handlers.set("NextError1", async () => {
  await liveSettled();
  const line = await machine.call("nextFaulty", cursorLine());
  if (line >= 0) goToLine(line);
  else status(pageText("NoFaultyLine"));
});

// ---- the breakpoint list ----

const breakpointsPanel = new BreakpointsPanel(machine, showState, enqueue, pageText);
handlers.set("Breakpoints1", () => breakpointsPanel.panel.show());

// ---- tests ----

const testsPanel = new TestsPanel();
let caseFile: { bytes: Uint8Array<ArrayBuffer>; name: string } | null = null;

// The case file: one of the samples' or one from this computer; null when none was chosen.
async function chooseCaseFile(): Promise<{ bytes: Uint8Array<ArrayBuffer>; name: string } | null> {
  const index = await samples();
  const choices = [pageText("CaseFromDisk"), ...index.filter((s) => s.cases).map((s) => s.cases!)];
  const chosen = await choose(pageText("BundledCases"), choices);
  if (chosen < 0) return null;
  if (chosen === 0) {
    const file = await chooseFile($<HTMLInputElement>("CaseOD"));
    if (!file) return null;
    return { bytes: new Uint8Array(await file.arrayBuffer()), name: file.name };
  }
  const path = choices[chosen];
  const bytes = new Uint8Array(await (await fetch(`Samples/${path}`)).arrayBuffer());
  return { bytes, name: path.split("/").pop()! };
}

// The cases run in a worker of their own, as the window grades in a thread: Stop or Esc ends
// it at once, and the next Run tests starts another.
let grader: MachineClient | null = null;
let stopTests: (() => void) | null = null;

handlers.set("RunTests1", async () => {
  const file = await chooseCaseFile();
  if (!file) return;
  const cases = await machine.call("setCases", file.bytes.slice(), file.name, languageIndex());
  if (cases.error) {
    await message("Error", cases.error);
    return;
  }
  caseFile = file;
  const tested = await machine.call("tested", editorText());
  testsPanel.showRunning(cases, file.name);
  // As during Execute, and Execute itself waits too: the text and the machine stay as they are.
  disableForRun();
  setAvailable("Run2", false);
  const stopped = new Promise<null>((resolve) => (stopTests = () => resolve(null)));
  const worker = grader ??= new MachineClient("worker.js");
  const graded = worker.ready.then(() =>
    worker.call("grade", file.bytes.slice(), file.name, tested.lines, tested.symbolic, languageIndex()));
  try {
    const result = await Promise.race([graded, stopped]);
    if (result === null) {
      worker.terminate();
      grader = null;
    }
    testsPanel.show(cases, file.name, result);
  } finally {
    stopTests = null;
    updateCommands();
  }
});
testsPanel.onStop = () => stopTests?.();
testsPanel.onChosen = (index) => enqueue(async () => {
  if (running || !caseFile) return;
  const reply = await machine.call("input", "LoadCase", index, "", sessionContext(true));
  // The case's program is the editor's text, loaded.
  if (reply.list.some((effect) => effect.kind === "ShowMachine")) textLoaded = true;
  await apply(reply);
});

// ---- the Edit menu, on the program text ----

handlers.set("EditUndo1", () => void undo(editor));
handlers.set("EditRedo1", () => void redo(editor));
handlers.set("SelectAll1", () => {
  editor.focus();
  selectAll(editor);
});
// The menu's Cut and Copy go through the browser's own, as Ctrl+X and Ctrl+C in the text do.
handlers.set("Cut1", () => {
  editor.focus();
  document.execCommand("cut");
});
handlers.set("Copy1", () => {
  editor.focus();
  document.execCommand("copy");
});
handlers.set("Paste1", async () => {
  editor.focus();
  try {
    const text = await navigator.clipboard.readText();
    editor.dispatch(editor.state.replaceSelection(text));
  } catch {
    // The browser keeps the clipboard from the page; Ctrl+V in the text still pastes.
  }
});
handlers.set("Find1", () => void openSearchPanel(editor));
handlers.set("GoToLine1", () => void gotoLine(editor));

// ---- zoom ----

handlers.set("ZoomIn1", () => {
  const next = tables.zoomSteps.find((p) => p > zoom);
  if (next) setZoom(next);
});
handlers.set("ZoomOut1", () => {
  const next = [...tables.zoomSteps].reverse().find((p) => p < zoom);
  if (next) setZoom(next);
});
handlers.set("ZoomReset1", () => setZoom(tables.zoomSteps[0]));

// ---- the samples ----

interface SampleEntry {
  file: string;
  description: string;
  cases: string | null; // its case file, under Samples/
}

const samples = () => fetch("Samples/index.json").then((r) => r.json() as Promise<SampleEntry[]>, () => [] as SampleEntry[]);

handlers.set("OpenSample1", async () => {
  const list = await samples();
  const chosen = await choose(pageText("SamplesTitle"), list.map((s) =>
    `${s.file}: ${s.description}${s.cases ? ` (${fillIn(pageText("SampleCases"), s.cases.split("/").pop()!)})` : ""}`));
  if (chosen < 0) return;
  // Opened as Open opens a file, the file being the sample.
  const name = list[chosen].file;
  await machine.call("giveBytes", name, new Uint8Array(await (await fetch(`Samples/${name}`)).arrayBuffer()));
  await sessionCommand("Open1", true, { open: name });
});

// ---- links ----

const kViewNames = ["hex", "decimal", "instructions"];

handlers.set("CopyLink1", async () => {
  const view = [...(tracePanel.panel.visible ? ["trace"] : []), ...(explainPanel.panel.visible ? ["explain"] : []),
    ...(view_() !== 0 ? [kViewNames[view_()]] : [])];
  const link = linkOf(location.origin + location.pathname, {
    text: editorText(), step: state?.steps ?? 0, lang: language, scheme, view,
  });
  try {
    await navigator.clipboard.writeText(link);
    status(pageText("LinkCopied"));
  } catch {
    // No clipboard here: the link shows to be copied by hand.
    await message("Information", `${pageText("LinkTitle")}:\n${link}`);
  }
});
const view_ = () => view;

// A link's program, at its step and with its views; a link that does not decode changes nothing.
async function openLink(): Promise<void> {
  const link = readLink(location.hash);
  if (link === null) return;
  if (link === "bad") {
    await message("Error", pageText("BadLink"));
    return;
  }
  if (offered(link.lang)) chooseLanguage(link.lang!);
  if (link.scheme && schemeNames().includes(link.scheme)) chooseScheme(link.scheme as Scheme);
  setEditorText(link.text);
  status("");
  for (const v of link.view) {
    if (v === "trace") tracePanel.panel.show();
    else if (v === "explain") explainPanel.panel.show();
    else if (kViewNames.includes(v)) await chooseView(kViewNames.indexOf(v));
  }
  if (link.step > 0) {
    await reloading();
    if (!state || state.steps !== 0) return;
    const reply = await machine.call("runFor", link.step);
    showState(reply.state);
    updateCommands();
  }
}

// ---- what the browser keeps until the next visit ----

let keepTimer = 0;
let keepReady = false; // nothing is kept before the last visit's state is back

// The breakpoint list as last asked for, so that leaving the page keeps it at once.
let keptBreakpoints: Kept["breakpoints"] = [];

function keepSoon(): void {
  if (!keepReady) return;
  void machine.call("breakpointList").then((list) => (keptBreakpoints = list), () => {});
  clearTimeout(keepTimer);
  keepTimer = window.setTimeout(keepNow, 200);
}

function keepNow(): void {
  if (!keepReady) return;
  clearTimeout(keepTimer);
  const text = editorText();
  const kept: Kept = {
    text, fileName, changed: modified(), breakpoints: keptBreakpoints,
    language, scheme, zoom, panels: [...document.querySelectorAll<HTMLElement>("#Panels .panel:not([hidden])")].map((p) => p.id),
  };
  if (!keep(kept) && text !== "") status(pageText("NotKept"));
}

// linked: a link's program comes instead of the kept text.
async function restore(linked: boolean): Promise<void> {
  const kept = readKept();
  if (!kept) return;
  if (offered(kept.language)) chooseLanguage(kept.language!);
  if (typeof kept.scheme === "string" && schemeNames().includes(kept.scheme)) chooseScheme(kept.scheme as Scheme);
  if (typeof kept.zoom === "number" && tables.zoomSteps.includes(kept.zoom)) setZoom(kept.zoom);
  for (const b of Array.isArray(kept.breakpoints) ? kept.breakpoints : []) {
    if (typeof b?.cell !== "number" || b.cell < 0 || b.cell >= kMemorySize) continue;
    if (b.half === 2) await machine.call("toggleWatch", b.cell);
    else if (b.half === 0 || b.half === 1) {
      await machine.call("toggleBreakpoint", b.cell, b.half);
      if (b.enabled === false) await machine.call("enableBreakpoint", b.cell, b.half, false);
    }
  }
  showState(await machine.call("state"));
  for (const id of Array.isArray(kept.panels) ? kept.panels : []) {
    if (id === "TracePanel") tracePanel.panel.show();
    else if (id === "ExplainPanel") explainPanel.panel.show();
    else if (id === "BreakpointsPanel") breakpointsPanel.panel.show();
  }
  if (!linked && typeof kept.text === "string" && kept.text !== "") {
    // The session has the text, from its file as saved unless it had changed since.
    await machine.call("restoreText", kept.text, typeof kept.fileName === "string" ? kept.fileName : "", kept.changed === true);
    setEditorText(kept.text);
    syncText();
    updateCommands();
    status(pageText("Restored"));
  }
}

// ---- the speed of Execute ----

// Steps a second; 0 runs at full speed. The presets are the session's.
let speed = 0;

function setSpeed(next: number): void {
  speed = next;
  const select = document.getElementById("SpeedSB") as HTMLSelectElement | null;
  if (select) select.value = String(next);
  for (const preset of tables.speedPresets) menus.items.get(`Speed${preset}`)?.setAttribute("aria-checked", String(preset === next));
}

function buildSpeedControl(): HTMLElement {
  const select = el("select", { id: "SpeedSB" }) as HTMLSelectElement;
  for (const preset of tables.speedPresets) select.append(el("option", { value: String(preset) }));
  select.addEventListener("change", () => setSpeed(Number(select.value)));
  return select;
}

// The Run menu's presets, as the window's Speed submenu has them.
const speedItems = () => tables.speedPresets.map((preset) =>
  menus.item(`Speed${preset}`, "menuitemradio", null, "", () => setSpeed(preset)));

function labelSpeedControl(): void {
  const select = $<HTMLSelectElement>("SpeedSB");
  const caption = (preset: number) => (preset === 0 ? pageText("FullSpeed") : `${preset}${pageText("SpeedSuffix")}`);
  for (const option of select.options) option.textContent = caption(Number(option.value));
  for (const preset of tables.speedPresets) {
    const item = menus.items.get(`Speed${preset}`);
    if (item) labelItem(item.id, `${pageText("SpeedMenu")}: ${caption(preset)}`);
  }
  select.title = pageText("SpeedHint");
}

// ---- keyboard ----

const shortcuts = new Map<string, string>(); // key text -> command
const nativeKeys = new Set(["Cut1", "Copy1", "Paste1"]);
const textKeys = new Set(["EditUndo1", "EditRedo1", "SelectAll1"]);

function onKey(event: KeyboardEvent): void {
  if (document.querySelector("dialog[open]")) return;
  if (event.key === "Escape") {
    if (stopTests) {
      event.preventDefault();
      stopTests();
    } else if (running) {
      event.preventDefault();
      machine.stop();
    } else if (menus.openMenu) {
      event.preventDefault();
      menus.close(true);
    }
    return;
  }
  // Alt and a menu's first letter opens it, as a window's menu bar does.
  if (event.altKey && !event.ctrlKey && event.key.length === 1) {
    const top = menus.tops.find((t) => t.textContent?.[0]?.toLowerCase() === event.key.toLowerCase());
    if (top) {
      event.preventDefault();
      menus.close();
      top.click();
      return;
    }
  }
  // F4 is Check syntax in the window; inside the report it goes to the next entry.
  if (event.key === "F4" && !event.shiftKey && (event.target as HTMLElement).closest?.("#ReportEntries")) return;
  const name = shortcuts.get(keyText(event));
  if (!name) return;
  // The clipboard's keys stay the browser's everywhere, and in the text undo, redo and select
  // all stay the editor's own.
  if (nativeKeys.has(name)) return;
  if (textKeys.has(name) && editor.dom.contains(event.target as Node)) return;
  // Held back from the browser even when unavailable: F5 would reload the page.
  event.preventDefault();
  event.stopPropagation();
  menus.close();
  perform(name);
}

// ---- start-up ----

async function start(): Promise<void> {
  // Inside a course's page: the editor and the machine, with a link to the whole page.
  const search = new URLSearchParams(location.search);
  if (search.has("embed")) {
    document.body.classList.add("embed");
    search.delete("embed");
    const rest = search.toString();
    $<HTMLAnchorElement>("FullPage").href = `${location.pathname}${rest ? `?${rest}` : ""}${location.hash}`;
  }
  buildGrids();
  buildEditor();
  try {
    await machine.ready;
  } catch (error) {
    await message("Error", workerFailed(navigator.language, String(error instanceof Error ? error.message : error)));
    return;
  }
  checkText(0, 0, editorText());
  tables = await machine.call("commands");
  $<HTMLInputElement>("FileOD").accept = tables.openAccept;
  for (const [i, code] of tables.languages.entries()) allTexts[code] = await machine.call("texts", i);
  schemeColours = await machine.call("schemes");
  menus = new Menus($("Main_Form"), tables, {
    command: perform,
    choose: (choice, index) => {
      if (choice === Choice.Scheme) chooseScheme(schemeNames()[index] as Scheme);
      else chooseLanguage(tables.languages[index]);
    },
    zoom: setZoom,
    valueView: (i) => menus.item(kViews()[i], "menuitemradio", null, "", () => enqueue(() => chooseView(i))),
    speed: buildSpeedControl,
    speedItems,
  });
  menus.buildMenuBar($("MainMenu"));
  const pageItem = (name: string) => menus.item(name, "menuitem", null, "", () => perform(name));
  menus.items.get("Open1")!.after(pageItem("OpenSample1"));
  menus.items.get("Save1")!.after(pageItem("CopyLink1"));
  menus.buildToolBar($("TopTB"));
  for (const info of tables.commands) {
    for (const key of info.shortcut.split("; ")) if (key) shortcuts.set(key, info.menuItem);
  }
  buildChoiceMenu();
  chooseScheme("Classic");
  chooseLanguage("en");
  setZoom(tables.zoomSteps[0]);
  setSpeed(0);
  $("About_OK").addEventListener("click", () => $<HTMLDialogElement>("About_Form").close());
  window.addEventListener("keydown", onKey, true);
  // Leaving with a changed text: the browser asks in its own words.
  window.addEventListener("beforeunload", (event) => {
    if (modified()) event.preventDefault();
  });
  document.addEventListener("mousedown", (event) => {
    const open = menus.openMenu;
    if (open && !open.menu.contains(event.target as Node) && !open.opener.contains(event.target as Node)) menus.close();
  });
  for (const [i, code] of tables.languages.entries()) fullStatus[code] = await machine.call("historyFullStatus", i);
  showState(await machine.call("state"));
  updateCommands();
  await chooseView(0);
  const link = readLink(location.hash);
  await restore(link !== null && link !== "bad");
  await openLink();
  keepReady = true;
  panelEvents.changed = () => {
    fitLayout();
    keepSoon();
  };
  window.addEventListener("resize", fitLayout);
  fitLayout();
  // Offline after one visit; a failure only leaves the page online-only.
  navigator.serviceWorker?.register("sw.js").catch(() => {});
  keptBreakpoints = await machine.call("breakpointList");
  window.addEventListener("pagehide", keepNow);
  document.body.dataset.ready = String(Math.round(performance.now()));
}

void start();

// The window: editor, machine display, tool bar and main menu, and the commands behind them.
import { defaultKeymap, history, historyKeymap } from "@codemirror/commands";
import { Compartment, EditorState } from "@codemirror/state";
import { EditorView, keymap } from "@codemirror/view";

import {
  available, availability, type Command, commands, exitPicture, interfacePicture,
  languagePicture, mainMenu, shortcutOf, toolBar,
} from "./commands";
import { askSave, askSaveName, chooseFile, confirm, download, message, type MessageKind, report } from "./dialogs";
import { Fill, live, liveEditor, placeOf, refresh, setLines } from "./live_editor";
import { MachineClient } from "./machine";
import { type MachineState, type Message, Outcome, type Requests, type RunReply } from "./protocol";
import { applyScheme, type Scheme } from "./schemes";
import {
  type Bilingual, captions, debugTexts, fill, hints, type Language, menuCaptions, messages, pick,
  popupCaptions, stepsStatus, stopCaption, stopHint,
} from "./texts";

const kMemorySize = 1024;
// The largest file the editor takes, as in the window: a million lines take seconds to show.
const kMaxEditorFileMb = 16;

const $ = <T extends HTMLElement = HTMLElement>(id: string) => document.getElementById(id) as T;
const el = <K extends keyof HTMLElementTagNameMap>(tag: K, props: Partial<Record<string, string>> = {}, ...children: (Node | string)[]) => {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) if (v !== undefined) e.setAttribute(k, v);
  e.append(...children);
  return e;
};
const picture = (n: number) => el("img", { src: `icons/tool${String(n).padStart(2, "0")}.png`, alt: "", width: "16", height: "16" });

// ---- interface state: the language and scheme choices, held by their check marks ----

let language: Language = "en";
let scheme: Scheme = "Classic";
let schemeApplied = false;
const english = () => language === "en";
const say = (text: Bilingual) => pick(text, language);

let state: MachineState | null = null;
let running = false;
// The text as last opened, saved or started with, and its file's name.
let savedText = "";
let fileName = "";

const machine = new MachineClient("worker.js");

// ---- building the window ----

const buttons = new Map<string, HTMLButtonElement>();
const menuItems = new Map<string, HTMLElement>();
const commandOf = new Map<string, Command>();
const handlers = new Map<Command, () => Promise<void> | void>();
const radios: Record<string, { popup: HTMLElement; menu: HTMLElement }> = {};
let openMenu: { menu: HTMLElement; opener: HTMLElement } | null = null;

function closeMenu(): void {
  if (!openMenu) return;
  openMenu.menu.hidden = true;
  openMenu.opener.setAttribute("aria-expanded", "false");
  openMenu = null;
}

function showMenu(menu: HTMLElement, opener: HTMLElement): void {
  const wasOpen = openMenu?.menu === menu;
  closeMenu();
  if (wasOpen) return;
  const r = opener.getBoundingClientRect();
  const root = $("Main_Form").getBoundingClientRect();
  menu.style.left = `${r.left - root.left}px`;
  menu.style.top = `${r.bottom - root.top}px`;
  menu.hidden = false;
  opener.setAttribute("aria-expanded", "true");
  openMenu = { menu, opener };
  (menu.querySelector('[role^="menuitem"]:not([aria-disabled="true"])') as HTMLElement | null)?.focus();
}

function menuItem(name: string, role: "menuitem" | "menuitemradio" | "menuitemcheckbox", pictureIndex: number | null, shortcut: string, action: () => void): HTMLElement {
  const item = el("div", { role, id: name, tabindex: "-1", class: "item" });
  item.append(pictureIndex === null ? el("span", { class: "check" }) : picture(pictureIndex));
  item.append(el("span", { class: "label" }), el("span", { class: "shortcut" }, shortcut));
  if (shortcut) item.setAttribute("aria-keyshortcuts", shortcut.replace("Ctrl", "Control"));
  const activate = () => {
    if (item.getAttribute("aria-disabled") === "true") return;
    closeMenu();
    action();
  };
  item.addEventListener("click", activate);
  item.addEventListener("keydown", (event) => {
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      activate();
    } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      const all = [...item.parentElement!.querySelectorAll<HTMLElement>('[role^="menuitem"]')];
      const next = all[(all.indexOf(item) + (event.key === "ArrowDown" ? 1 : all.length - 1)) % all.length];
      next.focus();
    }
  });
  menuItems.set(name, item);
  return item;
}

function buildMenus(): void {
  const bar = $("MainMenu");
  for (const { menu, items } of mainMenu) {
    const opener = el("button", { role: "menuitem", id: menu, "aria-haspopup": "menu", "aria-expanded": "false", class: "top" });
    const list = el("div", { role: "menu", class: "menu", "aria-labelledby": menu });
    list.hidden = true;
    for (const name of items) {
      if (name === "") {
        list.append(el("div", { role: "separator", class: "separator" }));
        continue;
      }
      const info = commands.find((c) => c.menuItem === name);
      if (info) {
        commandOf.set(name, info.command);
        // The menu item clicks the tool button, so both run one handler.
        list.append(menuItem(name, "menuitem", info.picture, info.shortcut, () => buttons.get(info.button)!.click()));
      } else if (name in debugItems) {
        const { role, shortcut, action } = debugItems[name];
        list.append(menuItem(name, role, null, shortcut, () => {
          if (menuItems.get(name)!.getAttribute("aria-disabled") !== "true") action();
        }));
      } else if (name === "Exit1") {
        list.append(menuItem(name, "menuitem", exitPicture, "", () => window.close()));
      } else {
        const popupName = name.slice(0, -1);
        const item = menuItem(name, "menuitemradio", null, "", () => radios[popupName].popup.click());
        radios[popupName] = { ...radios[popupName], menu: item };
        list.append(item);
      }
    }
    opener.addEventListener("click", () => showMenu(list, opener));
    opener.addEventListener("mouseenter", () => {
      if (openMenu && openMenu.opener !== opener) showMenu(list, opener);
    });
    bar.append(opener);
    $("Main_Form").append(list);
  }
}

function popup(id: string, items: string[], pick: (name: string) => void): HTMLElement {
  const list = el("div", { role: "menu", class: "menu", id });
  list.hidden = true;
  for (const name of items) {
    const item = menuItem(name, "menuitemradio", null, "", () => pick(name));
    radios[name] = { ...radios[name], popup: item };
    list.append(item);
  }
  $("Main_Form").append(list);
  return list;
}

function buildToolBar(): void {
  const bar = $("TopTB");
  const interfaceMenu = popup("InterfaceMenu", ["Classic", "Simple", "Hardcore"], (n) => chooseScheme(n as Scheme));
  const languageMenu = popup("LanguageMenu", ["English", "Russian"], (n) => chooseLanguage(n === "English" ? "en" : "ru"));
  for (const name of toolBar) {
    if (name === "") {
      bar.append(el("span", { class: "separator", role: "separator" }));
      continue;
    }
    const info = commands.find((c) => c.button === name);
    const drop = name === "InterfaceButton" ? interfaceMenu : name === "LanguageButton" ? languageMenu : null;
    const b = el("button", { id: name, type: "button", class: drop ? "drop" : "" });
    b.append(picture(info ? info.picture : drop === interfaceMenu ? interfacePicture : languagePicture));
    if (drop) {
      b.append(el("span", { class: "arrow" }, "▾"));
      b.setAttribute("aria-haspopup", "menu");
      b.setAttribute("aria-expanded", "false");
      b.addEventListener("click", () => showMenu(drop, b));
    } else if (info) {
      commandOf.set(name, info.command);
      b.addEventListener("click", () => perform(info.command));
    }
    buttons.set(name, b);
    bar.append(b);
  }
}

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
    enqueue(() => showGridMenu(Number(td.dataset.word), td, event));
  });
  const tip = (td: HTMLElement, word: () => Uint8Array | null) => {
    td.addEventListener("mouseenter", () => {
      const bytes = word();
      if (!bytes) return;
      void machine.call("valueTooltip", bytes.slice(), english()).then((text) => (td.title = text));
    });
  };
  memoryCells.forEach((td, i) => tip(td, () => (state ? state.memory.subarray(i * 5, i * 5 + 5) : null)));
  tip(registerCells[0], () => state?.ac ?? null);
  tip(registerCells[1], () => state?.mq ?? null);
}

// ---- breakpoints, watched cells and the value view ----

const kViews = ["HexView1", "DecimalView1", "InstructionsView1"];
let view = 0;
let textLoaded = false; // the machine holds what the editor's text loads to

const debugItems: Record<string, { role: "menuitem" | "menuitemradio"; shortcut: string; action: () => void }> = {
  ToggleBreak1: { role: "menuitem", shortcut: "F2", action: () => enqueue(toggleAtCursor) },
  ToggleWatch1: { role: "menuitem", shortcut: "Ctrl+F2", action: () => enqueue(watchAtCursor) },
  Continue1: {
    role: "menuitem", shortcut: "", action: () => enqueue(async () => {
      if (!running && !buttons.get("RunButton")!.disabled) await startRun();
    }),
  },
  RunToCursor1: { role: "menuitem", shortcut: "F10", action: () => enqueue(runToCursor) },
  HexView1: { role: "menuitemradio", shortcut: "", action: () => enqueue(() => chooseView(0)) },
  DecimalView1: { role: "menuitemradio", shortcut: "", action: () => enqueue(() => chooseView(1)) },
  InstructionsView1: { role: "menuitemradio", shortcut: "", action: () => enqueue(() => chooseView(2)) },
};

async function chooseView(next: number): Promise<void> {
  view = next;
  kViews.forEach((name, i) => menuItems.get(name)!.setAttribute("aria-checked", String(i === next)));
  shownMemory = null;
  showState(await machine.call("setView", next));
}

async function toggleBreakpoint(line: number): Promise<void> {
  if (running) return;
  const place = placeOf(line);
  if (!place || place.fill !== Fill.Half) {
    $("StatusBar").textContent = say(debugTexts.noInstructionLine);
    return;
  }
  showState(await machine.call("toggleBreakpoint", place.cell, place.half));
}

const cursorLine = () => editor.state.doc.lineAt(editor.state.selection.main.head).number - 1;
const toggleAtCursor = () => toggleBreakpoint(cursorLine());

// The cell the line with the cursor fills, an instruction's or a number's.
async function watchAtCursor(): Promise<void> {
  if (running) return;
  const place = placeOf(cursorLine());
  if (!place || place.fill === Fill.None) {
    $("StatusBar").textContent = say(debugTexts.noCellLine);
    return;
  }
  showState(await machine.call("toggleWatch", place.cell));
}

async function runToCursor(): Promise<void> {
  if (running || menuItems.get("RunToCursor1")!.getAttribute("aria-disabled") === "true") return;
  const place = placeOf(cursorLine());
  if (!place || place.fill !== Fill.Half) {
    $("StatusBar").textContent = say(debugTexts.noInstructionLine);
    return;
  }
  await startRun({ cell: place.cell, half: place.half });
}

let gridMenu: HTMLElement;

function buildGridMenu(): void {
  gridMenu = el("div", { role: "menu", class: "menu", id: "GridMenu" });
  gridMenu.hidden = true;
  const item = (name: string, action: () => Promise<void>) =>
    gridMenu.append(menuItem(name, "menuitemcheckbox", null, "", () => enqueue(action)));
  item("BreakLeft", () => gridToggle(0));
  item("BreakRight", () => gridToggle(1));
  gridMenu.append(el("div", { role: "separator", class: "separator" }));
  item("WatchCell", async () => showState(await machine.call("toggleWatch", gridWord)));
  $("Main_Form").append(gridMenu);
}

let gridWord = 0;
let gridPositions = ["$000:L", "$000:R", "$000"]; // the halves and the cell, as the core writes them

function labelGridMenu(): void {
  const label = (name: string, text: string, checked: boolean) => {
    const item = menuItems.get(name)!;
    item.querySelector(".label")!.textContent = text;
    item.setAttribute("aria-label", text);
    item.setAttribute("aria-checked", String(checked));
  };
  const marks = state;
  label("BreakLeft", fill(say(debugTexts.breakItem), gridPositions[0]), marks?.breakpoints[gridWord * 2] === 1);
  label("BreakRight", fill(say(debugTexts.breakItem), gridPositions[1]), marks?.breakpoints[gridWord * 2 + 1] === 1);
  label("WatchCell", fill(say(debugTexts.watchItem), gridPositions[2]), marks?.watched[gridWord] === 1);
}
const gridToggle = async (half: number) => showState(await machine.call("toggleBreakpoint", gridWord, half));

async function showGridMenu(word: number, td: HTMLElement, event: MouseEvent): Promise<void> {
  if (running || !state) return;
  gridWord = word;
  gridPositions = [await machine.call("positionText", word, 0), await machine.call("positionText", word, 1),
    await machine.call("cellText", word)];
  labelGridMenu();
  closeMenu();
  const root = $("Main_Form").getBoundingClientRect();
  gridMenu.style.left = `${event.clientX - root.left}px`;
  gridMenu.style.top = `${event.clientY - root.top}px`;
  gridMenu.hidden = false;
  openMenu = { menu: gridMenu, opener: td };
  (gridMenu.querySelector('[role^="menuitem"]') as HTMLElement).focus();
}

// The marks of each word: breakpoints in its halves, watched, the half that runs next, and
// whether the last command changed it.
let shownMarks: string[] = [];

function showMarks(next: MachineState): void {
  const halted = next.cell >= kMemorySize;
  for (let i = 0; i < kMemorySize; ++i) {
    let marks = "";
    if (next.breakpoints[i * 2]) marks += " bp-l";
    if (next.breakpoints[i * 2 + 1]) marks += " bp-r";
    if (next.watched[i]) marks += " watched";
    if (!halted && next.cell === i) marks += next.half === 0 ? " cur-l" : " cur-r";
    if (next.changed[i + 2]) marks += " changed";
    if (shownMarks[i] !== marks) {
      memoryCells[i].className = marks.trim();
      shownMarks[i] = marks;
    }
  }
  registerCells[0].classList.toggle("changed", next.changed[0] === 1);
  registerCells[1].classList.toggle("changed", next.changed[1] === 1);
  live.breakpoints = next.breakpoints;
  live.currentLine = textLoaded ? next.line : -1;
  editor.dispatch({ effects: refresh.of(null) });
}

// ---- the editor ----

const readOnly = new Compartment();
let editor: EditorView;

function buildEditor(): void {
  editor = new EditorView({
    parent: $("TextRE"),
    state: EditorState.create({
      doc: "",
      extensions: [
        history(),
        keymap.of([...defaultKeymap, ...historyKeymap]),
        readOnly.of(EditorState.readOnly.of(false)),
        EditorView.contentAttributes.of({ "aria-labelledby": "TextGB-caption", spellcheck: "false" }),
        liveEditor((line) => enqueue(() => toggleBreakpoint(line))),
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
          updateTitle();
          checkText(first, removed, doc.sliceString(doc.lineAt(fromB).from, doc.lineAt(toB).to));
        }),
      ],
    }),
  });
}

// The core's live check follows the editor edit by edit; only the answer to the latest edit
// is shown, the earlier ones being of texts that are gone.
let liveVersion = 0;

function checkText(first: number, removed: number, text: string): void {
  const version = ++liveVersion;
  void machine.ready.then(() => machine.call("liveReplace", first, removed, text)).then((lines) => {
    if (version !== liveVersion) return;
    setLines(lines);
    editor.dispatch({ effects: refresh.of(null) });
  }, () => {});
}

const editorText = () => editor.state.doc.toString();

function setEditorText(text: string): void {
  editor.dispatch({ changes: { from: 0, to: editor.state.doc.length, insert: text } });
}

// ---- ShowState and UpdateCommands ----

const hexPairs = Array.from({ length: 256 }, (_, b) => b.toString(16).toUpperCase().padStart(2, "0"));
const wordText = (bytes: Uint8Array, at = 0) =>
  `${hexPairs[bytes[at]]} ${hexPairs[bytes[at + 1]]} ${hexPairs[bytes[at + 2]]} ${hexPairs[bytes[at + 3]]} ${hexPairs[bytes[at + 4]]}`;
let shownMemory: Uint8Array | null = null;

function showState(next: MachineState): void {
  const began = performance.now();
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
  document.body.dataset.showStateMs = (performance.now() - began).toFixed(3);
}

function setAvailable(command: Command, on: boolean): void {
  const info = commands.find((c) => c.command === command)!;
  buttons.get(info.button)!.disabled = !on;
  menuItems.get(info.menuItem)!.setAttribute("aria-disabled", String(!on));
}

// The status line while the history is full, in both languages, from the core.
let fullStatus: Bilingual = ["", ""];

function updateCommands(): void {
  const steps = state ? state.steps : 0;
  const cell = state ? state.cell : 0;
  const full = state ? state.full : false;
  for (const { command } of commands) setAvailable(command, available(command, steps, cell, full));
  // As the window's: Continue and Run to cursor as Execute, the rest whenever no run is going on.
  for (const name of Object.keys(debugItems)) {
    const on = name === "Continue1" || name === "RunToCursor1" ? available("Run", steps, cell, full) : true;
    menuItems.get(name)!.setAttribute("aria-disabled", String(!on));
  }
  editor.dispatch({ effects: readOnly.reconfigure(EditorState.readOnly.of(steps > 0)) });
  // Execute and Make next step are unavailable then; the status line says why.
  $("StatusBar").textContent = full ? say(fullStatus) : "";
}

function disableForRun(): void {
  for (const { command } of commands) setAvailable(command, availability[command][1]);
  for (const name of Object.keys(debugItems)) menuItems.get(name)!.setAttribute("aria-disabled", "true");
  editor.dispatch({ effects: readOnly.reconfigure(EditorState.readOnly.of(true)) });
}

// ---- colour schemes and languages ----

function check(name: string, on: boolean): void {
  radios[name].menu.setAttribute("aria-checked", String(on));
  radios[name].popup.setAttribute("aria-checked", String(on));
}

function chooseScheme(next: Scheme): void {
  if (next === scheme && schemeApplied) return;
  scheme = next;
  schemeApplied = true;
  for (const s of ["Classic", "Simple", "Hardcore"]) check(s, s === next);
  applyScheme($("Main_Form"), next);
  document.body.dataset.scheme = next;
}

function assignTexts(): void {
  for (const [name, text] of Object.entries(menuCaptions)) {
    const item = menuItems.get(name);
    if (!item) {
      $(name).textContent = say(text); // a top-level menu
      continue;
    }
    item.querySelector(".label")!.textContent = say(text);
    item.setAttribute("aria-label", say(text));
  }
  for (const [name, text] of Object.entries(hints)) {
    const b = buttons.get(name)!;
    b.title = say(text);
    b.setAttribute("aria-label", say(text));
  }
  for (const [name, text] of Object.entries(popupCaptions)) {
    radios[name].popup.querySelector(".label")!.textContent = say(text);
    radios[name].popup.setAttribute("aria-label", say(text));
  }
  for (const id of ["TextGB", "RegistersGB", "CurrentGB", "MemoryGB"]) $(`${id}-caption`).textContent = say(captions[id]);
  $("CurrentCode").textContent = say(captions.CurrentCode);
  $("CurrentCommand").textContent = say(captions.CurrentCommand);
  $("About_Form-caption").textContent = say(captions.About_Form);
  updateTitle();
  document.documentElement.lang = language;
  labelGridMenu();
  const shown = language;
  void machine.ready.then(() => Promise.all([0, 1, 2].map((code) => machine.call("lineErrorText", code, shown === "en"))))
    .then((texts) => {
      if (shown !== language) return;
      live.errorText = (code) => texts[code];
      editor.dispatch({ effects: refresh.of(null) });
    }, () => {});
  if (running) showRunLook(true);
  else if (state?.full) $("StatusBar").textContent = say(fullStatus);
}


function chooseLanguage(next: Language): void {
  if (next === language && document.body.dataset.language !== undefined) return;
  language = next;
  check("English", next === "en");
  check("Russian", next === "ru");
  assignTexts();
  document.body.dataset.language = next;
}

// ---- commands ----

// Commands take their turn one after another, as the window's events do while a handler runs;
// each is checked for availability when its turn comes.
let queue: Promise<void> = Promise.resolve();

function perform(command: Command): void {
  if (command === "Run" && running) {
    machine.stop();
    return;
  }
  const info = commands.find((c) => c.command === command)!;
  queue = queue.then(async () => {
    if (buttons.get(info.button)!.disabled) return;
    try {
      await handlers.get(command)!();
    } catch (error) {
      await message("Error", String(error instanceof Error ? error.message : error));
    }
  });
}

function enqueue(work: () => Promise<void>): void {
  queue = queue.then(work).catch((error) => message("Error", String(error instanceof Error ? error.message : error)));
}

async function readFile(): Promise<string | null> {
  const file = await chooseFile($<HTMLInputElement>("FileOD"));
  if (!file) return null;
  if (file.size > kMaxEditorFileMb * 1024 * 1024) {
    await message("Error", fill(say(messages.tooLarge), file.name, kMaxEditorFileMb));
    return null;
  }
  let bytes: Uint8Array<ArrayBuffer>;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    await message("Error", fill(say(messages.notRead), file.name, String(error)));
    return null;
  }
  fileName = file.name;
  return machine.call("decodeText", bytes);
}

// The guard against lost work, as the window's: the save question before a changed text goes,
// and the title that names the text's file and marks a changed text.
// The length tells most edits apart without copying a long text.
const modified = () => editor.state.doc.length !== savedText.length || editorText() !== savedText;

function updateTitle(): void {
  let title = say(captions.Main_Form);
  if (fileName) title += fill(say(messages.fileInTitle), fileName);
  if (modified()) title += say(messages.modifiedInTitle);
  if (document.title !== title) {
    document.title = title;
    $("Main_Form-caption").textContent = title;
  }
}

function setSavedText(name: string): void {
  savedText = editorText();
  fileName = name;
  updateTitle();
}

async function mayDiscardText(): Promise<boolean> {
  if (!modified()) return true;
  switch (await askSave(say(messages.saveChanges))) {
    case "save": return saveText();
    case "discard": return true;
    default: return false;
  }
}

// The file's text into the editor, after the save question; false when nothing was read.
async function readIntoEditor(): Promise<boolean> {
  if (!(await mayDiscardText())) return false;
  const text = await readFile();
  if (text === null) return false;
  setEditorText(text);
  setSavedText(fileName);
  return true;
}

async function reloading(): Promise<void> {
  const reply = await machine.call("load", editorText(), english());
  if (reply.error === "noMemory") await message("Error", say(messages.noMemory));
  else await tell(reply.message);
  textLoaded = true;
  showState(reply.state);
  updateCommands();
}

async function tell(m: Message | null): Promise<void> {
  if (m) await message(m.kind, m.text);
}

async function failedStep(failure: Message | null, failed: MachineState): Promise<void> {
  // The box shows over the machine as it stands at the failed instruction; the reload then
  // discards the run.
  showState(failed);
  await tell(failure);
  await reloading();
}

// The name the download got, or null when none was made.
async function saveBytes(suggested: string, parts: () => Promise<BlobPart[] | null>): Promise<string | null> {
  const name = await askSaveName(suggested);
  if (name === null) return null;
  const bytes = await parts();
  if (bytes === null) {
    await message("Error", say(messages.noMemory));
    return null;
  }
  const saved = await machine.call("applyTxtRule", name);
  download(saved, bytes);
  return saved;
}

async function saveText(): Promise<boolean> {
  const { bytes, unmappableLine } = await machine.call("encodeText", editorText());
  // Writing "?" for what Windows-1251 cannot hold would lose it without a word.
  if (unmappableLine > 0) {
    await message("Warning", fill(say(messages.notSaved), unmappableLine));
    return false;
  }
  const saved = await saveBytes(fileName || "program.txt", async () => [bytes]);
  if (saved === null) return false;
  setSavedText(saved);
  return true;
}

function showRunLook(on: boolean): void {
  const button = buttons.get("RunButton")!;
  const item = menuItems.get("Run2")!;
  button.classList.toggle("stop", on);
  item.classList.toggle("stop", on);
  const hint = on ? say(stopHint) : say(hints.RunButton);
  const caption = on ? say(stopCaption) : say(menuCaptions.Run2);
  button.title = hint;
  button.setAttribute("aria-label", hint);
  item.querySelector(".label")!.textContent = caption;
  item.setAttribute("aria-label", caption);
  $("StatusBar").textContent = "";
}

function showProgress(steps: number): void {
  $("StatusBar").textContent = fill(say(stepsStatus), steps);
}

handlers.set("New", async () => {
  if (!(await confirm(say(messages.newText))) || !(await mayDiscardText())) return;
  setEditorText("");
  setSavedText("");
});
handlers.set("Open", async () => {
  await readIntoEditor();
});
handlers.set("Save", async () => {
  await saveText();
});
handlers.set("Print", async () => {
  if (!(await confirm(say(messages.print)))) return;
  const area = $("PrintArea");
  const lines = editorText().split("\n");
  if (lines.length > 0 && lines[lines.length - 1] === "") lines.pop();
  area.textContent = lines.join("\n");
  window.print();
});
handlers.set("Normalize", async () => {
  const { lines, unmappableLine } = await machine.call("normalizeText", editorText());
  if (unmappableLine > 0) {
    await message("Warning", fill(say(messages.notNormalized), unmappableLine));
    return;
  }
  if (lines.length === 0) return;
  const doc = editor.state.doc;
  const changes = [];
  // Only the lines that change, so that the editor's undo has little to keep.
  if (lines.length <= doc.lines) {
    for (let i = 0; i < lines.length; ++i) {
      const line = doc.line(i + 1);
      if (line.text !== lines[i]) changes.push({ from: line.from, to: line.to, insert: lines[i] });
    }
  }
  if (changes.length > 0) editor.dispatch({ changes });
});
handlers.set("Check", async () => {
  const { headline, entries } = await machine.call("checkReport", editorText(), english());
  if (entries === "") await message("Information", headline);
  else await report(headline, entries);
});
handlers.set("Load", reloading);
handlers.set("Reset", reloading);
handlers.set("OpenDump", async () => {
  if (await readIntoEditor()) await reloading();
});
handlers.set("SaveDump", async () => {
  await saveBytes("configuration.txt", async () => [await machine.call("dump")]);
});
handlers.set("SaveLog", async () => {
  await saveBytes("log.txt", () => machine.call("log"));
});
handlers.set("ShowLog", async () => {
  const parts = await machine.call("log");
  if (parts === null) {
    await message("Error", say(messages.noMemory));
    return;
  }
  // The window opens "_log.txt" in the desktop's viewer; here a new tab is the viewer.
  const url = URL.createObjectURL(new Blob(parts, { type: "text/plain;charset=windows-1251" }));
  if (!window.open(url, "_blank")) download("_log.txt", parts);
  setTimeout(() => URL.revokeObjectURL(url), 600_000);
});
// The run goes on in the worker while the window answers: only its end takes a turn.
handlers.set("Run", startRun);

async function startRun(target: Requests["run"]["args"][0] = null): Promise<void> {
  if (running) return;
  running = true;
  disableForRun();
  showRunLook(true);
  showProgress(0);
  const before = state ? state.steps : 0;
  machine.onProgress = (steps) => {
    if (running) showProgress(steps - before);
  };
  machine.call("run", target).then(
    (reply) => enqueue(() => runFinished(reply)),
    (error: unknown) => enqueue(async () => {
      running = false;
      showRunLook(false);
      updateCommands();
      await message("Error", String(error));
    }),
  );
}

async function runFinished(reply: RunReply): Promise<void> {
  running = false;
  showRunLook(false);
  document.body.dataset.lastRunMs = reply.elapsedMs.toFixed(1);
  document.body.dataset.lastRunSteps = String(reply.state.steps);
  if (reply.outcome === Outcome.Failed) {
    await failedStep((await machine.call("runEnd", english())).message, reply.state);
    return;
  }
  showState(reply.state);
  updateCommands();
  if (reply.outcome === Outcome.NoMemory) {
    await message("Error", say(messages.noMemory));
    return;
  }
  const end = await machine.call("runEnd", english());
  if (reply.stopped) {
    $("StatusBar").textContent = end.stoppedText;
    return;
  }
  // A breakpoint or a watched cell says why in the status bar, without a box.
  if (reply.stopRule) $("StatusBar").textContent = end.stopText;
  else await tell(end.message);
}

handlers.set("Step", async () => {
  const reply = await machine.call("step", english());
  if (reply.outcome === Outcome.Failed) {
    await failedStep(reply.message, reply.state);
    return;
  }
  if (reply.outcome === Outcome.HistoryFull) {
    await tell(reply.message);
    return;
  }
  if (reply.outcome === Outcome.NoMemory) {
    await message("Error", say(messages.noMemory));
    return;
  }
  showState(reply.state);
  updateCommands();
  await tell(reply.message);
});
handlers.set("Undo", async () => {
  showState(await machine.call("undo"));
  updateCommands();
});
handlers.set("Help", () => {
  window.open(`Help/${language}/index.html`, "_blank");
});
handlers.set("Info", async () => {
  const about = $<HTMLDialogElement>("About_Form");
  await new Promise<void>((resolve) => {
    about.addEventListener("close", () => resolve(), { once: true });
    about.showModal();
  });
});

// ---- keyboard ----

function onKey(event: KeyboardEvent): void {
  if (document.querySelector("dialog[open]")) return;
  if (event.key === "Escape") {
    if (running) {
      event.preventDefault();
      machine.stop();
    } else closeMenu();
    return;
  }
  const key = shortcutOf(event);
  const debugKey = key === "F2" ? "ToggleBreak1" : key === "F10" ? "RunToCursor1"
    : event.key === "F2" && event.ctrlKey && !event.altKey && !event.shiftKey ? "ToggleWatch1" : "";
  if (debugKey) {
    event.preventDefault();
    closeMenu();
    debugItems[debugKey].action();
    return;
  }
  const info = key && commands.find((c) => c.shortcut === key);
  if (!info) return;
  // Held back from the browser even when unavailable: F5 would reload the page.
  event.preventDefault();
  event.stopPropagation();
  closeMenu();
  perform(info.command);
}

// ---- start-up ----

async function start(): Promise<void> {
  buildMenus();
  buildToolBar();
  buildGrids();
  buildGridMenu();
  buildEditor();
  checkText(0, 0, editorText());
  chooseScheme("Classic");
  chooseLanguage("en");
  $("About_OK").addEventListener("click", () => $<HTMLDialogElement>("About_Form").close());
  window.addEventListener("keydown", onKey, true);
  // Leaving with a changed text: the browser asks in its own words.
  window.addEventListener("beforeunload", (event) => {
    if (modified()) event.preventDefault();
  });
  document.addEventListener("mousedown", (event) => {
    if (openMenu && !openMenu.menu.contains(event.target as Node) && !openMenu.opener.contains(event.target as Node)) closeMenu();
  });
  try {
    await machine.ready;
  } catch (error) {
    await message("Error", fill(say(messages.workerFailed), String(error instanceof Error ? error.message : error)));
    return;
  }
  fullStatus = [await machine.call("historyFullStatus", true), await machine.call("historyFullStatus", false)];
  showState(await machine.call("state"));
  updateCommands();
  await chooseView(0);
  document.body.dataset.ready = String(Math.round(performance.now()));
}

void start();

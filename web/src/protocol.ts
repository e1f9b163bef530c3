// Messages between the page and the machine's worker.

export type Bytes = Uint8Array<ArrayBuffer>;

export interface MachineState {
  ac: Bytes;
  mq: Bytes;
  cell: number;
  half: number;
  steps: number;
  full: boolean; // the history holds its limit of steps
  command: string;
  memory: Bytes; // 1024 words of 5 bytes
  breakpoints: Bytes; // one a half, 1 where an enabled breakpoint is
  watched: Bytes; // one a word
  changed: Bytes; // AC, MQ, then the words: 1 where the last step, run or undo changed it
  line: number; // the editor line that fills the current half, or -1
  texts: string[] | null; // AC, MQ and the words in the value view, null for hex
  reach: number; // the furthest step kept: steps + the undone steps that can run again
  codeChanges: Uint32Array; // per word, the last step that stored into an address field, or 0
  available: Bytes; // by command, 1 where it can be used now
  duringRun: Bytes; // by command, 1 where it can be used while Execute runs
  editable: boolean; // the text takes edits
}

// The window's command table, tool bar and main menu, as the core has them.
export interface CommandInfo {
  button: string | null; // the tool button's name; null for a menu item alone
  picture: string | null; // the icon's name ("tool04"), null for none
  menuItem: string; // names the command in the page
  shortcut: string; // several apart by "; "
  menuOnly: boolean;
}

export const enum SlotKind {
  Separator = 0,
  Command = 1,
  ChoiceMenu = 2, // in the tool bar: a drop-down of a choice
  ChoiceItem = 3, // in a menu: item index of a choice
  Exit = 4,
  ZoomStep = 5,
  Speed = 6, // in the tool bar: the speed of Execute; in a menu: its presets
  ValueView = 7, // in a menu: the radio item of value view index
}

export const enum Choice {
  Scheme = 0,
  Language = 1,
}

export interface Slot {
  kind: SlotKind;
  command: number;
  choice: Choice;
  index: number;
}

export interface CommandTables {
  commands: CommandInfo[];
  toolBar: Slot[];
  mainMenu: { menu: string; items: Slot[] }[];
  // By choice: the drop-down button and its items with their main-menu mirrors.
  choices: { button: string; menu: string; picture: string | null; items: { item: string; menuItem: string }[] }[];
  exitItem: string;
  exitPicture: string;
  openAccept: string; // the file kinds Open takes: ".txt,.ias,.map,.hex"
  zoomSteps: number[]; // per cent, the first the design size
  speedPresets: number[]; // steps a second, 0 full speed
  valueViews: string[]; // the View menu's items of the value views, in the core's order
  languages: string[]; // the codes of TLanguage in order, as Help/<code>/ is named
}

export const enum TextKind {
  MenuCaption = 0,
  Hint = 1,
  PopupCaption = 2,
  GroupCaption = 3,
  GridLabel = 4,
  WindowCaption = 5,
  AccessibleName = 6,
  AccessibleDescription = 7,
}

// The window's texts for its controls, and the page's panels' texts by name.
export interface Texts {
  window: { kind: TextKind; object: string; index: number; text: string }[];
  page: Record<string, string>;
}

// A trace row: step, position, instruction, AC, MQ, changed cell.
export type TraceRow = [string, string, string, string, string, string];
// A write: step, position, instruction, old -> new.
export type WriteRow = [number, string, string, string];

export interface CaseList {
  error: string; // the message for a case file that cannot be used, else empty
  title?: string;
  cases?: { name: string; points: number }[];
}

export interface TestsResult {
  rows: { passed: boolean; points: string; difference: string }[];
  total: string;
}

// A message of the core's message layer.
export interface Message {
  kind: "Information" | "Warning" | "Error";
  text: string;
}

// The live check of the editor's lines: per line its gutter text, its place (fill: 0 none,
// 1 half, 2 word; cell; half), its syntax check code, and its spans (count, then start,
// length and kind of each).
export interface LiveLines {
  gutter: string[];
  errors: string[] | null; // a symbolic program's: per line its first error's text, or ""
  places: Int32Array;
  codes: Uint8Array;
  tokens: Int32Array;
}

// The index of the core's TOutcome; -1 when memory ran out.
export const enum Outcome {
  NoMemory = -1,
  Executed = 0,
  Halted = 1,
  Failed = 2,
  HistoryFull = 3,
  BudgetSpent = 4,
}

// What the session asks the page to do, in order, as the core names the kinds.
export interface Effect {
  kind: string; // "ShowMachine", "Commands", "Box", "Status", "RunLook", ...
  highlight: boolean;
  box: Message["kind"];
  panel: string;
  number: number;
  text: string;
}

export interface Question {
  kind: string; // "Confirm", "SaveChanges", "Choose", "OpenName", "SaveName", "Acknowledge"
  text: string;
  choices: string[];
  box: Message["kind"];
}

export interface Effects {
  list: Effect[];
  question: Question | null;
  files: { name: string; parts: Bytes[] }[]; // what the session wrote: downloads
}

// What the session works on besides its own state: the page's language by index, and the
// editor's text and cursor line (from 0) where they may have changed since, or the cell
// chosen in the grid, which then has the focus.
export interface SessionContext {
  language: number;
  text: string | null;
  cursor: number | null;
  cell: number | null;
}

// The effects of a session call, the machine after them and, for a run, how long it took.
export interface SessionReply extends Effects {
  state: MachineState;
  elapsedMs: number;
  text: string | null; // the session's text where a Text effect replaced it, lines by LF
  fileName: string; // of the session's text, empty for a new one
  modified: boolean; // the text changed since it was opened or saved
  relive: boolean; // the live check now reads the text otherwise (as a symbolic program or not)
  labels: string[] | null; // after a load: by word, what the grid's tooltip names it by, or ""
}

export interface Requests {
  // A command of the table by index; a run goes on to its end, speed as for run.
  // speed: steps a second, the machine shown after each tick; 0 for full speed.
  perform: { args: [command: number, context: SessionContext, speed: number]; reply: SessionReply };
  // An input of the session by name (TInput): "Answer", "GoToStep", "Gutter", ...
  input: { args: [input: string, number: number, text: string, context: SessionContext]; reply: SessionReply };
  // A file picked or dropped, for the session's next read of the name; or its bytes.
  giveFile: { args: [name: string, file: File]; reply: void };
  giveBytes: { args: [name: string, bytes: Bytes]; reply: void };
  // The editor's text, told to the session as the user edits it.
  syncText: { args: [text: string]; reply: { fileName: string; modified: boolean } };
  // The last visit's text: its file's name, and whether it had changed since it was saved.
  restoreText: { args: [text: string, fileName: string, changed: boolean]; reply: { fileName: string; modified: boolean } };
  // The live check of the text the session put in the editor.
  liveLines: { args: []; reply: LiveLines };
  // The language of a symbolic program's errors in the live check; its lines then.
  liveLanguage: { args: [language: number]; reply: LiveLines };
  // What hovering over a symbolic program's name tells; empty where none stands.
  nameTip: { args: [line: number, column: number]; reply: string };
  // The line where the name at the column is defined (F12, Ctrl+click); -1 where none stands.
  definitionLine: { args: [line: number, column: number]; reply: number };
  // The definition and uses of the name at the column: line, start, length, 1 for the
  // definition, four numbers a span of the live check's lines.
  nameSpans: { args: [line: number, column: number]; reply: Int32Array };
  // The faulty line that Next error goes to after the line; -1 when the text has none.
  nextFaulty: { args: [line: number]; reply: number };
  historyFullStatus: { args: [language: number]; reply: string };
  toggleBreakpoint: { args: [cell: number, half: number]; reply: MachineState };
  toggleWatch: { args: [cell: number]; reply: MachineState };
  setView: { args: [view: number]; reply: MachineState };
  valueTooltip: { args: [word: Bytes, language: number]; reply: string };
  liveReplace: { args: [first: number, removed: number, text: string]; reply: LiveLines };
  lineErrorText: { args: [code: number, language: number]; reply: string };
  state: { args: []; reply: MachineState };
  // The entries one a line; empty for a correct text.
  checkReport: { args: [text: string, language: number]; reply: { headline: string; entries: string; lines: Int32Array } };
  commands: { args: []; reply: CommandTables };
  // half 2: a watched cell.
  breakpointList: { args: []; reply: { cell: number; half: number; enabled: boolean; text: string }[] };
  enableBreakpoint: { args: [cell: number, half: number, enabled: boolean]; reply: MachineState };
  removeBreakpoint: { args: [cell: number, half: number]; reply: MachineState };
  clearBreakpoints: { args: []; reply: MachineState };
  // language: the index of its code in CommandTables.languages.
  texts: { args: [language: number]; reply: Texts };
  // By scheme: the style sheet's colours, "--name" to "#RRGGBB".
  schemes: { args: []; reply: Record<string, string>[] };
  // At most this many steps at full speed, as the first slice of Execute: a link's step.
  runFor: { args: [steps: number]; reply: { outcome: Outcome; state: MachineState } };
  traceRows: { args: [first: number, count: number]; reply: TraceRow[] };
  // Empty before the first step.
  explanation: { args: [cycle: boolean, language: number]; reply: string };
  codeChangedTip: { args: [step: number, language: number]; reply: string };
  // target: a cell, -1 for AC, -2 for MQ.
  writes: { args: [target: number]; reply: WriteRow[] };
  // "sum ($00A)" where a label of the program loaded names the cell.
  writeTargetName: { args: [target: number]; reply: string };
  setCases: { args: [bytes: Bytes, fileName: string, language: number]; reply: CaseList };
  // What Run tests grades, as the session holds it after the editor's text: its lines apart
  // by LF, and whether it is a symbolic program.
  tested: { args: [text: string]; reply: { lines: Bytes; symbolic: boolean } };
  // The case file against what tested gave, in a worker of its own that Stop ends.
  grade: { args: [caseBytes: Bytes, caseName: string, lines: Bytes, symbolic: boolean, language: number]; reply: TestsResult };
}

export type Op = keyof Requests;

export interface Request<K extends Op = Op> {
  id: number;
  op: K | "stop";
  args: Requests[K]["args"];
}

export type WorkerMessage =
  | { id: number; reply: unknown }
  | { id: number; error: string }
  | { progress: number }
  | { animated: MachineState }
  | { started: SessionReply } // a run began: its first effects, before the reply at its end
  | { ready: true }
  | { failed: string };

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

export interface StepReply {
  outcome: Outcome;
  message: Message | null;
  state: MachineState;
}

export interface RunReply {
  outcome: Outcome;
  stopped: boolean; // by the user
  stopRule: boolean; // by a breakpoint or a watched cell
  state: MachineState;
  elapsedMs: number;
}

export interface LoadReply {
  error: string; // "noMemory", or empty
  message: Message | null;
  state: MachineState;
}

export interface Requests {
  load: { args: [text: string, english: boolean]; reply: LoadReply };
  step: { args: [english: boolean]; reply: StepReply };
  // With a target, Run to cursor.
  run: { args: [target: { cell: number; half: number } | null]; reply: RunReply };
  // stopText after a stop rule, stoppedText after Stop or Esc.
  runEnd: { args: [english: boolean]; reply: { message: Message | null; stopText: string; stoppedText: string } };
  historyFullStatus: { args: [english: boolean]; reply: string };
  toggleBreakpoint: { args: [cell: number, half: number]; reply: MachineState };
  toggleWatch: { args: [cell: number]; reply: MachineState };
  setView: { args: [view: number]; reply: MachineState };
  valueTooltip: { args: [word: Bytes, english: boolean]; reply: string };
  liveReplace: { args: [first: number, removed: number, text: string]; reply: LiveLines };
  lineErrorText: { args: [code: number, english: boolean]; reply: string };
  positionText: { args: [cell: number, half: number]; reply: string };
  cellText: { args: [cell: number]; reply: string };
  undo: { args: []; reply: MachineState };
  state: { args: []; reply: MachineState };
  dump: { args: []; reply: Bytes };
  log: { args: []; reply: Bytes[] | null };
  encodeText: { args: [text: string]; reply: { bytes: Bytes; unmappableLine: number } };
  decodeText: { args: [bytes: Bytes]; reply: string };
  normalizeText: { args: [text: string]; reply: { lines: string[]; unmappableLine: number } };
  checkText: { args: [text: string, english: boolean]; reply: string };
  // The entries one a line; empty for a correct text.
  checkReport: { args: [text: string, english: boolean]; reply: { headline: string; entries: string } };
  applyTxtRule: { args: [name: string]; reply: string };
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
  | { ready: true }
  | { failed: string };

// The machine runs here, so that a long Execute never holds up the page.
import type {
  Bytes, CaseList, CommandTables, Effects, LiveLines, MachineState, Message, Op, Request, Requests, SessionContext,
  SessionReply, TestsResult, Texts, TraceRow, WorkerMessage, WriteRow,
} from "./protocol";

declare function importScripts(...urls: string[]): void;
declare const createKarvel: () => Promise<Karvel>;

type CoreState = Omit<MachineState, "line" | "texts">;

interface CoreMachine {
  run(budget: number, first: boolean): { outcome: number; stopped: boolean };
  toggleBreakpoint(cell: number, half: number): boolean;
  toggleWatch(cell: number): boolean;
  state(): CoreState;
  breakpointList(): { cell: number; half: number; enabled: boolean; text: string }[];
  enableBreakpoint(cell: number, half: number, enabled: boolean): void;
  removeBreakpoint(cell: number, half: number): void;
  clearBreakpoints(): void;
  traceRows(first: number, count: number): TraceRow[];
  explanation(cycle: boolean, language: number): string;
  codeChangedTip(step: number, language: number): string;
  writes(target: number): WriteRow[];
  writeTargetName(target: number): string;
  setCases(bytes: Bytes, fileName: string, language: number): CaseList;
  tested(text: string): { lines: Bytes; symbolic: boolean };
  // The session on this machine.
  perform(command: number): Effects;
  input(input: number, number: number, text: string): Effects;
  running(): boolean;
  status(): string;
  giveFile(name: string, bytes: Bytes): void;
  offerFile(name: string, size: number, read: () => Bytes | string): void;
  text(): string;
  fileName(): string;
  modified(): boolean;
  symbolic(): boolean;
  wordLabels(): string[];
  restore(fileName: string, text: string, changed: boolean): void;
  checkReport(text: string, language: number): { headline: string; entries: string; lines: Int32Array };
}

interface CoreLiveText {
  setText(text: string): void;
  replace(first: number, removed: number, text: string): void;
  lines(): LiveLines;
  lineOf(cell: number, half: number): number;
  setSymbolic(symbolic: boolean): void;
  setLanguage(language: number): void;
  nameTip(line: number, column: number, machine: CoreMachine): string;
  definitionLine(line: number, column: number): number;
  nameSpans(line: number, column: number): Int32Array;
  nextFaulty(line: number): number;
}

interface Karvel {
  Machine: new () => CoreMachine;
  LiveText: new () => CoreLiveText;
  valueTexts(words: Bytes, view: number): string[];
  gradeTested(caseBytes: Bytes, caseName: string, lines: Bytes, symbolic: boolean, language: number): TestsResult;
  valueTooltip(word: Bytes, language: number): string;
  lineErrorText(code: number, language: number): string;
  historyFullStatus(language: number): string;
  commands(): CommandTables;
  texts(language: number): Texts;
  schemes(): Record<string, string>[];
  sessionInputs(): Record<string, number>;
}

const post = (message: WorkerMessage, transfer: Transferable[] = []) =>
  (self as unknown as Worker).postMessage(message, transfer);

// A slice of this length keeps Stop answering at once (a twentieth of a second at most) while
// the yields between slices cost the machine next to nothing.
const kSliceMs = 50;
const kProgressMs = 100;
const kFrameMs = 1000 / 60;
const kFirstBudget = 1 << 16;
const kMaxBudget = 2 ** 28;

let karvel: Karvel;
let machine: CoreMachine;
let live: CoreLiveText;
let view = 0; // the value view: 0 hex, 1 signed decimal, 2 instructions

// The core's state with the editor line of the current instruction and, in a view other than
// hex, the texts of AC, MQ and the words.
function state(): MachineState {
  const s = machine.state();
  let texts: string[] | null = null;
  if (view !== 0) {
    const words = new Uint8Array(s.memory.length + 10);
    words.set(s.ac, 0);
    words.set(s.mq, 5);
    words.set(s.memory, 10);
    texts = karvel.valueTexts(words, view);
    // A register holds a number, never an instruction that runs: in the instruction view it
    // shows as the signed decimal view has it.
    if (view === 2) texts.splice(0, 2, ...karvel.valueTexts(words.subarray(0, 10), 1));
  }
  return { ...s, line: live.lineOf(s.cell, s.half), texts };
}
let stopRequested = false;

// Between slices the worker gives its queue a turn, so that a Stop is read; a message port
// answers at once, where a timer would be held back by a few milliseconds each time.
const channel = new MessageChannel();
let resumeSlice: (() => void) | null = null;
channel.port1.onmessage = () => resumeSlice?.();
const yieldToQueue = () =>
  new Promise<void>((resolve) => {
    resumeSlice = resolve;
    channel.port2.postMessage(0);
  });

// ---- the session ----

let inputs: Record<string, number>;
let sessionLanguage = -1;

// The session is told what changed in the page since the last call; what these inputs answer
// is the page's own doing and shows already.
function tell(context: SessionContext): void {
  if (context.language !== sessionLanguage) {
    machine.input(inputs.Language, context.language, "");
    sessionLanguage = context.language;
  }
  if (context.text !== null) machine.input(inputs.SetText, 0, context.text);
  if (context.cursor !== null) machine.input(inputs.Cursor, context.cursor, "");
  if (context.cell !== null) machine.input(inputs.ChooseCell, context.cell, "");
}

// A text the session replaced is the live check's at once, so that the machine's current line
// is of the new text.
function reply(effects: Effects, elapsedMs = 0): SessionReply {
  const relive = followSymbolic();
  let text: string | null = null;
  const replaced = effects.list.find((effect) => effect.kind === "Text");
  if (replaced) {
    text = machine.text();
    // An edit of some lines reaches the live check from the editor, as typing does.
    if (replaced.number === 0) live.setText(text);
  }
  const labels = effects.list.some((effect) => effect.kind === "Loaded") ? machine.wordLabels() : null;
  return { ...effects, state: state(), elapsedMs, text, fileName: machine.fileName(), modified: machine.modified(), relive, labels };
}

// The live check reads the text as a symbolic program while the session does (by its file's
// name); true when that changed.
let liveSymbolic = false;
function followSymbolic(): boolean {
  const symbolic = machine.symbolic();
  if (symbolic === liveSymbolic) return false;
  liveSymbolic = symbolic;
  live.setSymbolic(symbolic);
  return true;
}

// A file picked or dropped, read when the session reads it; the binding refuses one too large.
function offerFile(name: string, file: File): void {
  machine.offerFile(name, file.size, () => {
    try {
      return new Uint8Array(new FileReaderSync().readAsArrayBuffer(file));
    } catch (error) {
      return String(error instanceof Error ? error.message : error);
    }
  });
}

// The text of the last visit, from its file as it was saved or changed since; the editor then
// tells the session the text itself.
function restoreText(fileName: string, text: string, changed: boolean): { fileName: string; modified: boolean } {
  machine.restore(fileName, text, changed);
  followSymbolic();
  return { fileName: machine.fileName(), modified: machine.modified() };
}

async function sessionRun(speed: number): Promise<Effects> {
  const start = performance.now();
  const animated = speed > 0;
  const tick = animated ? Math.max(1000 / speed, kFrameMs) : 0;
  let budget = animated ? Math.max(1, Math.round((speed * tick) / 1000)) : kFirstBudget;
  let lastProgress = start - kProgressMs;
  for (;;) {
    const sliceStart = performance.now();
    const effects = machine.input(inputs.Slice, budget, "");
    if (!machine.running()) return effects;
    const now = performance.now();
    if (animated) {
      post({ animated: state() });
      await new Promise((resolve) => setTimeout(resolve, tick));
    } else {
      const took = now - sliceStart;
      if (took < kSliceMs / 2) budget = Math.min(budget * 2, kMaxBudget);
      else if (took > kSliceMs * 2) budget = Math.max(Math.floor(budget / 2), kFirstBudget);
      if (now - lastProgress >= kProgressMs) {
        post({ progress: machine.state().steps });
        lastProgress = now;
      }
      await yieldToQueue();
    }
    if (stopRequested) return machine.input(inputs.Stop, 0, "");
  }
}

async function perform(command: number, context: SessionContext, speed: number): Promise<SessionReply> {
  tell(context);
  const effects = machine.perform(command);
  if (!machine.running()) return reply(effects);
  stopRequested = false;
  const start = performance.now();
  post({ started: reply(effects) });
  return reply(await sessionRun(speed), performance.now() - start);
}

const handlers: { [K in Op]: (...args: Requests[K]["args"]) => Requests[K]["reply"] | Promise<Requests[K]["reply"]> } = {
  perform,
  input: (input, number, text, context) => {
    tell(context);
    return reply(machine.input(inputs[input], number, text));
  },
  historyFullStatus: (language) => karvel.historyFullStatus(language),
  state,
  giveFile: (name, file) => offerFile(name, file),
  giveBytes: (name, bytes) => machine.giveFile(name, bytes),
  syncText: (text) => {
    machine.input(inputs.SetText, 0, text);
    return { fileName: machine.fileName(), modified: machine.modified() };
  },
  restoreText: (text, fileName, changed) => restoreText(fileName, text, changed),
  liveLines: () => live.lines(),
  liveLanguage: (language) => {
    live.setLanguage(language);
    return live.lines();
  },
  nameTip: (line, column) => live.nameTip(line, column, machine),
  definitionLine: (line, column) => live.definitionLine(line, column),
  nameSpans: (line, column) => live.nameSpans(line, column),
  nextFaulty: (line) => live.nextFaulty(line),
  toggleBreakpoint: (cell, half) => {
    machine.toggleBreakpoint(cell, half);
    return state();
  },
  toggleWatch: (cell) => {
    machine.toggleWatch(cell);
    return state();
  },
  setView: (next) => {
    view = next;
    return state();
  },
  valueTooltip: (word, language) => karvel.valueTooltip(word, language),
  liveReplace: (first, removed, text) => {
    live.replace(first, removed, text);
    return live.lines();
  },
  lineErrorText: (code, language) => karvel.lineErrorText(code, language),
  checkReport: (text, language) => machine.checkReport(text, language),
  commands: () => karvel.commands(),
  breakpointList: () => machine.breakpointList(),
  enableBreakpoint: (cell, half, enabled) => {
    machine.enableBreakpoint(cell, half, enabled);
    return state();
  },
  removeBreakpoint: (cell, half) => {
    machine.removeBreakpoint(cell, half);
    return state();
  },
  clearBreakpoints: () => {
    machine.clearBreakpoints();
    return state();
  },
  texts: (language) => karvel.texts(language),
  schemes: () => karvel.schemes(),
  runFor: (steps) => ({ outcome: machine.run(steps, true).outcome, state: state() }),
  traceRows: (first, count) => machine.traceRows(first, count),
  explanation: (cycle, language) => machine.explanation(cycle, language),
  codeChangedTip: (step, language) => machine.codeChangedTip(step, language),
  writes: (target) => machine.writes(target),
  writeTargetName: (target) => machine.writeTargetName(target),
  setCases: (bytes, fileName, language) => machine.setCases(bytes, fileName, language),
  tested: (text) => machine.tested(text),
  grade: (caseBytes, caseName, lines, symbolic, language) => karvel.gradeTested(caseBytes, caseName, lines, symbolic, language),
};

self.onmessage = async (event: MessageEvent<Request>) => {
  const { id, op, args } = event.data;
  if (op === "stop") {
    stopRequested = true;
    return;
  }
  try {
    const handler = handlers[op] as (...a: unknown[]) => unknown;
    const reply = await handler(...args);
    // The bytes of a dump or of a log's pieces move rather than copy.
    const files = (reply as Partial<SessionReply> | null)?.files;
    const transfer: Transferable[] = files
      ? files.flatMap((f) => f.parts.map((b) => b.buffer))
      : reply instanceof Uint8Array
        ? [reply.buffer]
        : [];
    post({ id, reply }, transfer);
  } catch (error) {
    post({ id, error: String(error) });
  }
};

try {
  importScripts("karvel.js");
  createKarvel().then(
    (module) => {
      karvel = module;
      machine = new module.Machine();
      live = new module.LiveText();
      inputs = module.sessionInputs();
      post({ ready: true });
    },
    (error: unknown) => post({ failed: String(error) }),
  );
} catch (error) {
  post({ failed: String(error) });
}

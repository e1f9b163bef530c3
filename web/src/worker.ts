// The machine runs here, so that a long Execute never holds up the page.
import type { Bytes, MachineState, Op, Request, Requests, WorkerMessage } from "./protocol";

declare function importScripts(...urls: string[]): void;
declare const createKarvel: () => Promise<Karvel>;

interface CoreMachine {
  load(text: string): { tooLarge: boolean; error: string };
  step(): { outcome: number; errorCode: number };
  run(budget: number): { outcome: number; errorCode: number };
  undo(): void;
  state(): MachineState;
  dump(): Bytes;
  log(sink: (piece: Bytes) => void): boolean;
}

interface Karvel {
  Machine: new () => CoreMachine;
  encodeText(text: string): { bytes: Bytes; unmappableLine: number };
  decodeText(bytes: Bytes): string;
  normalizeText(text: string): { lines: string[]; unmappableLine: number };
  checkText(text: string, english: boolean): string;
  applyTxtRule(name: string): string;
  tooLargeMessage(english: boolean): string;
  successMessage(english: boolean): string;
  runtimeErrorMessage(errorCode: number, cell: number, half: number, english: boolean): string;
  historyFullMessage(english: boolean): string;
}

const post = (message: WorkerMessage, transfer: Transferable[] = []) =>
  (self as unknown as Worker).postMessage(message, transfer);

// A slice of this length keeps Stop answering at once (a twentieth of a second at most) while
// the yields between slices cost the machine next to nothing.
const kSliceMs = 50;
const kProgressMs = 100;
const kFirstBudget = 1 << 16;
const kMaxBudget = 2 ** 28;
const kLogBatch = 1 << 23; // pieces are gathered to this size before they cross to the page

let karvel: Karvel;
let machine: CoreMachine;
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

async function run(): Promise<Requests["run"]["reply"]> {
  stopRequested = false;
  const start = performance.now();
  let lastProgress = start;
  let budget = kFirstBudget;
  for (;;) {
    const sliceStart = performance.now();
    const { outcome, errorCode } = machine.run(budget);
    const now = performance.now();
    // BudgetSpent: the machine still runs.
    if (outcome !== 4) {
      return { outcome, errorCode, state: machine.state(), stopped: false, elapsedMs: now - start };
    }
    const took = now - sliceStart;
    if (took < kSliceMs / 2) budget = Math.min(budget * 2, kMaxBudget);
    else if (took > kSliceMs * 2) budget = Math.max(Math.floor(budget / 2), kFirstBudget);
    if (now - lastProgress >= kProgressMs) {
      post({ progress: machine.state().steps });
      lastProgress = now;
    }
    await yieldToQueue();
    if (stopRequested) {
      return { outcome, errorCode, state: machine.state(), stopped: true, elapsedMs: now - start };
    }
  }
}

function log(): Bytes[] | null {
  const batches: Bytes[] = [];
  let pieces: Bytes[] = [];
  let size = 0;
  const flush = () => {
    const batch = new Uint8Array(size);
    let at = 0;
    for (const p of pieces) {
      batch.set(p, at);
      at += p.length;
    }
    batches.push(batch);
    pieces = [];
    size = 0;
  };
  const ok = machine.log((piece) => {
    pieces.push(piece);
    size += piece.length;
    if (size >= kLogBatch) flush();
  });
  if (!ok) return null;
  if (size > 0) flush();
  return batches;
}

const handlers: { [K in Op]: (...args: Requests[K]["args"]) => Requests[K]["reply"] | Promise<Requests[K]["reply"]> } = {
  load: (text) => ({ ...machine.load(text), state: machine.state() }),
  step: () => ({ ...machine.step(), state: machine.state() }),
  run,
  undo: () => {
    machine.undo();
    return machine.state();
  },
  state: () => machine.state(),
  dump: () => machine.dump(),
  log,
  encodeText: (text) => karvel.encodeText(text),
  decodeText: (bytes) => karvel.decodeText(bytes),
  normalizeText: (text) => karvel.normalizeText(text),
  checkText: (text, english) => karvel.checkText(text, english),
  applyTxtRule: (name) => karvel.applyTxtRule(name),
  messages: (english, errorCode, cell, half) => ({
    tooLarge: karvel.tooLargeMessage(english),
    success: karvel.successMessage(english),
    runtimeError: karvel.runtimeErrorMessage(errorCode, cell, half, english),
    historyFull: karvel.historyFullMessage(english),
  }),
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
    const transfer: Transferable[] = Array.isArray(reply)
      ? reply.map((b: Bytes) => b.buffer)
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
      post({ ready: true });
    },
    (error: unknown) => post({ failed: String(error) }),
  );
} catch (error) {
  post({ failed: String(error) });
}

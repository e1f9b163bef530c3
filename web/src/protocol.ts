// Messages between the page and the machine's worker.

export type Bytes = Uint8Array<ArrayBuffer>;

export interface MachineState {
  ac: Bytes;
  mq: Bytes;
  cell: number;
  half: number;
  steps: number;
  command: string;
  memory: Bytes; // 1024 words of 5 bytes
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
  errorCode: number;
  state: MachineState;
}

export interface RunReply extends StepReply {
  stopped: boolean;
  elapsedMs: number;
}

export interface LoadReply {
  tooLarge: boolean;
  error: string; // the loader's message, "noMemory", or empty
  state: MachineState;
}

export interface Requests {
  load: { args: [text: string]; reply: LoadReply };
  step: { args: []; reply: StepReply };
  run: { args: []; reply: RunReply };
  undo: { args: []; reply: MachineState };
  state: { args: []; reply: MachineState };
  dump: { args: []; reply: Bytes };
  log: { args: []; reply: Bytes[] | null };
  encodeText: { args: [text: string]; reply: { bytes: Bytes; unmappableLine: number } };
  decodeText: { args: [bytes: Bytes]; reply: string };
  normalizeText: { args: [text: string]; reply: { lines: string[]; unmappableLine: number } };
  checkText: { args: [text: string, english: boolean]; reply: string };
  applyTxtRule: { args: [name: string]; reply: string };
  messages: {
    args: [english: boolean, errorCode: number, cell: number, half: number];
    reply: { tooLarge: string; success: string; runtimeError: string; historyFull: string };
  };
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

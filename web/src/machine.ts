// The page's side of the worker: one request at a time, answered by promise.
import type { MachineState, Op, Requests, SessionReply, WorkerMessage } from "./protocol";

export class MachineClient {
  private worker: Worker;
  private nextId = 1;
  private pending = new Map<number, { resolve: (v: unknown) => void; reject: (e: Error) => void }>();
  readonly ready: Promise<void>;
  onProgress: (steps: number) => void = () => {};
  onAnimated: (state: MachineState) => void = () => {};
  onStarted: (reply: SessionReply) => void = () => {};

  constructor(url: string) {
    this.worker = new Worker(url);
    this.ready = new Promise((resolve, reject) => {
      this.worker.onerror = (event) => {
        // A worker that died answers nothing more: every waiting command ends with the reason.
        const error = new Error(event.message || "the emulator's worker stopped");
        reject(error);
        for (const p of this.pending.values()) p.reject(error);
        this.pending.clear();
      };
      this.worker.onmessage = (event: MessageEvent<WorkerMessage>) => {
        const m = event.data;
        if ("ready" in m) resolve();
        else if ("failed" in m) reject(new Error(m.failed));
        else if ("progress" in m) this.onProgress(m.progress);
        else if ("animated" in m) this.onAnimated(m.animated);
        else if ("started" in m) this.onStarted(m.started);
        else {
          const p = this.pending.get(m.id);
          this.pending.delete(m.id);
          if ("error" in m) p?.reject(new Error(m.error));
          else p?.resolve(m.reply);
        }
      };
    });
  }

  call<K extends Op>(op: K, ...args: Requests[K]["args"]): Promise<Requests[K]["reply"]> {
    const id = this.nextId++;
    const transfer = (args as unknown[]).filter((a): a is Uint8Array => a instanceof Uint8Array).map((a) => a.buffer);
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve: resolve as (v: unknown) => void, reject });
      this.worker.postMessage({ id, op, args }, transfer);
    });
  }

  // Ends the worker at once, whatever it does; what it was asked is answered by nothing.
  terminate(): void {
    this.worker.terminate();
    this.pending.clear();
  }

  // Read between two slices of a run, which then ends where the machine stands.
  stop(): void {
    this.worker.postMessage({ id: 0, op: "stop", args: [] });
  }
}

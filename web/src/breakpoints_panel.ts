// The breakpoint list: every breakpoint with a check box that keeps it but stops there no
// more, and the watched cells; Remove takes the chosen one away, Clear all every one.
import type { MachineClient } from "./machine";
import { el } from "./menus";
import { Panel } from "./panels";
import type { MachineState } from "./protocol";

export class BreakpointsPanel {
  readonly panel = new Panel("BreakpointsPanel");
  private readonly list = el("div", { id: "BreakpointsList", role: "list" });
  private readonly remove = el("button", { type: "button", id: "RemoveBreakpoint" });
  private readonly clear = el("button", { type: "button", id: "ClearBreakpoints" });
  private chosen: { cell: number; half: number } | null = null;

  constructor(private readonly machine: MachineClient, private readonly show: (state: MachineState) => void,
    private readonly enqueue: (work: () => Promise<void>) => void, private readonly text: (name: string) => string) {
    const bar = el("div", { class: "buttons" }, this.remove, this.clear);
    this.panel.body.append(this.list, bar);
    this.remove.addEventListener("click", () => this.enqueue(async () => {
      if (!this.chosen) return;
      this.show(await this.machine.call("removeBreakpoint", this.chosen.cell, this.chosen.half));
      this.chosen = null;
      await this.fill();
    }));
    this.clear.addEventListener("click", () => this.enqueue(async () => {
      this.show(await this.machine.call("clearBreakpoints"));
      await this.fill();
    }));
    this.panel.onShow = () => void this.fill();
  }

  setTexts(): void {
    this.panel.setTitle(this.text("BreakpointsTitle"), this.text("Close"));
    this.remove.textContent = this.text("RemoveBreakpoint");
    this.clear.textContent = this.text("ClearBreakpoints");
    this.refresh();
  }

  refresh(): void {
    if (this.panel.visible) void this.fill();
  }

  // A breakpoint has a check box that keeps it but stops there no more; half 2 is a watched cell.
  private async fill(): Promise<void> {
    const entries = await this.machine.call("breakpointList");
    const rows = entries.map((entry) => {
      const row = el("div", { role: "listitem", class: "entry" });
      const box = el("input", { type: "checkbox" }) as HTMLInputElement;
      const text = entry.text;
      box.checked = entry.enabled;
      box.setAttribute("aria-label", text);
      box.disabled = entry.half === 2;
      box.addEventListener("change", () => this.enqueue(async () => {
        this.show(await this.machine.call("enableBreakpoint", entry.cell, entry.half, box.checked));
      }));
      row.append(box, el("span", {}, text));
      row.addEventListener("click", () => {
        this.chosen = entry;
        for (const r of this.list.children) r.classList.toggle("chosen", r === row);
      });
      return row;
    });
    this.list.replaceChildren(...rows);
  }
}

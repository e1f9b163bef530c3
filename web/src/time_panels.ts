// The panels of time travel: the trace of every step, the explanation of the step just
// executed, and the writes of a cell or a register. Their rows and texts come from the core.
import type { MachineClient } from "./machine";
import { fillIn, Panel } from "./panels";
import type { MachineState, TraceRow } from "./protocol";

const kRowPx = 17;
// Browsers cap an element's height; a longer trace maps its scroll range onto this one.
const kMaxScrollPx = 8_000_000;
const kColumns = ["StepColumn", "PositionColumn", "InstructionColumn", "AC", "MQ", "ChangeColumn"];

type PageTexts = Record<string, string>;
const say = (texts: PageTexts, name: string) => texts[name] ?? name;

function cell(tag: "div" | "span", className: string, text = ""): HTMLElement {
  const e = document.createElement(tag);
  e.className = className;
  e.textContent = text;
  return e;
}

// Rows over up to the full history: only the rows in sight are asked for and laid out.
export class TracePanel {
  readonly panel = new Panel("TracePanel");
  private readonly list = cell("div", "trace-list");
  private readonly spacer = cell("div", "trace-spacer");
  private readonly shown = cell("div", "trace-rows");
  private readonly head = cell("div", "trace-row trace-head");
  private readonly goInput = document.createElement("input");
  private readonly goLabel = document.createElement("label");
  private rows = 0; // reach
  private now = 0;
  private selected = 0; // step of the chosen row, 0 for none
  private version = 0;
  private texts: PageTexts = {};
  // Widths in characters of the position and instruction columns: they grow to the longest
  // labelled text seen ("element ($001:L)"), as the window's columns do.
  private widths = [0, 0];

  constructor(private readonly machine: MachineClient, private readonly goTo: (steps: number) => void) {
    const body = this.panel.body;
    const bar = cell("div", "trace-bar");
    this.goInput.type = "number";
    this.goInput.min = "0";
    this.goInput.id = "TraceGoTo";
    this.goLabel.htmlFor = "TraceGoTo";
    this.goInput.addEventListener("keydown", (event) => {
      event.stopPropagation();
      if (event.key !== "Enter") return;
      event.preventDefault();
      const steps = Number(this.goInput.value);
      if (this.goInput.value !== "" && Number.isInteger(steps) && steps >= 0) this.goTo(Math.min(steps, this.rows));
    });
    bar.append(this.goLabel, this.goInput);
    this.list.tabIndex = 0;
    this.list.setAttribute("role", "grid");
    this.list.setAttribute("aria-readonly", "true");
    // The heading scrolls sideways with the rows and stays on top.
    this.list.append(this.head, this.spacer);
    this.spacer.append(this.shown);
    this.head.setAttribute("role", "row");
    for (let i = 0; i < kColumns.length; ++i) {
      const h = cell("span", `c${i}`);
      h.setAttribute("role", "columnheader");
      this.head.append(h);
    }
    body.append(bar, this.list);
    this.list.addEventListener("scroll", () => this.render());
    this.shown.addEventListener("click", (event) => {
      const row = (event.target as HTMLElement).closest<HTMLElement>("[data-step]");
      if (!row) return;
      this.selected = Number(row.dataset.step);
      this.goTo(this.selected);
    });
    this.list.addEventListener("keydown", (event) => this.onKey(event));
    this.panel.onShow = () => this.follow();
  }

  setTexts(texts: PageTexts, close: string): void {
    this.texts = texts;
    this.panel.setTitle(say(texts, "TraceTitle"), close);
    this.goLabel.textContent = say(texts, "GoToStep") + " ";
    this.list.setAttribute("aria-label", say(texts, "TraceTitle"));
    kColumns.forEach((name, i) => (this.head.children[i].textContent = say(texts, name)));
    this.render();
  }

  // The trace of the machine as it stands; the row of the current step comes into sight.
  show(state: MachineState): void {
    const changed = state.reach !== this.rows || state.steps !== this.now;
    // A new history (a load) starts the columns at their widths again.
    if (state.reach === 0 && this.rows !== 0) {
      this.widths = [0, 0];
      this.list.style.removeProperty("--trace-c1");
      this.list.style.removeProperty("--trace-c2");
    }
    this.rows = state.reach;
    this.now = state.steps;
    this.goInput.max = String(this.rows);
    this.list.setAttribute("aria-rowcount", String(this.rows));
    if (!this.panel.visible) return;
    if (changed) this.follow();
    else this.render();
  }

  private get height(): number {
    return Math.min(this.rows * kRowPx, kMaxScrollPx);
  }
  private get inSight(): number {
    return Math.max(1, Math.ceil(this.list.clientHeight / kRowPx) - 1);
  }

  // The first row shown for a scroll position, and the scroll position of a first row.
  private firstAt(scrollTop: number): number {
    if (this.rows * kRowPx <= kMaxScrollPx) return Math.floor(scrollTop / kRowPx);
    const range = Math.max(1, this.height - this.list.clientHeight);
    return Math.round((scrollTop / range) * Math.max(0, this.rows - this.inSight));
  }
  private scrollOf(first: number): number {
    if (this.rows * kRowPx <= kMaxScrollPx) return first * kRowPx;
    const range = Math.max(1, this.height - this.list.clientHeight);
    return (first / Math.max(1, this.rows - this.inSight)) * range;
  }

  private follow(): void {
    this.spacer.style.height = `${this.height}px`;
    const row = Math.max(0, this.now - 1);
    const first = this.firstAt(this.list.scrollTop);
    if (row < first || row >= first + this.inSight - 1) {
      this.list.scrollTop = this.scrollOf(Math.max(0, row - Math.floor(this.inSight / 2)));
    }
    this.render();
  }

  private render(): void {
    if (!this.panel.visible) return;
    this.spacer.style.height = `${this.height}px`;
    const first = Math.min(this.firstAt(this.list.scrollTop), Math.max(0, this.rows - 1));
    const count = Math.min(this.inSight + 1, this.rows - first);
    const version = ++this.version;
    this.shown.style.top = `${this.list.scrollTop}px`;
    if (count <= 0) {
      this.shown.replaceChildren();
      return;
    }
    void this.machine.call("traceRows", first + 1, count).then((rows) => {
      if (version === this.version) this.fill(rows);
    }, () => {});
  }

  private fill(rows: TraceRow[]): void {
    const shown: HTMLElement[] = [];
    for (const texts of rows) {
      this.widen(texts);
      const step = Number(texts[0]);
      const row = cell("div", "trace-row");
      row.setAttribute("role", "row");
      row.setAttribute("aria-rowindex", texts[0]);
      row.dataset.step = texts[0];
      if (step === this.now) row.classList.add("current");
      // Undone steps: kept to be executed again, not yet what the machine shows.
      if (step > this.now) row.classList.add("undone");
      if (step === this.selected) row.setAttribute("aria-selected", "true");
      texts.forEach((text, i) => {
        const c = cell("span", `c${i}`, text);
        c.setAttribute("role", "gridcell");
        row.append(c);
      });
      shown.push(row);
    }
    this.shown.replaceChildren(...shown);
  }

  private widen(texts: TraceRow): void {
    [1, 2].forEach((column, k) => {
      const wanted = texts[column].length + 1;
      if (wanted <= this.widths[k]) return;
      this.widths[k] = wanted;
      this.list.style.setProperty(`--trace-c${column}`, `${wanted}ch`);
    });
  }

  private onKey(event: KeyboardEvent): void {
    const moves: Record<string, number> = {
      ArrowDown: 1, ArrowUp: -1, PageDown: this.inSight, PageUp: -this.inSight, Home: -Infinity, End: Infinity,
    };
    if (event.key === "Enter" && this.selected > 0) {
      event.preventDefault();
      event.stopPropagation();
      this.goTo(this.selected);
      return;
    }
    if (!(event.key in moves) || this.rows === 0) return;
    event.preventDefault();
    event.stopPropagation();
    const from = this.selected || this.now || 1;
    this.selected = Math.max(1, Math.min(this.rows, from + moves[event.key]));
    const first = this.firstAt(this.list.scrollTop);
    if (this.selected - 1 < first) this.list.scrollTop = this.scrollOf(this.selected - 1);
    else if (this.selected - 1 >= first + this.inSight - 1) this.list.scrollTop = this.scrollOf(this.selected - this.inSight + 1);
    this.render();
  }
}

// The step just executed in plain words, or as its instruction cycle.
export class ExplainPanel {
  readonly panel = new Panel("ExplainPanel");
  private readonly cycle = document.createElement("input");
  private readonly cycleLabel = document.createElement("label");
  private readonly text = cell("div", "explain-text");
  private texts: PageTexts = {};
  private language = 0; // as the core numbers its languages

  constructor(private readonly machine: MachineClient) {
    this.cycle.type = "checkbox";
    this.cycle.id = "ExplainCycleCB";
    this.cycleLabel.htmlFor = "ExplainCycleCB";
    this.text.id = "ExplainTE";
    this.text.setAttribute("role", "log");
    this.cycle.addEventListener("change", () => this.refresh());
    const row = cell("div", "explain-bar");
    row.append(this.cycle, this.cycleLabel);
    this.panel.body.append(row, this.text);
    this.panel.onShow = () => this.refresh();
  }

  setTexts(texts: PageTexts, close: string, language: number): void {
    this.texts = texts;
    this.language = language;
    this.panel.setTitle(say(texts, "ExplainTitle"), close);
    this.cycleLabel.textContent = say(texts, "CycleSwitch");
    this.refresh();
  }

  refresh(): void {
    if (!this.panel.visible) return;
    void this.machine.call("explanation", this.cycle.checked, this.language).then((text) => {
      this.text.textContent = text === "" ? say(this.texts, "NoStepYet") : text;
    }, () => {});
  }
}

// Every executed step that wrote a cell or a register; a row goes to its step.
export class WritesPanel {
  readonly panel = new Panel("WritesPanel");
  private readonly heading = cell("div", "writes-heading");
  private readonly table = document.createElement("table");
  private texts: PageTexts = {};
  private target = { id: 0, name: "" };
  private steps = 0;
  private close = "";
  private asking = false;
  private again = false;

  constructor(private readonly machine: MachineClient, private readonly goTo: (steps: number) => void) {
    this.table.className = "writes";
    this.table.tabIndex = 0;
    this.panel.body.append(this.heading, this.table);
    this.table.addEventListener("click", (event) => {
      const row = (event.target as HTMLElement).closest<HTMLElement>("tr[data-step]");
      if (row) this.goTo(Number(row.dataset.step));
    });
    this.table.addEventListener("keydown", (event) => {
      const rows = [...this.table.querySelectorAll<HTMLElement>("tr[data-step]")];
      const at = rows.findIndex((r) => r.getAttribute("aria-selected") === "true");
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        event.stopPropagation();
        const next = Math.max(0, Math.min(rows.length - 1, at + (event.key === "ArrowDown" ? 1 : -1)));
        rows.forEach((r, i) => r.setAttribute("aria-selected", String(i === next)));
        rows[next]?.scrollIntoView({ block: "nearest" });
      } else if (event.key === "Enter" && at >= 0) {
        event.preventDefault();
        event.stopPropagation();
        this.goTo(Number(rows[at].dataset.step));
      }
    });
  }

  setTexts(texts: PageTexts, close: string): void {
    this.texts = texts;
    this.close = close;
    this.showHeading(close);
  }

  // target: a cell, -1 for AC, -2 for MQ, named as the session names it: a cell with the
  // label of the program loaded.
  async show(target: number, close: string): Promise<void> {
    this.target = { id: target, name: "" };
    this.close = close;
    await this.refresh();
    this.panel.show();
  }

  // After a step or a load: the writes up to now, and the target's name by the labels now.
  // Frames of a run that come while one is asked are taken together into the next.
  async refresh(): Promise<void> {
    if (this.asking) {
      this.again = true;
      return;
    }
    this.asking = true;
    try {
      do {
        this.again = false;
        await this.fill();
      } while (this.again);
    } finally {
      this.asking = false;
    }
  }

  private async fill(): Promise<void> {
    const target = this.target.id;
    const [name, rows] = await Promise.all([this.machine.call("writeTargetName", target), this.machine.call("writes", target)]);
    if (target !== this.target.id) return;
    this.target.name = name;
    this.steps = rows.length;
    const head = document.createElement("tr");
    for (const name of ["StepColumn", "PositionColumn", "InstructionColumn", "OldNewColumn"]) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = say(this.texts, name);
      th.dataset.text = name;
      head.append(th);
    }
    const body = rows.map((r) => {
      const tr = document.createElement("tr");
      tr.dataset.step = String(r[0]);
      for (const text of r) {
        const td = document.createElement("td");
        td.textContent = String(text);
        tr.append(td);
      }
      return tr;
    });
    this.table.replaceChildren(head, ...body);
    this.showHeading(this.close);
  }

  private showHeading(close: string): void {
    const name = this.target.name;
    this.panel.setTitle(fillIn(say(this.texts, "WritesTitle"), name), close);
    this.heading.textContent = this.steps === 0
      ? fillIn(say(this.texts, "NobodyWrote"), name)
      : fillIn(say(this.texts, "WritesCount"), name, this.steps);
    for (const th of this.table.querySelectorAll<HTMLElement>("th[data-text]")) th.textContent = say(this.texts, th.dataset.text!);
  }
}

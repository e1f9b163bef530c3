// The Tests panel: a case file's cases against the editor's text, graded by the core in a
// machine of its own; a case loads into the machine for stepping.
import { Panel } from "./panels";
import type { CaseList, TestsResult } from "./protocol";

type PageTexts = Record<string, string>;
const say = (texts: PageTexts, name: string) => texts[name] ?? name;
const kColumns = ["CaseColumn", "ResultColumn", "PointsColumn", "DifferenceColumn"];

export class TestsPanel {
  readonly panel = new Panel("TestsPanel");
  private readonly title = document.createElement("div");
  private readonly table = document.createElement("table");
  private readonly total = document.createElement("div");
  private texts: PageTexts = {};
  private cases: CaseList | null = null;
  private fileName = "";
  private result: TestsResult | null = null;
  private running = false;
  private readonly stop = document.createElement("button");
  onChosen: (index: number) => void = () => {};
  onStop: () => void = () => {};

  constructor() {
    this.title.id = "TestsFileL";
    this.table.id = "TestsList";
    this.table.className = "tests";
    this.table.tabIndex = 0;
    this.total.id = "TestsTotalL";
    this.total.setAttribute("role", "status");
    this.stop.type = "button";
    this.stop.id = "TestsStop";
    this.stop.hidden = true;
    this.stop.addEventListener("click", () => this.onStop());
    this.panel.body.append(this.title, this.table, this.total, this.stop);
    this.table.addEventListener("dblclick", (event) => {
      const row = (event.target as HTMLElement).closest<HTMLElement>("tr[data-case]");
      if (row) this.onChosen(Number(row.dataset.case));
    });
    this.table.addEventListener("click", (event) => {
      const row = (event.target as HTMLElement).closest<HTMLElement>("tr[data-case]");
      if (row) this.select(Number(row.dataset.case));
    });
    this.table.addEventListener("keydown", (event) => {
      const count = this.cases?.cases?.length ?? 0;
      const at = this.selected();
      if ((event.key === "ArrowDown" || event.key === "ArrowUp") && count > 0) {
        event.preventDefault();
        event.stopPropagation();
        this.select(Math.max(0, Math.min(count - 1, at + (event.key === "ArrowDown" ? 1 : -1))));
      } else if (event.key === "Enter" && at >= 0) {
        event.preventDefault();
        event.stopPropagation();
        this.onChosen(at);
      }
    });
  }

  setTexts(texts: PageTexts, close: string): void {
    this.texts = texts;
    this.panel.setTitle(say(texts, "TestsTitle"), close);
    this.stop.textContent = say(texts, "StopTests");
    this.stop.setAttribute("aria-description", say(texts, "StopTestsDescription"));
    this.fill();
  }

  // The cases while they run, with Stop.
  showRunning(cases: CaseList, fileName: string): void {
    this.cases = cases;
    this.fileName = fileName;
    this.result = null;
    this.running = true;
    this.fill();
    this.panel.show();
  }

  // The result; none when the run was stopped.
  show(cases: CaseList, fileName: string, result: TestsResult | null): void {
    this.cases = cases;
    this.fileName = fileName;
    this.result = result;
    this.running = false;
    this.fill();
    this.panel.show();
  }

  private selected(): number {
    const row = this.table.querySelector<HTMLElement>('tr[aria-selected="true"]');
    return row ? Number(row.dataset.case) : -1;
  }

  private select(index: number): void {
    for (const row of this.table.querySelectorAll<HTMLElement>("tr[data-case]")) {
      row.setAttribute("aria-selected", String(Number(row.dataset.case) === index));
    }
  }

  private fill(): void {
    this.stop.hidden = !this.running;
    const cases = this.cases?.cases;
    if (!cases) return;
    const title = this.cases!.title ?? "";
    this.title.textContent = title === "" ? this.fileName : `${title} (${this.fileName})`;
    const head = document.createElement("tr");
    for (const name of kColumns) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = say(this.texts, name);
      head.append(th);
    }
    const rows = cases.map((c, i) => {
      const done = this.result?.rows[i];
      const tr = document.createElement("tr");
      tr.dataset.case = String(i);
      // Failed cases stand out without relying on colour, which the schemes change.
      if (done && !done.passed) tr.className = "failed";
      const texts = [
        c.name,
        done ? say(this.texts, done.passed ? "CasePassed" : "CaseFailed") : say(this.texts, this.running ? "CaseWaiting" : "CaseStopped"),
        done ? done.points : String(c.points),
        done?.difference ?? "",
      ];
      for (const text of texts) {
        const td = document.createElement("td");
        td.textContent = text;
        tr.append(td);
      }
      if (done && done.difference === "") tr.lastElementChild!.setAttribute("aria-label", say(this.texts, "NoDifference"));
      return tr;
    });
    this.table.replaceChildren(head, ...rows);
    if (this.running) this.total.textContent = say(this.texts, "TestsRunning");
    else if (!this.result) this.total.textContent = say(this.texts, "TestsStopped");
    else this.total.textContent = `${this.result.total}\n${say(this.texts, "DebugHint")}`;
  }
}


// Modal message boxes, the name question of saving, and downloads.

export type MessageKind = "Warning" | "Error" | "Information";

// The boxes' captions and the Save dialog's file filter, in the interface language: the page
// sets them from the core's tables.
export const dialogTexts: Record<MessageKind | "Confirm" | "Save" | "TextFileFilter", string> = {
  Warning: "Warning", Error: "Error", Information: "Information", Confirm: "Confirm", Save: "Save",
  TextFileFilter: "Text File (*.txt)",
};

// kind: the box's look and its caption's name in dialogTexts.
function box(kind: keyof typeof dialogTexts, text: string, buttons: { label: string; value: string; primary?: boolean }[], cancelValue: string, extra?: HTMLElement): Promise<string> {
  const caption = dialogTexts[kind];
  const dialog = document.createElement("dialog");
  dialog.className = "message";
  const id = `box-${Math.random().toString(36).slice(2)}`;
  dialog.setAttribute("aria-labelledby", `${id}-caption`);
  dialog.setAttribute("aria-describedby", `${id}-text`);
  const title = document.createElement("div");
  title.className = "caption";
  title.id = `${id}-caption`;
  title.textContent = caption;
  const body = document.createElement("div");
  body.className = "text " + kind.toLowerCase();
  body.id = `${id}-text`;
  // Messages quote the user's text and file names: plain text, never markup.
  body.textContent = text;
  dialog.append(title, body);
  if (extra) dialog.append(extra);
  const row = document.createElement("div");
  row.className = "buttons";
  dialog.append(row);
  document.body.append(dialog);
  return new Promise((resolve) => {
    const finish = (value: string) => {
      dialog.close();
      dialog.remove();
      resolve(value);
    };
    for (const b of buttons) {
      const button = document.createElement("button");
      button.textContent = b.label;
      button.addEventListener("click", () => finish(b.value));
      row.append(button);
      if (b.primary) button.autofocus = true;
    }
    // Esc answers No, or closes a box with one button.
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      finish(cancelValue);
    });
    dialog.addEventListener("keydown", (event) => event.stopPropagation());
    dialog.showModal();
  });
}

export async function message(kind: MessageKind, text: string): Promise<void> {
  await box(kind, text, [{ label: "OK", value: "ok", primary: true }], "ok");
}

const kReportRowPx = 15;

// The syntax report as the window's box shows it: the headline, then every entry on a row of
// its own in a list that scrolls. Only the rows in sight are laid out, so that 200,000 entries
// show as fast as twenty.
export async function report(headline: string, entries: string): Promise<void> {
  const rows = entries.split("\n");
  const list = document.createElement("div");
  list.className = "report";
  list.id = "ReportList";
  list.tabIndex = 0;
  const all = document.createElement("div");
  all.style.height = `${rows.length * kReportRowPx}px`;
  all.style.width = `${rows.reduce((w, r) => Math.max(w, r.length), 0) + 1}ch`;
  const shown = document.createElement("pre");
  shown.style.lineHeight = `${kReportRowPx}px`;
  all.append(shown);
  list.append(all);
  const render = () => {
    const first = Math.floor(list.scrollTop / kReportRowPx);
    const count = Math.ceil(list.clientHeight / kReportRowPx) + 1;
    shown.style.top = `${first * kReportRowPx}px`;
    shown.textContent = rows.slice(first, first + count).join("\n");
  };
  list.addEventListener("scroll", render);
  const closed = box("Information", headline, [{ label: "OK", value: "ok", primary: true }], "ok", list);
  render();
  await closed;
}

// Save, Discard or Cancel; Esc cancels.
export async function askSave(text: string): Promise<"save" | "discard" | "cancel"> {
  return (await box("Confirm", text, [
    { label: "Save", value: "save", primary: true },
    { label: "Discard", value: "discard" },
    { label: "Cancel", value: "cancel" },
  ], "cancel")) as "save" | "discard" | "cancel";
}

// The session may name the two answers, as a Save that changes the text's kind does.
export async function confirm(text: string, answers: string[] = []): Promise<boolean> {
  const [yes, no] = answers.length === 2 ? answers : ["Yes", "No"];
  return (await box("Confirm", text, [
    { label: yes, value: "yes", primary: true },
    { label: no, value: "no" },
  ], "no")) === "yes";
}

// The Save dialog: the browser saves into its downloads, so only the name is asked.
// filterText: the session's filter of the text's kind, when it gives one.
export async function askSaveName(suggested: string, filterText = ""): Promise<string | null> {
  const field = document.createElement("label");
  field.className = "name";
  field.textContent = "File name: ";
  const input = document.createElement("input");
  input.type = "text";
  input.value = suggested;
  input.autofocus = true;
  field.append(input);
  const filter = document.createElement("div");
  filter.className = "filter";
  filter.textContent = filterText || dialogTexts.TextFileFilter;
  field.append(filter);
  input.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      event.preventDefault();
      (input.closest("dialog")?.querySelector(".buttons button") as HTMLButtonElement | null)?.click();
    }
  });
  const answer = await box("Save", "", [
    { label: "Save", value: "save", primary: false },
    { label: "Cancel", value: "cancel" },
  ], "cancel", field);
  const name = input.value.trim();
  return answer === "save" && name !== "" ? name : null;
}

export function download(name: string, parts: BlobPart[]): void {
  const url = URL.createObjectURL(new Blob(parts, { type: "text/plain" }));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

// Resolves with the chosen file, or null when the chooser was cancelled.
export function chooseFile(input: HTMLInputElement): Promise<File | null> {
  return new Promise((resolve) => {
    input.value = "";
    const done = () => {
      input.removeEventListener("change", done);
      input.removeEventListener("cancel", done);
      resolve(input.files && input.files.length > 0 ? input.files[0] : null);
    };
    input.addEventListener("change", done);
    input.addEventListener("cancel", done);
    input.click();
  });
}

// A list to pick one from; the index, or -1 when cancelled.
export function choose(caption: string, items: string[]): Promise<number> {
  return new Promise((resolve) => {
    const dialog = element("dialog", { class: "message", "aria-label": caption }) as HTMLDialogElement;
    const list = element("div", { class: "choices", role: "listbox", "aria-label": caption });
    items.forEach((text, i) => {
      const option = element("button", { type: "button", role: "option", class: "choice" }, text);
      option.addEventListener("click", () => finish(i));
      list.append(option);
    });
    const cancel = element("button", { type: "button" }, "Cancel");
    cancel.addEventListener("click", () => finish(-1));
    dialog.append(element("div", { class: "caption" }, caption), list, element("div", { class: "buttons" }, cancel));
    const finish = (value: number) => {
      dialog.close();
      dialog.remove();
      resolve(value);
    };
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      finish(-1);
    });
    dialog.addEventListener("keydown", (event) => event.stopPropagation());
    document.body.append(dialog);
    dialog.showModal();
    (list.firstElementChild as HTMLElement | null)?.focus();
  });
}

function element<K extends keyof HTMLElementTagNameMap>(tag: K, props: Record<string, string>, ...children: (Node | string)[]): HTMLElementTagNameMap[K] {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) e.setAttribute(k, v);
  e.append(...children);
  return e;
}

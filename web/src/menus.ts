// The main menu, the tool bar and the drop-down menus, built from the core's command table,
// and the menubar's keyboard: one Tab stop, arrows between and inside the menus, Esc back.
import { Choice, type CommandTables, type Slot, SlotKind } from "./protocol";

export const el = <K extends keyof HTMLElementTagNameMap>(tag: K, props: Partial<Record<string, string>> = {}, ...children: (Node | string)[]) => {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(props)) if (v !== undefined) e.setAttribute(k, v);
  e.append(...children);
  return e;
};
const picture = (name: string) => el("img", { src: `icons/${name}.png`, alt: "", width: "16", height: "16" });

type Role = "menuitem" | "menuitemradio" | "menuitemcheckbox";

export interface MenuActions {
  command(name: string): void; // by the command's menu item name
  choose(choice: Choice, index: number): void;
  zoom(percent: number): void;
  // The page's own controls for the slots of the value views and the speed of Execute.
  valueView(index: number): HTMLElement;
  speed(): HTMLElement | null;
  speedItems(): HTMLElement[]; // in a menu: the presets of the speed

}

export class Menus {
  readonly buttons = new Map<string, HTMLButtonElement>(); // by the command's menu item name
  readonly items = new Map<string, HTMLElement>();
  readonly popups = new Map<string, HTMLElement>(); // the drop-down items, by name
  readonly tops: HTMLElement[] = [];
  private open: { menu: HTMLElement; opener: HTMLElement } | null = null;

  constructor(private readonly root: HTMLElement, private readonly tables: CommandTables, private readonly actions: MenuActions) {}

  get openMenu(): { menu: HTMLElement; opener: HTMLElement } | null {
    return this.open;
  }

  close(focusOpener = false): void {
    if (!this.open) return;
    this.open.menu.hidden = true;
    this.open.opener.setAttribute("aria-expanded", "false");
    if (focusOpener) this.open.opener.focus();
    this.open = null;
  }

  show(menu: HTMLElement, opener: HTMLElement, at?: { x: number; y: number }, focusLast = false): void {
    const wasOpen = this.open?.menu === menu;
    this.close();
    if (wasOpen && !at) return;
    const root = this.root.getBoundingClientRect();
    const r = opener.getBoundingClientRect();
    menu.style.left = `${(at ? at.x : r.left) - root.left}px`;
    menu.style.top = `${(at ? at.y : r.bottom) - root.top}px`;
    menu.hidden = false;
    opener.setAttribute("aria-expanded", "true");
    this.open = { menu, opener };
    const enabled = [...menu.querySelectorAll<HTMLElement>('[role^="menuitem"]:not([aria-disabled="true"])')];
    (focusLast ? enabled[enabled.length - 1] : enabled[0])?.focus();
  }

  item(name: string, role: Role, pictureName: string | null, shortcut: string, action: () => void): HTMLElement {
    const item = el("div", { role, id: name, tabindex: "-1", class: "item" });
    item.append(pictureName === null ? el("span", { class: "check" }) : picture(pictureName));
    const shown = shortcut.split("; ")[0];
    item.append(el("span", { class: "label" }), el("span", { class: "shortcut" }, shown));
    if (shortcut) item.setAttribute("aria-keyshortcuts", shortcut.split("; ").map((s) => s.replace("Ctrl", "Control")).join(" "));
    const activate = () => {
      if (item.getAttribute("aria-disabled") === "true") return;
      this.close();
      action();
    };
    item.addEventListener("click", activate);
    item.addEventListener("keydown", (event) => {
      if (event.key === "Enter" || event.key === " ") {
        event.preventDefault();
        activate();
      } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        const all = [...item.parentElement!.querySelectorAll<HTMLElement>('[role^="menuitem"]')];
        const next = all[(all.indexOf(item) + (event.key === "ArrowDown" ? 1 : all.length - 1)) % all.length];
        next.focus();
      } else if ((event.key === "ArrowRight" || event.key === "ArrowLeft") && this.open) {
        // Between the menus of the bar, as the menubar pattern has it.
        const at = this.tops.indexOf(this.open.opener);
        if (at < 0) return;
        event.preventDefault();
        const next = this.tops[(at + (event.key === "ArrowRight" ? 1 : this.tops.length - 1)) % this.tops.length];
        next.click();
      }
    });
    this.items.set(name, item);
    return item;
  }

  private slotItem(slot: Slot): Node | null {
    const { commands, zoomSteps } = this.tables;
    switch (slot.kind) {
      case SlotKind.Separator: return el("div", { role: "separator", class: "separator" });
      case SlotKind.Command: {
        const info = commands[slot.command];
        return this.item(info.menuItem, "menuitem", info.picture, info.shortcut, () => this.actions.command(info.menuItem));
      }
      case SlotKind.ChoiceItem: {
        const name = this.tables.choices[slot.choice].items[slot.index].menuItem;
        return this.item(name, "menuitemradio", null, "", () => this.actions.choose(slot.choice, slot.index));
      }
      case SlotKind.Exit: return this.item(this.tables.exitItem, "menuitem", this.tables.exitPicture, "", () => window.close());
      case SlotKind.ValueView: return this.actions.valueView(slot.index);
      case SlotKind.Speed: {
        const items = document.createDocumentFragment();
        items.append(...this.actions.speedItems());
        return items;
      }
      case SlotKind.ZoomStep: {
        const percent = zoomSteps[slot.index];
        return this.item(`Zoom${percent}`, "menuitemradio", null, "", () => this.actions.zoom(percent));
      }
      default: return null;
    }
  }

  buildMenuBar(bar: HTMLElement): void {
    for (const { menu, items } of this.tables.mainMenu) {
      const opener = el("button", { role: "menuitem", id: menu, "aria-haspopup": "menu", "aria-expanded": "false", class: "top", tabindex: "-1" });
      const list = el("div", { role: "menu", class: "menu", "aria-labelledby": menu });
      list.hidden = true;
      for (const slot of items) {
        const item = this.slotItem(slot);
        if (item) list.append(item);
      }
      opener.addEventListener("click", () => this.show(list, opener));
      opener.addEventListener("mouseenter", () => {
        if (this.open && this.open.opener !== opener && this.tops.includes(this.open.opener)) this.show(list, opener);
      });
      opener.addEventListener("keydown", (event) => this.onBarKey(event, opener, list));
      this.tops.push(opener);
      bar.append(opener);
      this.root.append(list);
    }
    // One Tab stop for the whole bar: the first menu, or the one last used.
    this.tops[0]?.setAttribute("tabindex", "0");
  }

  private onBarKey(event: KeyboardEvent, opener: HTMLElement, list: HTMLElement): void {
    const at = this.tops.indexOf(opener);
    const move = (to: number) => {
      const next = this.tops[(to + this.tops.length) % this.tops.length];
      for (const t of this.tops) t.setAttribute("tabindex", t === next ? "0" : "-1");
      next.focus();
    };
    switch (event.key) {
      case "ArrowRight": event.preventDefault(); move(at + 1); break;
      case "ArrowLeft": event.preventDefault(); move(at - 1); break;
      case "Home": event.preventDefault(); move(0); break;
      case "End": event.preventDefault(); move(this.tops.length - 1); break;
      case "ArrowDown": case "Enter": case " ": event.preventDefault(); this.show(list, opener); break;
      case "ArrowUp": event.preventDefault(); this.show(list, opener, undefined, true); break;
      default: break;
    }
  }

  // A drop-down of a choice, for its tool button.
  private popup(choice: Choice): HTMLElement {
    const list = el("div", { role: "menu", class: "menu", id: this.tables.choices[choice].menu });
    list.hidden = true;
    this.tables.choices[choice].items.forEach(({ item: name }, index) => {
      const item = this.item(name, "menuitemradio", null, "", () => this.actions.choose(choice, index));
      this.popups.set(name, item);
      list.append(item);
    });
    this.root.append(list);
    return list;
  }

  buildToolBar(bar: HTMLElement): void {
    const { commands, choices } = this.tables;
    for (const slot of this.tables.toolBar) {
      if (slot.kind === SlotKind.Separator) {
        bar.append(el("span", { class: "separator", role: "separator" }));
        continue;
      }
      if (slot.kind === SlotKind.Speed) {
        const control = this.actions.speed();
        if (control) bar.append(control);
        continue;
      }
      if (slot.kind === SlotKind.ChoiceMenu) {
        const drop = this.popup(slot.choice);
        const info = choices[slot.choice];
        const b = el("button", { id: info.button, type: "button", class: "drop" });
        if (info.picture) b.append(picture(info.picture));
        b.append(el("span", { class: "arrow" }, "▾"));
        b.setAttribute("aria-haspopup", "menu");
        b.setAttribute("aria-expanded", "false");
        b.addEventListener("click", () => this.show(drop, b));
        bar.append(b);
        continue;
      }
      if (slot.kind !== SlotKind.Command) continue;
      const info = commands[slot.command];
      const b = el("button", { id: info.button ?? info.menuItem + "Button", type: "button" });
      if (info.picture) b.append(picture(info.picture));
      b.addEventListener("click", () => this.actions.command(info.menuItem));
      this.buttons.set(info.menuItem, b);
      bar.append(b);
    }
  }
}

// A key event as the command table writes its shortcuts: "F7", "Shift+F7", "Ctrl+T", "Ctrl++".
export function keyText(event: KeyboardEvent): string {
  let key = event.key;
  // By the key's place, so that Ctrl+N works with a Russian keyboard layout too.
  if (event.code.startsWith("Key")) key = event.code.slice(3);
  else if (event.code.startsWith("Digit")) key = event.code.slice(5);
  if (!/^F\d+$/.test(key) && !event.ctrlKey && !event.altKey) return "";
  const shift = event.shiftKey && key !== "+";
  return (event.ctrlKey ? "Ctrl+" : "") + (event.altKey ? "Alt+" : "") + (shift ? "Shift+" : "") + key;
}

// The commands with a tool button and a main-menu item, the tool bar and the main menu.

export type Command =
  | "New" | "Open" | "Save" | "Print" | "Normalize" | "Check" | "Load" | "OpenDump"
  | "SaveDump" | "ShowLog" | "SaveLog" | "Run" | "Step" | "Undo" | "Reset" | "Help" | "Info";

export interface CommandInfo {
  command: Command;
  button: string;
  picture: number;
  menuItem: string;
  shortcut: string; // as the menu shows it; empty for none
}

export const commands: CommandInfo[] = [
  { command: "New", button: "NewButton", picture: 0, menuItem: "New1", shortcut: "Ctrl+N" },
  { command: "Open", button: "OpenButton", picture: 1, menuItem: "Open1", shortcut: "Ctrl+O" },
  { command: "Save", button: "SaveButton", picture: 2, menuItem: "Save1", shortcut: "Ctrl+S" },
  { command: "Print", button: "PrintButton", picture: 19, menuItem: "Print1", shortcut: "" },
  { command: "Normalize", button: "NormalizeButton", picture: 14, menuItem: "Normalize1", shortcut: "F3" },
  { command: "Check", button: "CheckButton", picture: 10, menuItem: "Check1", shortcut: "F4" },
  { command: "Load", button: "LoadButton", picture: 3, menuItem: "Load1", shortcut: "F5" },
  { command: "OpenDump", button: "OpenDumpButton", picture: 15, menuItem: "Open2", shortcut: "" },
  { command: "SaveDump", button: "SaveDumpButton", picture: 16, menuItem: "Save2", shortcut: "" },
  { command: "ShowLog", button: "ShowLogButton", picture: 17, menuItem: "Show1", shortcut: "" },
  { command: "SaveLog", button: "SaveLogButton", picture: 18, menuItem: "Save3", shortcut: "" },
  { command: "Run", button: "RunButton", picture: 4, menuItem: "Run2", shortcut: "F9" },
  { command: "Step", button: "StepButton", picture: 5, menuItem: "Step1", shortcut: "F7" },
  { command: "Undo", button: "UndoButton", picture: 6, menuItem: "Undo1", shortcut: "F8" },
  { command: "Reset", button: "ResetButton", picture: 7, menuItem: "Reset1", shortcut: "F6" },
  { command: "Help", button: "HelpButton", picture: 12, menuItem: "Help2", shortcut: "F1" },
  { command: "Info", button: "InfoButton", picture: 9, menuItem: "Info1", shortcut: "" },
];

export const exitPicture = 11;
export const interfacePicture = 8;
export const languagePicture = 13;

// Left to right; an empty name is a separator.
export const toolBar = [
  "NewButton", "OpenButton", "SaveButton", "PrintButton", "",
  "NormalizeButton", "CheckButton", "LoadButton", "",
  "OpenDumpButton", "SaveDumpButton", "",
  "ShowLogButton", "SaveLogButton", "",
  "RunButton", "StepButton", "UndoButton", "ResetButton", "",
  "InterfaceButton", "LanguageButton", "",
  "HelpButton", "InfoButton",
];

export const mainMenu: { menu: string; items: string[] }[] = [
  { menu: "File1", items: ["New1", "Open1", "Save1", "", "Print1", "", "Exit1"] },
  { menu: "Project1", items: ["Normalize1", "Check1", "Load1"] },
  { menu: "Configuration1", items: ["Open2", "Save2"] },
  { menu: "Log1", items: ["Show1", "Save3"] },
  { menu: "Run1", items: ["Run2", "Step1", "Undo1", "Reset1"] },
  { menu: "Debug1", items: ["ToggleBreak1", "ToggleWatch1", "", "Continue1", "RunToCursor1"] },
  { menu: "View1", items: ["HexView1", "DecimalView1", "InstructionsView1"] },
  { menu: "Interface1", items: ["Classic1", "Simple1", "Hardcore1"] },
  { menu: "Language1", items: ["English1", "Russian1"] },
  { menu: "Help1", items: ["Help2", "Info1"] },
];

// CanStep: the current cell is in memory and the history has room for the step.
type Needs = "NoSteps" | "Steps" | "CanStep" | "Nothing";

// When each command is available; the second field: also while Execute runs.
export const availability: Record<Command, [Needs, boolean]> = {
  New: ["NoSteps", false],
  Open: ["NoSteps", false],
  Save: ["NoSteps", false],
  Print: ["NoSteps", false],
  Normalize: ["NoSteps", false],
  Check: ["NoSteps", false],
  Load: ["NoSteps", false],
  ShowLog: ["Steps", false],
  SaveLog: ["Steps", false],
  Undo: ["Steps", false],
  Reset: ["Steps", false],
  Run: ["CanStep", true],
  Step: ["CanStep", false],
  OpenDump: ["Nothing", false],
  SaveDump: ["Nothing", false],
  Help: ["Nothing", true],
  Info: ["Nothing", true],
};

export function available(command: Command, steps: number, cell: number, full: boolean): boolean {
  switch (availability[command][0]) {
    case "NoSteps": return steps === 0;
    case "Steps": return steps > 0;
    case "CanStep": return cell < 1024 && !full;
    case "Nothing": return true;
  }
}

// A key event as the shortcut texts write it.
export function shortcutOf(event: KeyboardEvent): string {
  if (/^F\d+$/.test(event.key) && !event.ctrlKey && !event.altKey && !event.shiftKey) return event.key;
  // By the key's place, so that Ctrl+N works with a Russian keyboard layout too.
  if (event.ctrlKey && !event.altKey && !event.shiftKey && event.code.startsWith("Key")) {
    return "Ctrl+" + event.code.slice(3);
  }
  return "";
}

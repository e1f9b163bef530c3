// The window's texts in both languages, in the order the language switch assigns them.

export type Language = "en" | "ru";
export type Bilingual = readonly [english: string, russian: string];

export function pick(text: Bilingual, language: Language): string {
  return language === "en" ? text[0] : text[1];
}

export const menuCaptions: Record<string, Bilingual> = {
  File1: ["File", "Файл"],
  New1: ["New", "Новый"],
  Open1: ["Open...", "Открыть..."],
  Save1: ["Save...", "Сохранить..."],
  Print1: ["Print", "Печать"],
  Exit1: ["Exit", "Выход"],
  Project1: ["Project", "Проект"],
  Normalize1: ["Normalize", "Нормализовать"],
  Check1: ["Check syntax", "Проверить синтаксис"],
  Load1: ["Load to memory", "Загрузить в память"],
  Configuration1: ["Configuration", "Конфигурация"],
  Open2: ["Load...", "Загрузить..."],
  Save2: ["Save...", "Сохранить..."],
  Log1: ["Log", "Лог"],
  Show1: ["Show", "Показать"],
  Save3: ["Save...", "Сохранить..."],
  Run1: ["Run", "Выполнение"],
  Run2: ["Execute", "Выполнить до конца"],
  Step1: ["Make next step", "Выполнить следующий шаг"],
  Undo1: ["Undo last step", "Отменить предыдущий шаг"],
  Reset1: ["Reload program", "Перезагрузить программу"],
  Debug1: ["Debug", "Отладка"],
  ToggleBreak1: ["Toggle breakpoint", "Точка останова"],
  ToggleWatch1: ["Watch cell", "Отслеживать ячейку"],
  Continue1: ["Continue", "Продолжить"],
  RunToCursor1: ["Run to cursor", "Выполнить до курсора"],
  View1: ["View", "Вид"],
  HexView1: ["Hexadecimal", "Шестнадцатеричный"],
  DecimalView1: ["Signed decimal", "Десятичный со знаком"],
  InstructionsView1: ["Instructions", "Команды"],
  Interface1: ["Interface", "Интерфейс"],
  Classic1: ["Classic", "Классический"],
  Simple1: ["Simple", "Простой"],
  Hardcore1: ["Hardcore", "Хардкорный"],
  Language1: ["Language", "Язык"],
  English1: ["English", "Английский"],
  Russian1: ["Russian", "Русский"],
  Help1: ["Help", "Помощь"],
  Help2: ["Index...", "Содержание..."],
  Info1: ["About...", "О программе..."],
};

export const hints: Record<string, Bilingual> = {
  NewButton: ["New text of program (Ctrl+N)", "Новый текст программы (Ctrl+N)"],
  OpenButton: ["Open text of program (Ctrl+O)", "Открыть текст программы (Ctrl+O)"],
  SaveButton: ["Save text of program (Ctrl+S)", "Сохранить текст программы (Ctrl+S)"],
  PrintButton: ["Print text of program", "Печатать текст программы"],
  NormalizeButton: ["Normalize text of program (F3)", "Нормализовать текст программы (F3)"],
  CheckButton: ["Check text of program (F4)", "Проверить текст программы (F4)"],
  LoadButton: ["Load text of program to memory (F5)", "Загрузить текст программы в память (F5)"],
  RunButton: ["Execute program till the end (F9)", "Выполнить программу до конца (F9)"],
  StepButton: ["Make next step (F7)", "Выполнить следующий шаг (F7)"],
  UndoButton: ["Undo last step (F8)", "Отменить предыдущий шаг (F8)"],
  ResetButton: ["Reload program (F6)", "Перезагрузить программу (F6)"],
  OpenDumpButton: ["Load configuration", "Загрузить конфигурацию"],
  SaveDumpButton: ["Save configuration", "Сохранить конфигурацию"],
  ShowLogButton: ["Show log", "Показать лог"],
  SaveLogButton: ["Save log", "Сохранить лог"],
  InterfaceButton: ["Interface", "Интерфейс"],
  LanguageButton: ["Language", "Язык"],
  HelpButton: ["Help (F1)", "Справка (F1)"],
  InfoButton: ["About program", "О программе"],
};

export const popupCaptions: Record<string, Bilingual> = {
  Classic: ["Classic", "Классический"],
  Simple: ["Simple", "Простой"],
  Hardcore: ["Hardcore", "Хардкорный"],
  English: ["English", "Английский"],
  Russian: ["Russian", "Русский"],
};

export const captions: Record<string, Bilingual> = {
  TextGB: ["Text of program", "Текст программы"],
  RegistersGB: ["Content of registers", "Содержимое регистров"],
  CurrentGB: ["Current cell", "Текущая ячейка"],
  MemoryGB: ["Content of memory", "Содержимое памяти"],
  CurrentCode: ["Code", "Код"],
  CurrentCommand: ["Command", "Команда"],
  About_Form: ["About...", "О программе..."],
  Main_Form: ["Karvel - Emulator of IAS-Computer", "Karvel - Эмулятор компьютера IAS"],
};

export const messages = {
  newText: [
    "Do you really want to create new text of program?",
    "Вы действительно хотите создать новый текст программы?",
  ],
  print: [
    "Do you really want to print the text of program?",
    "Вы действительно хотите вывести текст программы на печать?",
  ],
  // Before a changed text is discarded by New, Open, Load configuration or leaving.
  saveChanges: ["Save changes to the program text?", "Сохранить изменения в тексте программы?"],
  // After the window's caption: the text's file, and a mark while the text differs from it.
  fileInTitle: [" - %1", " - %1"],
  modifiedInTitle: [" [modified]", " [изменён]"],
  // %1 is the line number.
  notSaved: [
    "Line %1 holds characters that cannot be written in the Windows-1251 code page. The text " +
      "of program has not been saved: replace those characters first.",
    "Строка %1 содержит символы, которые нельзя записать в кодировке Windows-1251. Текст " +
      "программы не был сохранён: сначала замените эти символы.",
  ],
  notNormalized: [
    "Line %1 holds characters that cannot be written in the Windows-1251 code page. The text " +
      "of program has not been normalized: replace those characters first.",
    "Строка %1 содержит символы, которые нельзя записать в кодировке Windows-1251. Текст " +
      "программы не был нормализован: сначала замените эти символы.",
  ],
  // %1 is the file name, %2 the limit in megabytes.
  tooLarge: [
    "Cannot open file \"%1\": it is larger than %2 MB, more than the editor can hold.",
    "Невозможно открыть файл \"%1\": он больше %2 МБ, редактор не может его вместить.",
  ],
  // %1 is the file name, %2 the browser's reason.
  notRead: ["Cannot open file \"%1\": %2", "Невозможно открыть файл \"%1\": %2"],
  noMemory: [
    "The browser gives no more memory. The command has not been completed.",
    "Браузер не даёт больше памяти. Команда не была выполнена.",
  ],
  workerFailed: [
    "The emulator could not be started in this browser: %1",
    "Эмулятор не удалось запустить в этом браузере: %1",
  ],
} satisfies Record<string, Bilingual>;

// The debugger's texts outside the menus, as the window has them. %1 is a position or a cell.
export const debugTexts = {
  breakItem: ["Breakpoint at %1", "Точка останова в %1"],
  watchItem: ["Watch cell %1", "Отслеживать ячейку %1"],
  noInstructionLine: [
    "The line with the cursor fills no instruction half of memory.",
    "Строка с курсором не заполняет половину ячейки командой.",
  ],
  noCellLine: [
    "The line with the cursor fills no memory cell.",
    "Строка с курсором не заполняет ячейку памяти.",
  ],
} satisfies Record<string, Bilingual>;

// While Execute runs, its button and menu item stop the run instead.
export const stopCaption: Bilingual = ["Stop", "Остановить"];
export const stopHint: Bilingual = ["Stop execution (Esc)", "Остановить выполнение (Esc)"];
// %1 is the number of steps.
export const stepsStatus: Bilingual = [
  "Executing... %1 steps done",
  "Выполнение... сделано шагов: %1",
];

export function fill(text: string, ...values: (string | number)[]): string {
  return values.reduce<string>((t, v, i) => t.replace(`%${i + 1}`, String(v)), text);
}

#include "session/command_table.h"

#include <array>

namespace karvel {
namespace {

using enum TCommand;

constexpr std::array kCommands{
    TCommandInfo{New,
                 "NewButton",
                 "tool00",
                 "New1",
                 "Ctrl+N",
                 {"New", "Новый", "Novo"},
                 {"New text of program (Ctrl+N)", "Новый текст программы (Ctrl+N)",
                  "Novo texto de programa (Ctrl+N)"}},
    TCommandInfo{Open,
                 "OpenButton",
                 "tool01",
                 "Open1",
                 "Ctrl+O",
                 {"Open...", "Открыть...", "Abrir..."},
                 {"Open text of program (Ctrl+O)", "Открыть текст программы (Ctrl+O)",
                  "Abrir texto de programa (Ctrl+O)"}},
    TCommandInfo{Save,
                 "SaveButton",
                 "tool02",
                 "Save1",
                 "Ctrl+S",
                 {"Save...", "Сохранить...", "Salvar..."},
                 {"Save text of program (Ctrl+S)", "Сохранить текст программы (Ctrl+S)",
                  "Salvar texto do programa (Ctrl+S)"}},
    TCommandInfo{
        Print,
        "PrintButton",
        "tool19",
        "Print1",
        "",
        {"Print", "Печать", "Imprimir"},
        {"Print text of program", "Печатать текст программы", "Imprimir texto do programa"}},
    TCommandInfo{Normalize,
                 "NormalizeButton",
                 "tool14",
                 "Normalize1",
                 "F3",
                 {"Normalize", "Нормализовать", "Normalizar"},
                 {"Normalize text of program (F3)", "Нормализовать текст программы (F3)",
                  "Normalizar texto do programa (F3)"}},
    TCommandInfo{Check,
                 "CheckButton",
                 "tool10",
                 "Check1",
                 "F4",
                 {"Check syntax", "Проверить синтаксис", "Verificar sintaxe"},
                 {"Check text of program (F4)", "Проверить текст программы (F4)",
                  "Verificar texto do programa (F4)"}},
    TCommandInfo{Load,
                 "LoadButton",
                 "tool03",
                 "Load1",
                 "F5",
                 {"Load to memory", "Загрузить в память", "Carregar na memória"},
                 {"Load text of program to memory (F5)", "Загрузить текст программы в память (F5)",
                  "Carregar texto do programa na memória (F5)"}},
    TCommandInfo{OpenDump,
                 "OpenDumpButton",
                 "tool15",
                 "Open2",
                 "",
                 {"Load...", "Загрузить...", "Carregar..."},
                 {"Load configuration", "Загрузить конфигурацию", "Carregar configuração"}},
    TCommandInfo{SaveDump,
                 "SaveDumpButton",
                 "tool16",
                 "Save2",
                 "",
                 {"Save...", "Сохранить...", "Salvar..."},
                 {"Save configuration", "Сохранить конфигурацию", "Salvar configuração"}},
    TCommandInfo{ShowLog,
                 "ShowLogButton",
                 "tool17",
                 "Show1",
                 "",
                 {"Show", "Показать", "Mostrar"},
                 {"Show log", "Показать лог", "Mostrar log"}},
    TCommandInfo{SaveLog,
                 "SaveLogButton",
                 "tool18",
                 "Save3",
                 "",
                 {"Save...", "Сохранить...", "Salvar..."},
                 {"Save log", "Сохранить лог", "Salvar log"}},
    TCommandInfo{Run,
                 "RunButton",
                 "tool04",
                 "Run2",
                 "F9",
                 {"Execute", "Выполнить до конца", "Executar até o fim"},
                 {"Execute program till the end (F9)", "Выполнить программу до конца (F9)",
                  "Executar o programa até o fim (F9)"}},
    TCommandInfo{
        Step,
        "StepButton",
        "tool05",
        "Step1",
        "F7",
        {"Make next step", "Выполнить следующий шаг", "Executar próximo passo"},
        {"Make next step (F7)", "Выполнить следующий шаг (F7)", "Executar próximo passo (F7)"}},
    TCommandInfo{
        Undo,
        "UndoButton",
        "tool06",
        "Undo1",
        "F8",
        {"Undo last step", "Отменить предыдущий шаг", "Desfazer último passo"},
        {"Undo last step (F8)", "Отменить предыдущий шаг (F8)", "Desfazer último passo (F8)"}},
    TCommandInfo{
        Reset,
        "ResetButton",
        "tool07",
        "Reset1",
        "F6",
        {"Reload program", "Перезагрузить программу", "Recarregar programa"},
        {"Reload program (F6)", "Перезагрузить программу (F6)", "Recarregar programa (F6)"}},
    TCommandInfo{ToggleBreakpoint,
                 "ToggleBreakButton",
                 "tool20",
                 "ToggleBreak1",
                 "F2",
                 {"Toggle breakpoint", "Точка останова", "Ponto de parada"},
                 {"Set or remove a breakpoint (F2)", "Поставить или снять точку останова (F2)",
                  "Colocar ou tirar um ponto de parada (F2)"}},
    TCommandInfo{ToggleWatch,
                 "ToggleWatchButton",
                 nullptr,
                 "ToggleWatch1",
                 "Ctrl+F2",
                 {"Watch cell", "Отслеживать ячейку", "Observar posição"},
                 {"Watch or unwatch a memory cell (Ctrl+F2)",
                  "Отслеживать ячейку памяти или перестать (Ctrl+F2)",
                  "Observar uma posição de memória ou deixar de observá-la (Ctrl+F2)"},
                 true},
    TCommandInfo{Continue,
                 "ContinueButton",
                 nullptr,
                 "Continue1",
                 "",
                 {"Continue", "Продолжить", "Continuar"},
                 {"Continue execution", "Продолжить выполнение", "Continuar a execução"},
                 true},
    TCommandInfo{
        RunToCursor,
        "RunToCursorButton",
        "tool21",
        "RunToCursor1",
        "F10",
        {"Run to cursor", "Выполнить до курсора", "Executar até o cursor"},
        {"Run to cursor (F10)", "Выполнить до курсора (F10)", "Executar até o cursor (F10)"}},
    TCommandInfo{ShowBreakpoints,
                 "BreakpointsButton",
                 nullptr,
                 "Breakpoints1",
                 "",
                 {"Breakpoints...", "Точки останова...", "Pontos de parada..."},
                 {"Breakpoints", "Точки останова", "Pontos de parada"},
                 true},
    TCommandInfo{ShowReport,
                 "ReportButton",
                 nullptr,
                 "Report1",
                 "",
                 {"Syntax report...", "Отчёт о синтаксисе...", "Relatório de sintaxe..."},
                 {"Syntax report", "Отчёт о синтаксисе", "Relatório de sintaxe"},
                 true},
    TCommandInfo{
        NextError,
        "NextErrorButton",
        nullptr,
        "NextError1",
        "Shift+F4",
        {"Next error", "Следующая ошибка", "Próximo erro"},
        {"Next error (Shift+F4)", "Следующая ошибка (Shift+F4)", "Próximo erro (Shift+F4)"},
        true},
    // The reverse of Step (F7) and Execute (F9), as reverse debuggers put them.
    TCommandInfo{StepForward,
                 "StepForwardButton",
                 nullptr,
                 "StepForward1",
                 "Shift+F7",
                 {"Step forward", "Шаг вперёд", "Passo à frente"},
                 {"Execute the next undone step again (Shift+F7)",
                  "Снова выполнить следующий отменённый шаг (Shift+F7)",
                  "Executar de novo o próximo passo desfeito (Shift+F7)"},
                 true},
    TCommandInfo{
        RunBackwards,
        "RunBackButton",
        nullptr,
        "RunBack1",
        "Shift+F9",
        {"Run backwards", "Обратный ход", "Executar para trás"},
        {"Undo back to a breakpoint, a watched cell's write or the start (Shift+F9)",
         "Отменять шаги до точки останова, записи в отслеживаемую ячейку или начала (Shift+F9)",
         "Desfazer até um ponto de parada, uma escrita numa posição observada ou o início "
         "(Shift+F9)"},
        true},
    TCommandInfo{ShowTrace,
                 "TraceButton",
                 "tool22",
                 "Trace1",
                 "Ctrl+T",
                 {"Trace", "Трасса", "Rastreamento"},
                 {"Trace: every executed step (Ctrl+T)", "Трасса: все выполненные шаги (Ctrl+T)",
                  "Rastreamento: todos os passos executados (Ctrl+T)"}},
    TCommandInfo{
        ShowExplain,
        "ExplainButton",
        nullptr,
        "Explain1",
        "Ctrl+E",
        {"Explain step", "Пояснение шага", "Explicar passo"},
        {"Explain the step just executed (Ctrl+E)", "Пояснить только что выполненный шаг (Ctrl+E)",
         "Explicar o passo que acabou de ser executado (Ctrl+E)"},
        true},
    TCommandInfo{
        WhoWrote,
        "WhoWroteButton",
        nullptr,
        "WhoWrote1",
        "",
        {"Who wrote this cell?", "Кто записал эту ячейку?", "Quem escreveu nesta posição?"},
        {"Go to the last write of the chosen cell and list every write",
         "Перейти к последней записи в выбранную ячейку и показать все записи",
         "Ir à última escrita na posição escolhida e listar todas as escritas"},
        true},
    TCommandInfo{Help,
                 "HelpButton",
                 "tool12",
                 "Help2",
                 "F1",
                 {"Index...", "Содержание...", "Índice..."},
                 {"Help (F1)", "Справка (F1)", "Ajuda (F1)"}},
    TCommandInfo{Info,
                 "InfoButton",
                 "tool09",
                 "Info1",
                 "",
                 {"About...", "О программе...", "Sobre..."},
                 {"About program", "О программе", "Sobre o programa"}},
    // Ctrl+= too, for keyboards where + needs Shift.
    TCommandInfo{ZoomIn,
                 nullptr,
                 nullptr,
                 "ZoomIn1",
                 "Ctrl++; Ctrl+=",
                 {"Zoom in", "Увеличить", "Ampliar"},
                 {}},
    TCommandInfo{
        ZoomOut, nullptr, nullptr, "ZoomOut1", "Ctrl+-", {"Zoom out", "Уменьшить", "Reduzir"}, {}},
    TCommandInfo{ZoomReset,
                 nullptr,
                 nullptr,
                 "ZoomReset1",
                 "Ctrl+0",
                 {"Actual size", "Обычный размер", "Tamanho normal"},
                 {}},
    TCommandInfo{RunTests,
                 nullptr,
                 nullptr,
                 "RunTests1",
                 "",
                 {"Run tests...", "Запустить тесты...", "Executar testes..."},
                 {}},
    // Ctrl+Y and Ctrl+Shift+Z both redo, as in the editors on either side.
    TCommandInfo{
        EditUndo, nullptr, nullptr, "EditUndo1", "Ctrl+Z", {"Undo", "Отменить", "Desfazer"}, {}},
    TCommandInfo{EditRedo,
                 nullptr,
                 nullptr,
                 "EditRedo1",
                 "Ctrl+Y; Ctrl+Shift+Z",
                 {"Redo", "Повторить", "Refazer"},
                 {}},
    TCommandInfo{Cut, nullptr, nullptr, "Cut1", "Ctrl+X", {"Cut", "Вырезать", "Recortar"}, {}},
    TCommandInfo{Copy, nullptr, nullptr, "Copy1", "Ctrl+C", {"Copy", "Копировать", "Copiar"}, {}},
    TCommandInfo{Paste, nullptr, nullptr, "Paste1", "Ctrl+V", {"Paste", "Вставить", "Colar"}, {}},
    TCommandInfo{SelectAll,
                 nullptr,
                 nullptr,
                 "SelectAll1",
                 "Ctrl+A",
                 {"Select all", "Выделить всё", "Selecionar tudo"},
                 {}},
    TCommandInfo{
        Find, nullptr, nullptr, "Find1", "Ctrl+F", {"Find...", "Найти...", "Localizar..."}, {}},
    TCommandInfo{GoToLine,
                 nullptr,
                 nullptr,
                 "GoToLine1",
                 "Ctrl+G",
                 {"Go to line...", "Перейти к строке...", "Ir para a linha..."},
                 {}},
    TCommandInfo{ResetLayout,
                 nullptr,
                 nullptr,
                 "ResetLayout1",
                 "",
                 {"Reset layout", "Вернуть панели на место", "Restaurar os painéis"},
                 {}},
    TCommandInfo{ExportNotation,
                 nullptr,
                 nullptr,
                 "ExportNotation1",
                 "",
                 {"Export as notation...", "Экспорт в нотацию...", "Exportar como notação..."},
                 {}},
    TCommandInfo{ExportMap,
                 nullptr,
                 nullptr,
                 "ExportMap1",
                 "",
                 {"Export as memory map...", "Экспорт в карту памяти...",
                  "Exportar como mapa de memória..."},
                 {}},
};
constexpr bool InCommandOrder() {
  for (std::size_t i = 0; i < kCommands.size(); ++i)
    if (static_cast<std::size_t>(kCommands[i].Command) != i) return false;
  return true;
}
static_assert(kCommands.size() == kCommandCount && InCommandOrder());

constexpr TSlot kBreak{};
constexpr TSlot kExit{TSlotKind::Exit};

constexpr TSlot On(TCommand command) {
  return {TSlotKind::Command, command};
}

constexpr TSlot DropDown(TChoice choice) {
  return {TSlotKind::ChoiceMenu, New, choice};
}

constexpr TSlot Item(TChoice choice, int index) {
  return {TSlotKind::ChoiceItem, New, choice, index};
}

constexpr TSlot ZoomAt(int index) {
  return {TSlotKind::ZoomStep, New, TChoice::Scheme, index};
}

constexpr TSlot ViewAt(int index) {
  return {TSlotKind::ValueView, New, TChoice::Scheme, index};
}

constexpr TSlot kSpeed{TSlotKind::Speed};

constexpr std::array kToolBar{
    On(New),
    On(Open),
    On(Save),
    On(Print),
    kBreak,
    On(Normalize),
    On(Check),
    On(Load),
    kBreak,
    On(OpenDump),
    On(SaveDump),
    kBreak,
    On(ShowLog),
    On(SaveLog),
    On(ShowTrace),
    kBreak,
    On(Run),
    On(Step),
    On(Undo),
    On(Reset),
    On(RunToCursor),
    On(ToggleBreakpoint),
    kSpeed,
    kBreak,
    DropDown(TChoice::Scheme),
    DropDown(TChoice::Language),
    kBreak,
    On(Help),
    On(Info),
};

constexpr std::array kFileMenu{On(New),       On(Open), On(Save),  kBreak, On(ExportNotation),
                               On(ExportMap), kBreak,   On(Print), kBreak, kExit};
constexpr std::array kEditMenu{On(EditUndo), On(EditRedo),  kBreak, On(Cut),  On(Copy),
                               On(Paste),    On(SelectAll), kBreak, On(Find), On(GoToLine)};
constexpr std::array kProjectMenu{On(Normalize), On(Check),      On(Load),
                                  kBreak,        On(ShowReport), On(NextError)};
constexpr std::array kConfigurationMenu{On(OpenDump), On(SaveDump)};
constexpr std::array kLogMenu{On(ShowLog), On(SaveLog)};
constexpr std::array kRunMenu{On(Run), On(Step),     On(Undo), On(StepForward), On(Reset),
                              kBreak,  On(RunTests), kBreak,   kSpeed};
constexpr std::array kDebugMenu{On(ToggleBreakpoint), On(ToggleWatch),  kBreak, On(Continue),
                                On(RunToCursor),      On(RunBackwards), kBreak, On(ShowBreakpoints),
                                On(WhoWrote)};
constexpr std::array kInterfaceMenu{Item(TChoice::Scheme, 0), Item(TChoice::Scheme, 1),
                                    Item(TChoice::Scheme, 2)};
constexpr std::array kLanguageMenu{Item(TChoice::Language, 0), Item(TChoice::Language, 1),
                                   Item(TChoice::Language, 2)};
constexpr std::array kHelpMenu{On(Help), On(Info)};
// How the window is shown; more views join it here.
constexpr std::array kViewMenu{
    On(ZoomIn),      On(ZoomOut), On(ZoomReset), kBreak,    ZoomAt(0),     ZoomAt(1),
    ZoomAt(2),       ZoomAt(3),   ZoomAt(4),     kBreak,    On(ShowTrace), On(ShowExplain),
    On(ResetLayout), kBreak,      ViewAt(0),     ViewAt(1), ViewAt(2)};

constexpr std::array kMainMenu{
    TMenuLayout{"File1", {"File", "Файл", "Arquivo"}, kFileMenu},
    TMenuLayout{"Edit1", {"Edit", "Правка", "Editar"}, kEditMenu},
    TMenuLayout{"Project1", {"Project", "Проект", "Projeto"}, kProjectMenu},
    TMenuLayout{
        "Configuration1", {"Configuration", "Конфигурация", "Configuração"}, kConfigurationMenu},
    TMenuLayout{"Log1", {"Log", "Лог", "Log"}, kLogMenu},
    TMenuLayout{"Run1", {"Run", "Выполнение", "Execução"}, kRunMenu},
    TMenuLayout{"Debug1", {"Debug", "Отладка", "Depuração"}, kDebugMenu},
    TMenuLayout{"View1", {"View", "Вид", "Exibir"}, kViewMenu},
    TMenuLayout{"Interface1", {"Interface", "Интерфейс", "Interface"}, kInterfaceMenu},
    TMenuLayout{"Language1", {"Language", "Язык", "Idioma"}, kLanguageMenu},
    TMenuLayout{"Help1", {"Help", "Помощь", "Ajuda"}, kHelpMenu},
};

constexpr std::array kSchemeItems{
    TChoiceItem{"Classic", "Classic1", {"Classic", "Классический", "Clássico"}},
    TChoiceItem{"Simple", "Simple1", {"Simple", "Простой", "Simples"}},
    TChoiceItem{"Hardcore", "Hardcore1", {"Hardcore", "Хардкорный", "Hardcore"}},
};
// In TLanguage's order.
constexpr std::array kLanguageItems{
    TChoiceItem{"English", "English1", {"English", "Английский", "Inglês"}},
    TChoiceItem{"Russian", "Russian1", {"Russian", "Русский", "Russo"}},
    // Named as its speakers write it, so that a Brazilian student finds it in any interface.
    TChoiceItem{"Portuguese", "Portuguese1", {"Português", "Português", "Português"}},
};

constexpr std::array kChoices{
    TChoiceInfo{TChoice::Scheme,
                "InterfaceButton",
                "InterfaceMenu",
                "tool08",
                {"Interface", "Интерфейс", "Interface"},
                kSchemeItems},
    TChoiceInfo{TChoice::Language,
                "LanguageButton",
                "LanguageMenu",
                "tool13",
                {"Language", "Язык", "Idioma"},
                kLanguageItems},
};

}  // namespace

std::span<const TCommandInfo> CommandTable() {
  return kCommands;
}

const TCommandInfo& CommandInfo(TCommand command) {
  return kCommands[static_cast<int>(command)];
}

std::string_view DialogTitle(TCommand command, TLanguage language) {
  std::string_view title = CommandInfo(command).Caption(language);
  if (title.ends_with("...")) title.remove_suffix(3);
  return title;
}

std::span<const TSlot> ToolBarLayout() {
  return kToolBar;
}

std::span<const TMenuLayout> MainMenuLayout() {
  return kMainMenu;
}

const TChoiceInfo& ChoiceInfo(TChoice choice) {
  return kChoices[static_cast<int>(choice)];
}

}  // namespace karvel

#pragma once

#include "ui/look/window_texts.h"

namespace karvel {

// The debugger's own texts outside the command tables.
inline constexpr TWindowText kBreakpointsTitle{"Breakpoints", "Точки останова"};
inline constexpr TWindowText kRemoveBreakpoint{"Remove", "Удалить"};
inline constexpr TWindowText kClearBreakpoints{"Clear all", "Удалить все"};
// %1 is the cell.
inline constexpr TWindowText kWatchedEntry{"%1 watched", "%1 отслеживается"};
inline constexpr TWindowText kReportTitle{"Syntax report", "Отчёт о синтаксисе"};
// The half chooser of a breakpoint on a grid cell; %1 is the position.
inline constexpr TWindowText kLeftHalf{"Left half %1", "Левая половина %1"};
inline constexpr TWindowText kRightHalf{"Right half %1", "Правая половина %1"};
// %1 is the cell.
inline constexpr TWindowText kWatchItem{"Watch cell %1", "Отслеживать ячейку %1"};
inline constexpr TWindowText kBreakItem{"Breakpoint at %1", "Точка останова в %1"};
inline constexpr TWindowText kFullSpeed{"Full speed", "Полная скорость"};
inline constexpr TWindowText kSpeedSuffix{" steps/s", " шаг/с"};
inline constexpr TWindowText kSpeedHint{"Speed of Execute: steps per second",
                                        "Скорость выполнения: шагов в секунду"};
inline constexpr TWindowText kSpeedMenu{"Speed", "Скорость"};
// Status-bar words when a debugger command has nothing to work on.
inline constexpr TWindowText kNoInstructionLine{
    "The line with the cursor fills no instruction half of memory.",
    "Строка с курсором не заполняет половину ячейки командой."};
inline constexpr TWindowText kNoCellLine{"The line with the cursor fills no memory cell.",
                                         "Строка с курсором не заполняет ячейку памяти."};
inline constexpr TWindowText kNoCellChosen{"Choose a cell of memory first.",
                                           "Сначала выберите ячейку памяти."};
inline constexpr TWindowText kNoFaultyLine{"No line of the text has an error.",
                                           "В тексте нет строк с ошибками."};

}  // namespace karvel

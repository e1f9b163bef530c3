#pragma once

#include "ui/look/window_texts.h"

namespace karvel {

// The texts of the trace, the explanations and the writes outside the command tables.
inline constexpr TWindowText kTraceTitle{"Trace", "Трасса"};
inline constexpr TWindowText kExplainTitle{"Explain", "Пояснение"};
inline constexpr TWindowText kCycleSwitch{"Instruction cycle", "Цикл команды"};
inline constexpr TWindowText kNoStepYet{"No step has been executed yet.",
                                        "Ещё не выполнено ни одного шага."};
// %1 is the cell or the register, %2 the number of writes.
inline constexpr TWindowText kWritesTitle{"Writes of %1", "Записи в %1"};
inline constexpr TWindowText kWritesCount{"%1: %2 writes; double click or Enter goes to one",
                                          "%1: записей %2; двойной щелчок или Enter — к записи"};
inline constexpr TWindowText kNobodyWrote{"No executed step wrote %1.",
                                          "Ни один выполненный шаг не записал %1."};
inline constexpr TWindowText kWhoWroteItem{"Who wrote %1?", "Кто записал %1?"};
// Tooltip of a cell whose address field a store changed; %1 is the step.
inline constexpr TWindowText kCodeChangedTip{
    "Address field changed by step %1 (STOR M(X,8:19) or M(X,28:39))",
    "Адресное поле изменено шагом %1 (STOR M(X,8:19) или M(X,28:39))"};
// The status line after going back or forward; %1 is the step count.
inline constexpr TWindowText kStandsAfter{"After step %1", "После шага %1"};
inline constexpr TWindowText kBackToBreakpoint{
    "Run backwards stopped at a breakpoint, after step %1.",
    "Обратный ход остановлен на точке останова, после шага %1."};
inline constexpr TWindowText kBackToWrite{
    "Run backwards undid the last write of a watched cell, step %1.",
    "Обратный ход отменил последнюю запись в отслеживаемую ячейку, шаг %1."};
inline constexpr TWindowText kBackToStart{"Run backwards reached the start of the run.",
                                          "Обратный ход дошёл до начала выполнения."};
inline constexpr TWindowText kReplayFault{
    "Step %1 did not come out as before; the steps after it were dropped.",
    "Шаг %1 выполнился не так, как раньше; следующие шаги отброшены."};

}  // namespace karvel

#pragma once

#include "ui/look/window_texts.h"

namespace karvel {

// The Tests panel's own texts.
inline constexpr TWindowText kTestsTitle{"Tests", "Тесты"};
inline constexpr TWindowText kCaseColumn{"Case", "Тест"};
inline constexpr TWindowText kResultColumn{"Result", "Результат"};
inline constexpr TWindowText kPointsColumn{"Points", "Баллы"};
inline constexpr TWindowText kDifferenceColumn{"First difference", "Первое расхождение"};
inline constexpr TWindowText kCasePassed{"passed", "пройден"};
inline constexpr TWindowText kCaseFailed{"FAILED", "НЕ ПРОЙДЕН"};
inline constexpr TWindowText kCaseWaiting{"running...", "выполняется..."};
inline constexpr TWindowText kCaseStopped{"stopped", "остановлен"};
inline constexpr TWindowText kNoDifference{"No difference", "Расхождений нет"};
// %1 is "5 of 7 points", %2 and %3 the numbers of passed and failed cases.
inline constexpr TWindowText kTestsTotal{"Total: %1; %2 passed, %3 failed",
                                         "Итого — %1; пройдено: %2, не пройдено: %3"};
inline constexpr TWindowText kTestsRunning{"Running the cases... (Esc stops)",
                                           "Тесты выполняются... (Esc — остановить)"};
inline constexpr TWindowText kTestsStopped{"The cases were stopped before they ended.",
                                           "Тесты остановлены, не закончившись."};
inline constexpr TWindowText kTooLargeNote{
    " The program did not fit into memory and was loaded only in part.",
    " Программа не поместилась в память и загружена лишь частично."};
inline constexpr TWindowText kStopTests{"Stop", "Остановить"};
inline constexpr TWindowText kDebugHint{
    "Double-click a case to load the program with its values, ready to step.",
    "Дважды щёлкните тест, чтобы загрузить программу с его значениями для пошагового "
    "выполнения."};

// For assistive technology.
inline constexpr TWindowText kTestsListName{"Results of the cases", "Результаты тестов"};
inline constexpr TWindowText kTestsListDescription{
    "One case a row: its name, result, points and first difference; Enter or a double click "
    "loads the case for stepping",
    "По тесту в строке: название, результат, баллы и первое расхождение; Enter или двойной "
    "щелчок загружает тест для пошагового выполнения"};
inline constexpr TWindowText kTestsFileName{"Case file", "Файл тестов"};
inline constexpr TWindowText kTestsFileDescription{"The title and file of the cases",
                                                   "Название и файл тестов"};
inline constexpr TWindowText kTestsTotalName{"Total", "Итого"};
inline constexpr TWindowText kTestsTotalDescription{
    "Points and the numbers of passed and failed cases",
    "Баллы и число пройденных и не пройденных тестов"};
inline constexpr TWindowText kStopTestsDescription{"Stops the running cases",
                                                   "Останавливает выполнение тестов"};

// The Run tests command's messages. %1 is the case file's message: file, line, column, reason.
inline constexpr TWindowText kFaultyCaseFile{"The case file cannot be used:\n%1",
                                             "Файл тестов не может быть использован:\n%1"};

}  // namespace karvel

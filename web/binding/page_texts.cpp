/*
 * Gives the page its interface texts from one compile-time table that pairs a name with its
 * wording in English, Russian and Portuguese, in that order. Some entries reuse the session's
 * constants, so a change of wording there reaches the page too, while others are spelled out here.
 * The table sits in an unnamed namespace, so other code reaches it through the two functions at
 * the end: one hands out the whole table, the other looks up one name in one language. Both only
 * read constant data, so no setup call has to come first. Marks such as %1 leave here unfilled,
 * and whoever shows the text must put the values in.
 */
#include "web/binding/page_texts.h"

#include <array>

#include "session/debug_texts.h"
#include "session/dialog_texts.h"
#include "session/tests_texts.h"
#include "session/time_texts.h"
#include "session/window_texts.h"

namespace karvel {
namespace {

// The window's texts that the page's views show, by the names the page finds them by, and
// the page's own texts where the browser does what the window does otherwise.
constexpr std::array kTexts{
    // The window's, from the session's tables.
    TPageText{"MainCaption", kMainCaption},
    TPageText{"WarningCaption", kWarningCaption},
    TPageText{"ErrorCaption", kErrorCaption},
    TPageText{"InformationCaption", kInformationCaption},
    TPageText{"ConfirmCaption", kConfirmCaption},
    TPageText{"SaveCaption", kSaveCaption},
    TPageText{"TextFileFilter", kTextFileFilter},
    // The buttons and the name field of the boxes, which in the window Qt's translations give.
    TPageText{"OkButton", {"OK", "OK", "OK"}},
    TPageText{"SaveButton", {"Save", "Сохранить", "Salvar"}},
    TPageText{"DiscardButton", {"Discard", "Не сохранять", "Descartar"}},
    TPageText{"CancelButton", {"Cancel", "Отмена", "Cancelar"}},
    TPageText{"YesButton", {"Yes", "Да", "Sim"}},
    TPageText{"NoButton", {"No", "Нет", "Não"}},
    TPageText{"FileNameField", {"File name:", "Имя файла:", "Nome do arquivo:"}},
    TPageText{"FileInTitle", kFileInTitle},
    TPageText{"ModifiedInTitle", kModifiedInTitle},
    TPageText{"StopCaption", kStopCaption},
    TPageText{"StopHint", kStopHint},
    TPageText{"StepsStatus", kStepsStatus},
    TPageText{"BreakpointsTitle", kBreakpointsTitle},
    TPageText{"RemoveBreakpoint", kRemoveBreakpoint},
    TPageText{"ClearBreakpoints", kClearBreakpoints},
    TPageText{"ReportTitle", kReportTitle},
    TPageText{"FullSpeed", kFullSpeed},
    TPageText{"SpeedSuffix", kSpeedSuffix},
    TPageText{"SpeedHint", kSpeedHint},
    TPageText{"SpeedMenu", kSpeedMenu},
    TPageText{"NoFaultyLine", kNoFaultyLine},
    TPageText{"TraceTitle", kTraceTitle},
    TPageText{"ExplainTitle", kExplainTitle},
    TPageText{"CycleSwitch", kCycleSwitch},
    TPageText{"NoStepYet", kNoStepYet},
    // Shown when this module cannot start: the page build writes it into the page beforehand.
    TPageText{"WorkerFailed",
              {"The emulator could not be started in this browser: %1",
               "Эмулятор не удалось запустить в этом браузере: %1",
               "Não foi possível iniciar o emulador neste navegador: %1"}},
    TPageText{"WritesTitle", kWritesTitle},
    TPageText{"WritesCount", kWritesCount},
    TPageText{"NobodyWrote", kNobodyWrote},
    TPageText{"StandsAfter", kStandsAfter},
    TPageText{"StepColumn", kTraceHeadings[0]},
    TPageText{"PositionColumn", kTraceHeadings[1]},
    TPageText{"InstructionColumn", kTraceHeadings[2]},
    TPageText{"ChangeColumn", kTraceHeadings[5]},
    TPageText{"OldNewColumn", kWritesHeadings[3]},
    TPageText{"TestsTitle", kTestsTitle},
    TPageText{"CaseColumn", kCaseColumn},
    TPageText{"ResultColumn", kResultColumn},
    TPageText{"PointsColumn", kPointsColumn},
    TPageText{"DifferenceColumn", kDifferenceColumn},
    TPageText{"CasePassed", kCasePassed},
    TPageText{"CaseFailed", kCaseFailed},
    TPageText{"NoDifference", kNoDifference},
    TPageText{"TestsTotal", kTestsTotal},
    TPageText{"TestsRunning", kTestsRunning},
    TPageText{"TestsStopped", kTestsStopped},
    TPageText{"CaseWaiting", kCaseWaiting},
    TPageText{"CaseStopped", kCaseStopped},
    TPageText{"StopTests", kStopTests},
    TPageText{"StopTestsDescription", kStopTestsDescription},
    TPageText{"TooLargeNote", kTooLargeNote},
    TPageText{"DebugHint", kDebugHint},
    TPageText{"FaultyCaseFile", kFaultyCaseFile},
    // The page's own.
    TPageText{"GoToStep", {"Go to step", "Перейти к шагу", "Ir para o passo"}},
    // %1 is the file name, %2 the browser's reason.
    TPageText{"NotRead",
              {"Cannot open file \"%1\": %2", "Невозможно открыть файл \"%1\": %2",
               "Não é possível abrir o arquivo \"%1\": %2"}},
    TPageText{"NotWritten",
              {"Cannot create file \"%1\": %2", "Невозможно создать файл \"%1\": %2",
               "Não é possível criar o arquivo \"%1\": %2"}},
    TPageText{"NoMemory",
              {"The browser gives no more memory. The command has not been completed.",
               "Браузер не даёт больше памяти. Команда не была выполнена.",
               "O navegador não dá mais memória. O comando não foi concluído."}},
    TPageText{"CaseFromDisk",
              {"A case file from this computer...", "Файл тестов с этого компьютера...",
               "Um arquivo de casos deste computador..."}},
    TPageText{"BundledCases",
              {"Case files of the samples:", "Файлы тестов примеров:",
               "Arquivos de casos dos exemplos:"}},
    TPageText{"Close", {"Close", "Закрыть", "Fechar"}},
    // The page's first minute: the samples a click away, the empty editor's hint, and the
    // text kept from the last visit.
    TPageText{"OpenSample", {"Open sample...", "Открыть пример...", "Abrir exemplo..."}},
    TPageText{"SamplesTitle",
              {"Samples: a click opens one", "Примеры: щелчок открывает пример",
               "Exemplos: um clique abre um deles"}},
    // %1 is the case file.
    TPageText{"SampleCases", {"cases: %1", "тесты: %1", "casos: %1"}},
    TPageText{"EmptyHint",
              {"Open a sample (File > Open sample...) or type a program, then press F5 to load "
               "it and F7 to make a step.",
               "Откройте пример (Файл > Открыть пример...) или наберите программу, затем "
               "нажмите F5, чтобы загрузить её, и F7, чтобы выполнить шаг.",
               "Abra um exemplo (Arquivo > Abrir exemplo...) ou digite um programa, depois "
               "pressione F5 para carregá-lo e F7 para executar um passo."}},
    TPageText{"Restored",
              {"The text of your last visit has been restored.",
               "Восстановлен текст с прошлого посещения.",
               "O texto da sua última visita foi restaurado."}},
    TPageText{"NotKept",
              {"The text is too long for the browser to keep until the next visit.",
               "Текст слишком длинный, браузер не сохранит его до следующего посещения.",
               "O texto é longo demais para o navegador guardá-lo até a próxima visita."}},
    // Links that open a program, and the page inside a course's page.
    TPageText{"CopyLink", {"Copy link", "Копировать ссылку", "Copiar link"}},
    TPageText{"LinkCopied",
              {"The link to this program is in the clipboard.",
               "Ссылка на эту программу скопирована в буфер обмена.",
               "O link para este programa está na área de transferência."}},
    TPageText{"LinkTitle",
              {"Link to this program", "Ссылка на эту программу", "Link para este programa"}},
    TPageText{"BadLink",
              {"The link holds no program that can be read; it may have been cut short. "
               "Nothing has been changed.",
               "Ссылка не содержит программы, которую можно прочитать; возможно, она обрезана. "
               "Ничего не изменено.",
               "O link não contém um programa que possa ser lido; talvez tenha sido cortado. "
               "Nada foi alterado."}},
    TPageText{"OpenFullPage",
              {"Open in the full page", "Открыть на полной странице", "Abrir na página inteira"}},
    // %1 is the file name, %2 its size and %3 the browser's limit, in megabytes.
    TPageText{"TooLargeToDownload",
              {"The file \"%1\" of %2 MB is larger than this browser saves in one download "
               "(%3 MB): it has not been saved. A browser that lets pages write files, such as "
               "Chrome or Edge, saves it in pieces.",
               "Файл \"%1\" размером %2 МБ больше, чем этот браузер сохраняет за одну загрузку "
               "(%3 МБ): он не был сохранён. Браузер, позволяющий страницам записывать файлы, "
               "например Chrome или Edge, сохранит его по частям.",
               "O arquivo \"%1\" de %2 MB é maior do que este navegador salva num só download "
               "(%3 MB): ele não foi salvo. Um navegador que deixa as páginas gravarem arquivos, "
               "como o Chrome ou o Edge, salva-o em partes."}},
};

}  // namespace

// Hands out the entries in table order, each with its wording in all three languages, for a caller
// that wants the whole set rather than one text. The elements are const, so a caller can't change
// a wording for others. Names are not checked for duplicates here or when the table is built: two
// entries with the same name would both be in the span, though PageText would find only the first.
std::span<const TPageText> PageTexts() {
  // The array converts to a span, which holds a pointer and a count and copies no entries. That is
  // sound because the table has static storage and outlives the call; a span over a local array
  // would dangle. The count comes from the array's deduced size, so an entry added to the table
  // shows up here with no number to update.
  return kTexts;
}

// Finds one text by its exact name, upper and lower case being distinct, and picks the wording for
// the given language. For example, "YesButton" gives "Yes", "Да" or "Sim", and "SampleCases" in
// English gives "cases: %1" with the mark still in it. The names are plain strings that the
// compiler can't check against their users, so renaming an entry means changing the places that
// ask for it as well.
std::string_view PageText(std::string_view name, TLanguage language) {
  // A linear scan that stops at the first match, so the order of entries matters only if a name is
  // repeated: the earlier one then hides the later. The entry is taken by reference to avoid
  // copying its name and three wordings at every step. The table needn't be sorted, which leaves
  // it free to be grouped by where the texts are shown.
  for (const TPageText& text : kTexts)
    if (text.Name == name) return text.Text(language);
  // An unknown name is not an error: the caller gets an empty view, whose size is zero and whose
  // data pointer is null. A misspelt name therefore shows up as a missing text rather than a
  // failure, and a caller can't tell it from an entry whose wording is empty. Code that hands the
  // result to something expecting a C string must deal with the null pointer first.
  return {};
}

}  // namespace karvel

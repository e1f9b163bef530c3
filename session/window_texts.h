#pragma once

#include "text/language.h"

namespace karvel {

// The main window's title, before the file's name.
inline constexpr TText kMainCaption{"Karvel - Emulator of IAS-Computer",
                                    "Karvel - Эмулятор компьютера IAS",
                                    "Karvel - Emulador do computador IAS"};

inline constexpr TText kNewTextQuestion{"Do you really want to create new text of program?",
                                        "Вы действительно хотите создать новый текст программы?",
                                        "Deseja realmente criar um novo texto de programa?"};
inline constexpr TText kPrintQuestion{"Do you really want to print the text of program?",
                                      "Вы действительно хотите вывести текст программы на печать?",
                                      "Deseja realmente imprimir o texto do programa?"};

// Before a changed text is discarded by New, Open, Load configuration or leaving.
inline constexpr TText kSaveChangesQuestion{"Save changes to the program text?",
                                            "Сохранить изменения в тексте программы?",
                                            "Salvar as alterações no texto do programa?"};
// After the window's caption: the text's file, and a mark while the text differs from it.
inline constexpr TText kFileInTitle{" - %1", " - %1", " - %1"};
inline constexpr TText kModifiedInTitle{" [modified]", " [изменён]", " [modificado]"};

// While Execute runs, its button and menu item stop the run instead.
inline constexpr TText kStopCaption{"Stop", "Остановить", "Parar"};
inline constexpr TText kStopHint{"Stop execution (Esc)", "Остановить выполнение (Esc)",
                                 "Parar a execução (Esc)"};
// %1 is the number of steps.
inline constexpr TText kStepsStatus{"Executing... %1 steps done", "Выполнение... сделано шагов: %1",
                                    "Executando... passos executados: %1"};

inline constexpr TText kNoPrinter{
    "The text of program cannot be printed: no printer is installed.",
    "Текст программы не может быть напечатан: принтер не установлен.",
    "O texto do programa não pode ser impresso: nenhuma impressora está instalada."};
inline constexpr TText kPrinterFailed{
    "The printer could not be opened. The text of program has not been printed.",
    "Не удалось открыть принтер. Текст программы не был напечатан.",
    "Não foi possível abrir a impressora. O texto do programa não foi impresso."};
// %1 is the path of the missing file.
inline constexpr TText kNoHelpFile{"The help file \"%1\" was not found.",
                                   "Файл справки \"%1\" не найден.",
                                   "O arquivo de ajuda \"%1\" não foi encontrado."};
// %1 is the line number.
inline constexpr TText kNotSavedUnmappable{
    "Line %1 holds characters that cannot be written in the Windows-1251 code page. The text "
    "of program has not been saved: replace those characters, or save the text as a symbolic "
    "program (.ias, UTF-8), which can hold them.",
    "Строка %1 содержит символы, которые нельзя записать в кодировке Windows-1251. Текст "
    "программы не был сохранён: замените эти символы или сохраните текст как символьную "
    "программу (.ias, UTF-8), в которой они допустимы.",
    "A linha %1 contém caracteres que não podem ser gravados na página de código Windows-1251. O "
    "texto do programa não foi salvo: substitua esses caracteres ou salve o texto como programa "
    "simbólico (.ias, UTF-8), que pode contê-los."};
inline constexpr TText kNotExportedUnmappable{
    "Line %1 holds characters that cannot be written in the Windows-1251 code page. The text "
    "of program has not been exported: replace those characters first.",
    "Строка %1 содержит символы, которые нельзя записать в кодировке Windows-1251. Текст "
    "программы не был экспортирован: сначала замените эти символы.",
    "A linha %1 contém caracteres que não podem ser gravados na página de código Windows-1251. O "
    "texto do programa não foi exportado: substitua esses caracteres primeiro."};
inline constexpr TText kNotNormalizedUnmappable{
    "Line %1 holds characters that cannot be written in the Windows-1251 code page. The text "
    "of program has not been normalized: replace those characters first.",
    "Строка %1 содержит символы, которые нельзя записать в кодировке Windows-1251. Текст "
    "программы не был нормализован: сначала замените эти символы.",
    "A linha %1 contém caracteres que não podem ser gravados na página de código Windows-1251. O "
    "texto do programa não foi normalizado: substitua esses caracteres primeiro."};

// %1 is the path.
inline constexpr TText kNotRegularRead{
    "Cannot open file \"%1\": it is not a regular file.",
    "Невозможно открыть файл \"%1\": это не обычный файл.",
    "Não é possível abrir o arquivo \"%1\": ele não é um arquivo comum."};
inline constexpr TText kPipeNotWritten{
    "Cannot create file \"%1\": it is a named pipe, not a regular file.",
    "Невозможно создать файл \"%1\": это именованный канал, а не обычный файл.",
    "Não é possível criar o arquivo \"%1\": ele é um pipe nomeado, não um arquivo comum."};
// %1 is the path, %2 the first line with a byte that is not UTF-8.
inline constexpr TText kReadAsCp1251{
    "The file \"%1\" is not all UTF-8: line %2 is the first with bytes that are not, and they "
    "were read as Windows-1251 letters. The text counts as changed, so that Save writes it as "
    "UTF-8.",
    "Файл \"%1\" не целиком в UTF-8: строка %2 - первая с байтами не из UTF-8, они прочитаны "
    "как буквы Windows-1251. Текст считается изменённым, и при сохранении он будет записан в "
    "UTF-8.",
    "O arquivo \"%1\" não está todo em UTF-8: a linha %2 é a primeira com bytes fora do UTF-8, "
    "que foram lidos como letras Windows-1251. O texto conta como modificado, para que Salvar o "
    "grave em UTF-8."};
// %1 is the path, %2 the limit in megabytes.
inline constexpr TText kTooLargeForEditor{
    "Cannot open file \"%1\": it is larger than %2 MB, more than the editor can hold.",
    "Невозможно открыть файл \"%1\": он больше %2 МБ, редактор не может его вместить.",
    "Não é possível abrir o arquivo \"%1\": ele tem mais de %2 MB, mais do que o editor comporta."};

}  // namespace karvel

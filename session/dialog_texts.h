#pragma once

#include "text/language.h"

namespace karvel {

// The captions of the message boxes and the file dialogs, and the dialogs' file filters. The
// Russian window has always shown them in English.
inline constexpr TText kWarningCaption{"Warning", "Warning", "Aviso"};
inline constexpr TText kErrorCaption{"Error", "Error", "Erro"};
inline constexpr TText kInformationCaption{"Information", "Information", "Informação"};
inline constexpr TText kConfirmCaption{"Confirm", "Confirm", "Confirmação"};
inline constexpr TText kOpenCaption{"Open", "Open", "Abrir"};
inline constexpr TText kSaveCaption{"Save", "Save", "Salvar"};
inline constexpr TText kTextFileFilter{"Text File (*.txt)", "Text File (*.txt)",
                                       "Arquivo de texto (*.txt)"};
// Open's further filters, after the text file's; Save offers the symbolic program's too.
inline constexpr TText kSymbolicFileFilter{
    "Symbolic program (*.ias)", "Символьная программа (*.ias)", "Programa simbólico (*.ias)"};
inline constexpr TText kMapFileFilter{"Memory map (*.map *.hex)", "Карта памяти (*.map *.hex)",
                                      "Mapa de memória (*.map *.hex)"};
inline constexpr TText kCaseFileFilter{"Case File (*.toml)", "Case File (*.toml)",
                                       "Arquivo de casos (*.toml)"};

}  // namespace karvel

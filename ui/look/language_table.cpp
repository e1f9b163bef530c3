#include "ui/look/language_table.h"

#include <array>

namespace karvel {
namespace {

using enum TTextKind;

constexpr std::array kMenuTexts{
    TTextEntry{MenuCaption, "File1", 0, "File", "Файл"},
    TTextEntry{MenuCaption, "New1", 0, "New", "Новый"},
    TTextEntry{MenuCaption, "Open1", 0, "Open...", "Открыть..."},
    TTextEntry{MenuCaption, "Save1", 0, "Save...", "Сохранить..."},
    TTextEntry{MenuCaption, "Print1", 0, "Print", "Печать"},
    TTextEntry{MenuCaption, "Exit1", 0, "Exit", "Выход"},
    TTextEntry{MenuCaption, "Project1", 0, "Project", "Проект"},
    TTextEntry{MenuCaption, "Normalize1", 0, "Normalize", "Нормализовать"},
    TTextEntry{MenuCaption, "Check1", 0, "Check syntax", "Проверить синтаксис"},
    TTextEntry{MenuCaption, "Load1", 0, "Load to memory", "Загрузить в память"},
    TTextEntry{MenuCaption, "Configuration1", 0, "Configuration", "Конфигурация"},
    TTextEntry{MenuCaption, "Open2", 0, "Load...", "Загрузить..."},
    TTextEntry{MenuCaption, "Save2", 0, "Save...", "Сохранить..."},
    TTextEntry{MenuCaption, "Log1", 0, "Log", "Лог"},
    TTextEntry{MenuCaption, "Show1", 0, "Show", "Показать"},
    TTextEntry{MenuCaption, "Save3", 0, "Save...", "Сохранить..."},
    TTextEntry{MenuCaption, "Run1", 0, "Run", "Выполнение"},
    TTextEntry{MenuCaption, "Run2", 0, "Execute", "Выполнить до конца"},
    TTextEntry{MenuCaption, "Step1", 0, "Make next step", "Выполнить следующий шаг"},
    TTextEntry{MenuCaption, "Undo1", 0, "Undo last step", "Отменить предыдущий шаг"},
    TTextEntry{MenuCaption, "Reset1", 0, "Reload program", "Перезагрузить программу"},
    TTextEntry{MenuCaption, "Interface1", 0, "Interface", "Интерфейс"},
    TTextEntry{MenuCaption, "Classic1", 0, "Classic", "Классический"},
    TTextEntry{MenuCaption, "Simple1", 0, "Simple", "Простой"},
    TTextEntry{MenuCaption, "Hardcore1", 0, "Hardcore", "Хардкорный"},
    TTextEntry{MenuCaption, "Language1", 0, "Language", "Язык"},
    TTextEntry{MenuCaption, "English1", 0, "English", "Английский"},
    TTextEntry{MenuCaption, "Russian1", 0, "Russian", "Русский"},
    TTextEntry{MenuCaption, "Help1", 0, "Help", "Помощь"},
    TTextEntry{MenuCaption, "Help2", 0, "Index...", "Содержание..."},
    TTextEntry{MenuCaption, "Info1", 0, "About...", "О программе..."},
};

constexpr std::array kHintTexts{
    TTextEntry{Hint, "NewButton", 0, "New text of program (Ctrl+N)",
               "Новый текст программы (Ctrl+N)"},
    TTextEntry{Hint, "OpenButton", 0, "Open text of program (Ctrl+O)",
               "Открыть текст программы (Ctrl+O)"},
    TTextEntry{Hint, "SaveButton", 0, "Save text of program (Ctrl+S)",
               "Сохранить текст программы (Ctrl+S)"},
    TTextEntry{Hint, "PrintButton", 0, "Print text of program", "Печатать текст программы"},
    TTextEntry{Hint, "NormalizeButton", 0, "Normalize text of program (F3)",
               "Нормализовать текст программы (F3)"},
    TTextEntry{Hint, "CheckButton", 0, "Check text of program (F4)",
               "Проверить текст программы (F4)"},
    TTextEntry{Hint, "LoadButton", 0, "Load text of program to memory (F5)",
               "Загрузить текст программы в память (F5)"},
    TTextEntry{Hint, "RunButton", 0, "Execute program till the end (F9)",
               "Выполнить программу до конца (F9)"},
    TTextEntry{Hint, "StepButton", 0, "Make next step (F7)", "Выполнить следующий шаг (F7)"},
    TTextEntry{Hint, "UndoButton", 0, "Undo last step (F8)", "Отменить предыдущий шаг (F8)"},
    TTextEntry{Hint, "ResetButton", 0, "Reload program (F6)", "Перезагрузить программу (F6)"},
    TTextEntry{Hint, "OpenDumpButton", 0, "Load configuration", "Загрузить конфигурацию"},
    TTextEntry{Hint, "SaveDumpButton", 0, "Save configuration", "Сохранить конфигурацию"},
    TTextEntry{Hint, "ShowLogButton", 0, "Show log", "Показать лог"},
    TTextEntry{Hint, "SaveLogButton", 0, "Save log", "Сохранить лог"},
    TTextEntry{Hint, "InterfaceButton", 0, "Interface", "Интерфейс"},
    TTextEntry{PopupCaption, "Classic", 0, "Classic", "Классический"},
    TTextEntry{PopupCaption, "Simple", 0, "Simple", "Простой"},
    TTextEntry{PopupCaption, "Hardcore", 0, "Hardcore", "Хардкорный"},
    TTextEntry{Hint, "LanguageButton", 0, "Language", "Язык"},
    TTextEntry{PopupCaption, "English", 0, "English", "Английский"},
    TTextEntry{PopupCaption, "Russian", 0, "Russian", "Русский"},
    TTextEntry{Hint, "HelpButton", 0, "Help (F1)", "Справка (F1)"},
    TTextEntry{Hint, "InfoButton", 0, "About program", "О программе"},
};

constexpr std::array kCaptionTexts{
    TTextEntry{GroupCaption, "TextGB", 0, "Text of program", "Текст программы"},
    TTextEntry{GroupCaption, "RegistersGB", 0, "Content of registers", "Содержимое регистров"},
    TTextEntry{GroupCaption, "CurrentGB", 0, "Current cell", "Текущая ячейка"},
    TTextEntry{GroupCaption, "MemoryGB", 0, "Content of memory", "Содержимое памяти"},
    TTextEntry{GridLabel, "CurrentSG", 0, "Code", "Код"},
    TTextEntry{GridLabel, "CurrentSG", 1, "Command", "Команда"},
    TTextEntry{WindowCaption, "About_Form", 0, "About...", "О программе..."},
    TTextEntry{WindowCaption, "Main_Form", 0, "Karvel - Emulator of IAS-Computer",
               "Karvel - Эмулятор компьютера IAS"},
};

constexpr std::array<std::span<const TTextEntry>, 3> kTextTables{kMenuTexts, kHintTexts,
                                                                 kCaptionTexts};

}  // namespace

std::span<const std::span<const TTextEntry>> TextTables() {
  return kTextTables;
}

}  // namespace karvel

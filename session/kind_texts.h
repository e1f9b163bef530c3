#pragma once

#include "text/language.h"

namespace karvel {

// The question before a Save that turns a text of the notation into a symbolic program or back,
// when the text would not load as it does now: the headline takes the first difference.
inline constexpr TText kKindChangeToSymbolic{
    "Saved as a symbolic program (.ias), this text would not load as it does now: %1. Save it "
    "anyway?",
    "Как символьная программа (.ias) этот текст загрузится иначе, чем сейчас: %1. Всё равно "
    "сохранить?",
    "Salvo como programa simbólico (.ias), este texto não seria carregado como agora: %1. "
    "Salvar mesmo assim?"};
inline constexpr TText kKindChangeToNotation{
    "Saved as a text of the notation (.txt), this text would not load as it does now: %1. Save "
    "it anyway?",
    "Как текст нотации (.txt) этот текст загрузится иначе, чем сейчас: %1. Всё равно сохранить?",
    "Salvo como texto da notação (.txt), este texto não seria carregado como agora: %1. Salvar "
    "mesmo assim?"};
inline constexpr TText kKindChangeNotSymbolic{
    "Saved as a symbolic program (.ias), this text would have an error: %1. Save it anyway?",
    "Как символьная программа (.ias) этот текст будет содержать ошибку: %1. Всё равно "
    "сохранить?",
    "Salvo como programa simbólico (.ias), este texto teria um erro: %1. Salvar mesmo assim?"};
inline constexpr TText kKindChangeNotNotation{
    "Saved as a text of the notation (.txt), this text would have an error: %1. Save it anyway?",
    "Как текст нотации (.txt) этот текст будет содержать ошибку: %1. Всё равно сохранить?",
    "Salvo como texto da notação (.txt), este texto teria um erro: %1. Salvar mesmo assim?"};

// The differences, first the lines a student can change.
inline constexpr TText kStateLineBecomesComment{
    "line %1 is a state line of the notation; in a symbolic program it is a comment",
    "строка %1 — строка состояния нотации; в символьной программе это комментарий",
    "a linha %1 é uma linha de estado da notação; em um programa simbólico ela é um comentário"};
inline constexpr TText kCommentBecomesStateLine{
    "line %1 is a comment in a symbolic program; in the notation it is a state line",
    "строка %1 в символьной программе — комментарий; в нотации это строка состояния",
    "a linha %1 é um comentário no programa simbólico; na notação ela é uma linha de estado"};
inline constexpr TText kNotNotationLine{"line %1 is not correct in the notation (%2)",
                                        "строка %1 не соответствует нотации (%2)",
                                        "a linha %1 não está correta na notação (%2)"};
inline constexpr TText kWordLoadsOtherwise{"word %1 would hold %2 instead of %3",
                                           "слово %1 будет содержать %2 вместо %3",
                                           "a palavra %1 teria %2 em vez de %3"};
inline constexpr TText kRegisterLoadsOtherwise{"%1 would start as %2 instead of %3",
                                               "%1 получит значение %2 вместо %3",
                                               "o registrador %1 começaria com %2 em vez de %3"};
inline constexpr TText kStartLoadsOtherwise{"execution would start at %1 instead of %2",
                                            "выполнение начнётся с %1 вместо %2",
                                            "a execução começaria em %1 em vez de %2"};

// The question's answers.
inline constexpr TText kSaveAnyway{"Save anyway", "Всё равно сохранить", "Salvar mesmo assim"};
inline constexpr TText kCancelSave{"Cancel", "Отмена", "Cancelar"};

}  // namespace karvel

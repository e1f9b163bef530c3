#pragma once

#include "text/language.h"

namespace karvel {

// Opening a memory map. The question when its words use the course's opcode 8 for
// SUB |M(X)|; %1 is how many halves, %2 one line a half as it reads renumbered.
inline constexpr TText kCourseOpcodeQuestion{
    "%1 half(s) of the memory map hold opcode 8, the course's SUB |M(X)|, which this machine "
    "numbers 17 (it has no opcode 8):\n%2\n\nRenumber them to 17? No keeps the words as they "
    "are.",
    "В %1 полуслов(ах) карты памяти код 8 — SUB |M(X)| курса; у этой машины это 17 (кода 8 у "
    "неё нет):\n%2\n\nПеренумеровать их на 17? «Нет» оставляет слова как есть.",
    "%1 meia(s)-palavra(s) do mapa de memória têm o código 8, o SUB |M(X)| do curso, que esta "
    "máquina numera 17 (ela não tem o código 8):\n%2\n\nRenumerar para 17? \"Não\" mantém as "
    "palavras como estão."};

// Below the first errors of a faulty map; %1 is how many more there are.
inline constexpr TText kMoreMapErrors{"... and %1 more", "... и ещё %1", "... e mais %1"};

}  // namespace karvel

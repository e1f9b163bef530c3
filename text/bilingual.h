#pragma once

#include <string>
#include <string_view>

#include "text/cp1251.h"

namespace karvel {

// The Russian texts are kept readable as UTF-8 in the source; this fails to compile if the
// compiler reads the source in another encoding.
static_assert(std::string_view("Я").size() == 2, "sources must be read as UTF-8");

// A fixed text in both languages, the Russian one converted to Windows-1251 once.
struct TBilingual {
  TBilingual(std::string_view english, std::string_view russianUtf8)
      : English(english), Russian(Utf8ToCp1251(russianUtf8)) {}
  const std::string& operator()(bool english) const { return english ? English : Russian; }

  std::string English;
  std::string Russian;
};

}  // namespace karvel

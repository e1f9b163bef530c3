#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "machine/ias.h"
#include "text/file_io.h"

namespace karvel {

// The configuration dump: 1025 lines, 17444 bytes.
std::string DumpText(const TIAS& machine);
TIoStatus WriteDump(const TIAS& machine, const std::string& fileName);

// The execution log of the history, closed by the given current state. An empty history
// gives ";<LOG>" and the final state line.
std::string LogText(const THistory& history, std::uint16_t cell, std::uint8_t half, const TWord& ac,
                    const TWord& mq);
// The same log handed to sink piece by piece, for a log too long to hold as one string.
void LogPieces(const THistory& history, std::uint16_t cell, std::uint8_t half, const TWord& ac,
               const TWord& mq, const std::function<void(std::string_view)>& sink);
TIoStatus WriteLog(const THistory& history, const std::string& fileName, std::uint16_t cell,
                   std::uint8_t half, const TWord& ac, const TWord& mq);

}  // namespace karvel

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
TIoStatus WriteLog(const THistory& history, const std::string& fileName, std::uint16_t cell,
                   std::uint8_t half, const TWord& ac, const TWord& mq);
// The log text in pieces, for a writer of the caller's own; a long history never sits in
// memory whole.
void PutLog(const THistory& history, std::uint16_t cell, std::uint8_t half, const TWord& ac,
            const TWord& mq, const std::function<void(std::string_view)>& put);

}  // namespace karvel

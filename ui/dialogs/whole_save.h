#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "text/file_io.h"

namespace karvel {

// Hands the text to write to put, in pieces.
using TPut = std::function<void(std::string_view piece)>;
using TProduce = std::function<void(const TPut& put)>;

// Replaces a regular file whole or not at all: the text goes into a temporary file beside it,
// which takes the file's place only when every byte is written. A failure leaves the old file
// as it was and no temporary behind. A link is followed, and the file it names replaced, keeping
// its permissions. A target that is no regular file (a device) is written directly, as only it
// can be. The system's reason comes in the core's wording: "Cannot write file "...": ...".
TIoStatus SaveWhole(const std::string& path, const TProduce& produce);
TIoStatus SaveWhole(const std::string& path, std::string_view bytes);

}  // namespace karvel

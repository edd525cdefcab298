// The framing of every save file: a read must never overrun, and what it accepts must frame back to
// the very same bytes (the format has one spelling per text).
#include "FuzzInput.h"

#include "engine/formats/Nrbf.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes = fuzz::Text(data, size);
    if (auto text = engine::Nrbf::ReadString(bytes); text && engine::Nrbf::WriteString(*text) != bytes)
        std::abort();
    return 0;
}

// The framing of every save file: a read must never overrun, and a text it accepts must come back
// whole from its own frame.
#include "FuzzInput.h"

#include "engine/formats/Nrbf.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto text = engine::Nrbf::ReadString(fuzz::Text(data, size));
        text && engine::Nrbf::ReadString(engine::Nrbf::WriteString(*text)) != text)
        std::abort();
    return 0;
}

// The save-text unscramble, fed with whatever a save file or a cloud copy may hold. Its one designed
// failure is std::runtime_error for a list that does not unscramble; the scramble of any text must
// unscramble to that text.
#include "FuzzInput.h"

#include "core/Static.h"

#include <cstdlib>
#include <typeinfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    try {
        Static::Decrypt(text);
    } catch (const std::runtime_error& e) {
        if (typeid(e) != typeid(std::runtime_error))
            throw;
    }
    if (text.find('{') == std::string_view::npos && Static::Decrypt(Static::Encrypt(text)) != text)
        std::abort();
    return 0;
}

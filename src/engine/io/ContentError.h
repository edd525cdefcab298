#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A fault in the content that ships with the game (a missing file, a repeated key, a name another
// table lacks). Raised once at load; the program prints it and exits with a non-zero status.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine

#pragma once

namespace engine {

// A system library opened when it is first needed instead of linked: every library a program links
// is loaded before main, with all the libraries it needs in turn, and a headless run plays no sound
// and decodes no picture file. The library stays open for the rest of the run.
class SystemLibrary {
public:
    // soname is the library's runtime name ("libSDL2_mixer-2.0.so.0"). When it cannot be opened, the
    // reason is logged and every Find fails.
    explicit SystemLibrary(const char* soname);

    // The call named name, typed as the declaration call has; false (and call null) when missing.
    template <typename Call> bool Find(const char* name, Call*& call) const {
        call = reinterpret_cast<Call*>(Address(name));
        return call != nullptr;
    }

private:
    void* Address(const char* name) const;

    const char* soname_;
    void* handle_ = nullptr;
};

} // namespace engine

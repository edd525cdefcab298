#pragma once

// One plain object of type T, made on first use and never replaced, without the UI object slots
// of CreateInstance; nothing in the game derives from it yet.
template <typename T> class CreateSingleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The sizes a client may send the game server, so that no request, nothing stored and no list reply
// can grow past a few hundred kilobytes. Every string member of every record has a cap by its name, and
// a name without one refuses the record, so that no request kind can slip past the caps.
class GameServerCaps {
public:
    // The whole request body, and what it may decode to: array items, map keys and values, nested
    // ones included (a body of small elements would otherwise decode to tens of times its size).
    static constexpr size_t kMaxBodyBytes = 1024 * 1024;
    static constexpr size_t kMaxElements = 8192;
    // Records in a list reply.
    static constexpr int kMaxListSize = 100;
    // Ids and codes; names and gift-code titles (the game's own names are 20 characters); country
    // codes; avatar addresses; each list of a profile; gift-code contents and descriptions.
    static constexpr size_t kMaxIdBytes = 128;
    static constexpr size_t kMaxNameBytes = 128;
    static constexpr size_t kMaxCountryBytes = 16;
    static constexpr size_t kMaxAvatarBytes = 1024;
    static constexpr size_t kMaxProfileList = 64;
    static constexpr size_t kMaxGiftContentBytes = 4096;

    // Whether every member of record, nested records and list elements included, is within its cap.
    template <typename T> static bool Fits(const T& record) {
        Checker checker;
        checker.Record(record);
        return checker.fits;
    }

private:
    // The cap of a string member; none for a name that has none.
    static std::optional<size_t> StringCap(std::string_view member);
    // The most elements of a list member; none for a list bounded only by the body.
    static std::optional<size_t> ListCap(std::string_view member);

    template <typename T> struct IsOptional : std::false_type {};
    template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
    template <typename T> struct IsVector : std::false_type {};
    template <typename T> struct IsVector<std::vector<T>> : std::true_type {};

    struct Checker {
        bool fits = true;

        template <typename T> void Record(const T& record) {
            // Members() takes the members as changeable, since it walks them for reading too.
            const_cast<T&>(record).Members(*this);
        }
        // Reading rules a record may give a member are the decoder's business.
        template <typename M, typename... Rule> void operator()(const char* member, const M& value, Rule...) {
            Value(member, value);
        }
        template <typename M> void Value(std::string_view member, const M& value) {
            if constexpr (std::is_same_v<M, std::string>) {
                std::optional<size_t> cap = StringCap(member);
                fits = fits && cap && value.size() <= *cap;
            } else if constexpr (IsOptional<M>::value) {
                if (value)
                    Value(member, *value);
            } else if constexpr (IsVector<M>::value) {
                std::optional<size_t> cap = ListCap(member);
                fits = fits && (!cap || value.size() <= *cap);
                for (const auto& element : value)
                    Value(member, element);
            } else if constexpr (std::is_class_v<M>) {
                Record(value);
            }
        }
    };
};

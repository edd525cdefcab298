#pragma once

#include <msgpack.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Records as MessagePack maps keyed by member name, for the game server's protocol. A record lists its
// data members, inherited ones first, with
//     template <typename V> void Members(V& v) { Base::Members(v); v("id", id); v("ships", ships, Most{64});
//     }
// Members may be whole numbers, enumerations (written as their numbers), bools, strings, records,
// lists of those, and std::optional of any of them (none is written as nil). A list member names the
// most elements it may hold; a member marked kRequired must be in its map however leniently it is read.
// Records have fewer than 64 members. Every member is written; no entry names the record's type.
//
// Reading walks the body once, value by value, and builds only what a member takes: a list is read
// element by element after its announced length was held to the list's cap and to the bytes left, so
// a short body can make the reader build no more than a few times its own size. It takes any of
// MessagePack's integer and string forms and skips keys that name no member (the first of repeated
// keys counts). A member with a value of the wrong type (a string for a number, a number out of the
// member's range, a map for a list), a list longer than its cap, a missing kRequired member, a body
// that is not one map, a cut or padded body, or nesting deeper than kMaxDepth makes the whole body
// undecodable. Nil reads as none for an optional and as "" for a string. Leniently, a member without a
// key keeps its default; strictly (a server reading requests), it makes the body undecodable.
class MsgPackRecord {
public:
    static constexpr size_t kMaxDepth = 16;
    enum class Missing { KeepDefault, Refuse };

    // The most elements a list member may hold.
    struct Most {
        uint32_t count;
    };
    struct Required {};
    static constexpr Required kRequired{};

    template <typename T> static std::string Encode(const T& record) {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> packer(buffer);
        Writer writer{packer};
        writer.Record(record);
        return std::string(buffer.data(), buffer.size());
    }

    template <typename T>
    static std::optional<T> Decode(std::string_view bytes, Missing missing = Missing::KeepDefault) {
        Cursor in(bytes);
        T record{};
        Reader reader{missing, in};
        if (!reader.Record(record, 1) || !in.AtEnd())
            return std::nullopt;
        return record;
    }

    // The integer under key of a body that is one map; none when the body or the entry is not that.
    static std::optional<int64_t> IntMember(std::string_view bytes, std::string_view key);

    // Whether bytes hold at most `most` elements (array items, map keys and map values, nested ones
    // included), told from the bytes alone, before anything is built: a list of nils or a map of small
    // entries decodes to tens of times its size. False for bytes that are no whole MessagePack value.
    static bool HoldsAtMost(std::string_view bytes, size_t most);

private:
    // Reads a body front to back, one value head at a time, building nothing.
    class Cursor {
    public:
        enum class Kind { Nil, Bool, Unsigned, Negative, Float, Str, Bin, Ext, Array, Map };
        struct Head {
            Kind kind = Kind::Nil;
            bool boolean = false;
            uint64_t u = 0;         // Unsigned
            int64_t i = 0;          // Negative
            std::string_view bytes; // Str, Bin, Ext
            uint32_t count = 0;     // Array: elements; Map: entries
        };

        explicit Cursor(std::string_view bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}
        // The next value's head, with a string's, binary's or extension's bytes; false when the body ends
        // first or the byte starts no form.
        bool Next(Head& head);
        bool NextIs(Kind kind) const;
        // Skips one whole value, whatever it holds; depth is the nesting a container there would have.
        bool Skip(size_t depth);
        size_t Left() const { return static_cast<size_t>(end_ - p_); }
        bool AtEnd() const { return p_ == end_; }

    private:
        bool Take(size_t n, std::string_view& out);
        template <typename U> bool Number(U& out);

        const char* p_;
        const char* end_;
    };

    static bool ReadInt(const Cursor::Head& head, int64_t min, uint64_t max, int64_t& out);
    // A map key: true with the text for a string key; any other key is skipped and gives "".
    static bool Key(Cursor& in, size_t depth, std::string_view& key);
    static uint64_t Bit(int index) { return index < 64 ? uint64_t{1} << index : 0; }

    template <typename T> struct IsOptional : std::false_type {};
    template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
    template <typename T> struct IsVector : std::false_type {};
    template <typename T> struct IsVector<std::vector<T>> : std::true_type {};
    template <typename T> struct IsList : IsVector<T> {};
    template <typename T> struct IsList<std::optional<T>> : IsVector<T> {};

    struct Counter {
        uint32_t count = 0;
        template <typename M, typename... Rule> void operator()(const char*, M&, Rule...) { ++count; }
    };

    struct Writer {
        msgpack::packer<msgpack::sbuffer>& packer;

        template <typename T> void Record(const T& record) {
            // Members() walks the members for reading too, so it takes them as changeable; the writer
            // only reads them.
            T& members = const_cast<T&>(record);
            Counter counter;
            members.Members(counter);
            packer.pack_map(counter.count);
            members.Members(*this);
        }
        template <typename M, typename... Rule> void operator()(const char* key, const M& value, Rule...) {
            String(key);
            Value(value);
        }
        void String(std::string_view text) {
            packer.pack_str(static_cast<uint32_t>(text.size()));
            packer.pack_str_body(text.data(), static_cast<uint32_t>(text.size()));
        }
        template <typename M> void Value(const M& value) {
            if constexpr (std::is_same_v<M, bool>)
                value ? packer.pack_true() : packer.pack_false();
            else if constexpr (std::is_enum_v<M>)
                packer.pack(static_cast<int64_t>(value));
            else if constexpr (std::is_integral_v<M>)
                packer.pack(static_cast<int64_t>(value));
            else if constexpr (std::is_same_v<M, std::string>)
                String(value);
            else if constexpr (IsOptional<M>::value) {
                if (value)
                    Value(*value);
                else
                    packer.pack_nil();
            } else if constexpr (IsVector<M>::value) {
                packer.pack_array(static_cast<uint32_t>(value.size()));
                for (const auto& element : value)
                    Value(element);
            } else
                Record(value);
        }
    };

    struct Reader {
        Missing missing;
        Cursor& in;

        // One map entry: the member its key names reads the value; no member, and it is skipped.
        struct Entry {
            Reader& reader;
            std::string_view key;
            size_t depth;
            uint64_t& seen;
            int index = 0;
            bool matched = false;
            bool ok = true;

            template <typename M, typename... Rule>
            void operator()(const char* name, M& value, Rule... rule) {
                int member = index++;
                if (matched || key != name)
                    return;
                matched = true;
                if (seen & Bit(member)) {
                    ok = reader.in.Skip(depth);
                    return;
                }
                seen |= Bit(member);
                ok = reader.Value(value, depth, rule...);
            }
        };

        // After the map: every member that had to be there was.
        struct Presence {
            Missing missing;
            uint64_t seen;
            int index = 0;
            bool ok = true;

            template <typename M, typename... Rule> void operator()(const char*, M&, Rule...) {
                bool present = (seen & Bit(index++)) != 0;
                constexpr bool required = (std::is_same_v<Rule, Required> || ...);
                if (!present && (required || missing == Missing::Refuse))
                    ok = false;
            }
        };

        template <typename T> bool Record(T& record, size_t depth) {
            Cursor::Head head;
            if (depth > kMaxDepth || !in.Next(head) || head.kind != Cursor::Kind::Map)
                return false;
            uint64_t seen = 0;
            for (uint32_t e = 0; e < head.count; ++e) {
                std::string_view key;
                if (!Key(in, depth + 1, key))
                    return false;
                Entry entry{*this, key, depth + 1, seen};
                record.Members(entry);
                if (!entry.ok || (!entry.matched && !in.Skip(depth + 1)))
                    return false;
            }
            Presence presence{missing, seen};
            record.Members(presence);
            return presence.ok;
        }

        template <typename M> bool Value(M& value, size_t depth, Required) { return Value(value, depth); }

        template <typename M> bool Value(M& value, size_t depth, Most most) {
            static_assert(IsList<M>::value, "only a list has a most count");
            if constexpr (IsOptional<M>::value) {
                if (Nil())
                    return value.reset(), true;
                return Value(value.emplace(), depth, most);
            } else {
                Cursor::Head head;
                // Each element takes a byte at least, so no length past the bytes left is true.
                if (depth > kMaxDepth || !in.Next(head) || head.kind != Cursor::Kind::Array ||
                    head.count > most.count || head.count > in.Left())
                    return false;
                value.clear();
                value.reserve(head.count);
                for (uint32_t i = 0; i < head.count; ++i)
                    if (!Value(value.emplace_back(), depth + 1))
                        return false;
                return true;
            }
        }

        template <typename M> bool Value(M& value, size_t depth) {
            static_assert(!IsList<M>::value, "a list member names its most count: v(key, list, Most{n})");
            Cursor::Head head;
            if constexpr (IsOptional<M>::value) {
                if (Nil())
                    return value.reset(), true;
                return Value(value.emplace(), depth);
            } else if constexpr (std::is_same_v<M, std::string>) {
                if (!in.Next(head) || (head.kind != Cursor::Kind::Str && head.kind != Cursor::Kind::Nil))
                    return false;
                value.assign(head.bytes);
                return true;
            } else if constexpr (std::is_same_v<M, bool>) {
                if (!in.Next(head) || head.kind != Cursor::Kind::Bool)
                    return false;
                value = head.boolean;
                return true;
            } else if constexpr (std::is_enum_v<M> || std::is_integral_v<M>) {
                using N =
                    std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>, std::type_identity<M>>;
                using U = typename N::type;
                int64_t n = 0;
                if (!in.Next(head) ||
                    !ReadInt(head, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), n))
                    return false;
                value = static_cast<M>(n);
                return true;
            } else
                return Record(value, depth);
        }

        bool Nil() {
            Cursor::Head head;
            return in.NextIs(Cursor::Kind::Nil) && in.Next(head);
        }
    };
};

} // namespace engine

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
//     template <typename V> void Members(V& v) { Base::Members(v); v("id", id); v("deviceType", deviceType);
//     }
// Members may be whole numbers, enumerations (written as their numbers), bools, strings, records,
// lists of those, and std::optional of any of them (none is written as nil). Every member is written;
// no entry names the record's type.
//
// Reading takes any of MessagePack's integer and string forms and skips keys that name no member. A
// member with a value of the wrong type (a string for a number, a number out of the member's range,
// a map for a list), a body that is not one map, a cut or padded body, or nesting deeper than
// kMaxDepth makes the whole body undecodable. Nil reads as none for an optional and as "" for a
// string. Leniently, a member without a key keeps its default; strictly (a server reading requests),
// it makes the body undecodable.
class MsgPackRecord {
public:
    static constexpr size_t kMaxDepth = 16;
    enum class Missing { KeepDefault, Refuse };

    template <typename T> static std::string Encode(const T& record) {
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> packer(buffer);
        Writer writer{packer};
        writer.Record(record);
        return std::string(buffer.data(), buffer.size());
    }

    template <typename T>
    static std::optional<T> Decode(std::string_view bytes, Missing missing = Missing::KeepDefault) {
        std::optional<msgpack::object_handle> handle = Unpack(bytes);
        if (!handle)
            return std::nullopt;
        T record{};
        Reader reader{missing};
        if (!reader.Record(handle->get(), record))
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
    static std::optional<msgpack::object_handle> Unpack(std::string_view bytes);
    static const msgpack::object* Find(const msgpack::object& map, std::string_view key);
    static bool ReadInt(const msgpack::object& o, int64_t min, uint64_t max, int64_t& out);

    template <typename T> struct IsOptional : std::false_type {};
    template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
    template <typename T> struct IsVector : std::false_type {};
    template <typename T> struct IsVector<std::vector<T>> : std::true_type {};

    struct Counter {
        uint32_t count = 0;
        template <typename M> void operator()(const char*, M&) { ++count; }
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
        template <typename M> void operator()(const char* key, const M& value) {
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
        const msgpack::object* map = nullptr;
        bool ok = true;

        template <typename T> bool Record(const msgpack::object& o, T& record) {
            if (o.type != msgpack::type::MAP)
                return false;
            Reader inner{missing, &o};
            record.Members(inner);
            return inner.ok;
        }
        template <typename M> void operator()(const char* key, M& value) {
            if (!ok)
                return;
            const msgpack::object* entry = Find(*map, key);
            if (!entry) {
                ok = missing == Missing::KeepDefault;
                return;
            }
            ok = Value(*entry, value);
        }
        template <typename M> bool Value(const msgpack::object& o, M& value) {
            if constexpr (std::is_same_v<M, bool>) {
                if (o.type != msgpack::type::BOOLEAN)
                    return false;
                value = o.via.boolean;
                return true;
            } else if constexpr (std::is_enum_v<M>) {
                using U = std::underlying_type_t<M>;
                int64_t n = 0;
                if (!ReadInt(o, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), n))
                    return false;
                value = static_cast<M>(n);
                return true;
            } else if constexpr (std::is_integral_v<M>) {
                int64_t n = 0;
                if (!ReadInt(o, std::numeric_limits<M>::min(), std::numeric_limits<M>::max(), n))
                    return false;
                value = static_cast<M>(n);
                return true;
            } else if constexpr (std::is_same_v<M, std::string>) {
                if (o.type == msgpack::type::NIL) {
                    value.clear();
                    return true;
                }
                if (o.type != msgpack::type::STR)
                    return false;
                value.assign(o.via.str.ptr, o.via.str.size);
                return true;
            } else if constexpr (IsOptional<M>::value) {
                if (o.type == msgpack::type::NIL) {
                    value.reset();
                    return true;
                }
                value.emplace();
                return Value(o, *value);
            } else if constexpr (IsVector<M>::value) {
                if (o.type != msgpack::type::ARRAY)
                    return false;
                value.clear();
                value.resize(o.via.array.size);
                for (uint32_t i = 0; i < o.via.array.size; ++i)
                    if (!Value(o.via.array.ptr[i], value[i]))
                        return false;
                return true;
            } else
                return Record(o, value);
        }
    };
};

} // namespace engine

/*
 * Reads MessagePack bytes without building values, as the base for the record templates. Next
 * takes one value's head and leaves the cursor after the value, or at the first element of an
 * array or map; NextIs, Skip, Key and IntMember are built on it. When Next or Skip fails, the
 * cursor may stand inside a value, so callers give up the body. HoldsAtMost goes its own way,
 * through msgpack's parser.
 */
#include "engine/formats/MsgPackRecord.h"

#include <array>

namespace engine {

bool MsgPackRecord::Cursor::Take(size_t n, std::string_view& out) {
    if (n > Left())
        return false;
    out = std::string_view(p_, n);
    p_ += n;
    return true;
}

// A big-endian number of U's width.
template <typename U> bool MsgPackRecord::Cursor::Number(U& out) {
    std::string_view bytes;
    if (!Take(sizeof(U), bytes))
        return false;
    // Unsigned arithmetic collects the bits and the last cast gives the sign: for int16_t, bytes
    // ff fe make 0xfffe, which is -2.
    std::make_unsigned_t<U> n = 0;
    for (char c : bytes)
        n = static_cast<std::make_unsigned_t<U>>((n << 8) | static_cast<uint8_t>(c));
    out = static_cast<U>(n);
    return true;
}

bool MsgPackRecord::Cursor::Next(Head& head) {
    if (AtEnd())
        return false;
    const uint8_t b = static_cast<uint8_t>(*p_++);
    head = Head{};
    auto sized = [&](Kind kind, auto width) {
        decltype(width) n = 0;
        head.kind = kind;
        return Number(n) && Take(n, head.bytes);
    };
    auto counted = [&](Kind kind, auto width) {
        decltype(width) n = 0;
        head.kind = kind;
        if (!Number(n))
            return false;
        head.count = n;
        return true;
    };
    auto unsignedOf = [&](auto width) {
        decltype(width) n = 0;
        head.kind = Kind::Unsigned;
        if (!Number(n))
            return false;
        head.u = n;
        return true;
    };
    // A signed form holding zero or more is reported as Unsigned, so ReadInt checks a number alike
    // whichever form it was written in.
    auto signedOf = [&](auto width) {
        decltype(width) n = 0;
        if (!Number(n))
            return false;
        if (n < 0) {
            head.kind = Kind::Negative;
            head.i = n;
        } else {
            head.kind = Kind::Unsigned;
            head.u = static_cast<uint64_t>(n);
        }
        return true;
    };
    auto ext = [&](size_t n) {
        std::string_view type;
        head.kind = Kind::Ext;
        return Take(1, type) && Take(n, head.bytes);
    };
    auto sizedExt = [&](auto width) {
        decltype(width) n = 0;
        return Number(n) && ext(n);
    };

    // Each range test relies on the ones before it: past the first two, b is 0x80 to 0xdf. The low
    // bits then hold the size, so 0x83 is a map of three entries and 0xa5 a string of five bytes.
    if (b <= 0x7f) {
        head.kind = Kind::Unsigned;
        head.u = b;
        return true;
    }
    if (b >= 0xe0) {
        head.kind = Kind::Negative;
        head.i = static_cast<int8_t>(b);
        return true;
    }
    if (b <= 0x8f) {
        head.kind = Kind::Map;
        head.count = b & 0x0f;
        return true;
    }
    if (b <= 0x9f) {
        head.kind = Kind::Array;
        head.count = b & 0x0f;
        return true;
    }
    if (b <= 0xbf) {
        head.kind = Kind::Str;
        return Take(b & 0x1f, head.bytes);
    }
    switch (b) {
    case 0xc0:
        head.kind = Kind::Nil;
        return true;
    case 0xc2:
    case 0xc3:
        head.kind = Kind::Bool;
        head.boolean = b == 0xc3;
        return true;
    case 0xc4:
        return sized(Kind::Bin, uint8_t{});
    case 0xc5:
        return sized(Kind::Bin, uint16_t{});
    case 0xc6:
        return sized(Kind::Bin, uint32_t{});
    case 0xc7:
        return sizedExt(uint8_t{});
    case 0xc8:
        return sizedExt(uint16_t{});
    case 0xc9:
        return sizedExt(uint32_t{});
    case 0xca:
        head.kind = Kind::Float;
        return Take(4, head.bytes);
    case 0xcb:
        head.kind = Kind::Float;
        return Take(8, head.bytes);
    case 0xcc:
        return unsignedOf(uint8_t{});
    case 0xcd:
        return unsignedOf(uint16_t{});
    case 0xce:
        return unsignedOf(uint32_t{});
    case 0xcf:
        return unsignedOf(uint64_t{});
    case 0xd0:
        return signedOf(int8_t{});
    case 0xd1:
        return signedOf(int16_t{});
    case 0xd2:
        return signedOf(int32_t{});
    case 0xd3:
        return signedOf(int64_t{});
    case 0xd4:
        return ext(1);
    case 0xd5:
        return ext(2);
    case 0xd6:
        return ext(4);
    case 0xd7:
        return ext(8);
    case 0xd8:
        return ext(16);
    case 0xd9:
        return sized(Kind::Str, uint8_t{});
    case 0xda:
        return sized(Kind::Str, uint16_t{});
    case 0xdb:
        return sized(Kind::Str, uint32_t{});
    case 0xdc:
        return counted(Kind::Array, uint16_t{});
    case 0xdd:
        return counted(Kind::Array, uint32_t{});
    case 0xde:
        return counted(Kind::Map, uint16_t{});
    case 0xdf:
        return counted(Kind::Map, uint32_t{});
    default: // 0xc1 is never used
        return false;
    }
}

bool MsgPackRecord::Cursor::NextIs(Kind kind) const {
    // Reading from a copy leaves this cursor where it was.
    Cursor probe = *this;
    Head head;
    return probe.Next(head) && head.kind == kind;
}

bool MsgPackRecord::Cursor::Skip(size_t depth) {
    // What is left to read of each container open inside the skipped value, innermost last; a map's
    // entries count twice, key and value. Nothing is built, however many values the body announces.
    std::array<uint64_t, kMaxDepth + 1> left{};
    size_t open = 1;
    left[0] = 1;
    // For [1, [2, 3]] left starts as 1, drops to 0 and gains a 2 for the outer list; 1 and the
    // inner list use that up, a 2 is added for the inner one, and then the finished levels are
    // closed one after another.
    while (open > 0) {
        if (left[open - 1] == 0) {
            --open;
            continue;
        }
        --left[open - 1];
        Head head;
        if (!Next(head))
            return false;
        if (head.kind != Kind::Array && head.kind != Kind::Map)
            continue;
        // The open - 1 containers around it put this one at depth + open - 1. The second test
        // keeps the push inside the array.
        if (depth + open - 1 > kMaxDepth || open == left.size())
            return false;
        // The doubling is done in 64 bits, as twice a 32-bit count can overflow.
        left[open++] = head.kind == Kind::Map ? uint64_t{head.count} * 2 : head.count;
    }
    return true;
}

// The two kinds are checked apart because max can exceed int64_t. A uint64_t member's value above
// that range wraps negative in out, and Value's cast to the member's type brings it back.
bool MsgPackRecord::ReadInt(const Cursor::Head& head, int64_t min, uint64_t max, int64_t& out) {
    if (head.kind == Cursor::Kind::Unsigned) {
        if (head.u > max)
            return false;
        out = static_cast<int64_t>(head.u);
        return true;
    }
    if (head.kind == Cursor::Kind::Negative) {
        if (head.i < min)
            return false;
        out = head.i;
        return true;
    }
    return false;
}

bool MsgPackRecord::Key(Cursor& in, size_t depth, std::string_view& key) {
    key = {};
    if (!in.NextIs(Cursor::Kind::Str))
        return in.Skip(depth);
    Cursor::Head head;
    in.Next(head);
    key = head.bytes;
    return true;
}

// Walks the whole map even after a match, since a body that is cut or has bytes after the map
// gives none. The first entry with the key decides: if its value is no integer that fits int64_t,
// a later one is not tried.
std::optional<int64_t> MsgPackRecord::IntMember(std::string_view bytes, std::string_view key) {
    Cursor in(bytes);
    Cursor::Head head;
    if (!in.Next(head) || head.kind != Cursor::Kind::Map)
        return std::nullopt;
    std::optional<int64_t> found;
    bool matched = false;
    for (uint32_t e = 0; e < head.count; ++e) {
        std::string_view name;
        if (!Key(in, 2, name))
            return std::nullopt;
        if (name != key || matched) {
            if (!in.Skip(2))
                return std::nullopt;
            continue;
        }
        matched = true;
        Cursor::Head value;
        int64_t n = 0;
        // Next would read only the head of a container and leave its contents to be taken for
        // keys, so containers are skipped whole.
        if (!in.NextIs(Cursor::Kind::Map) && !in.NextIs(Cursor::Kind::Array)) {
            if (!in.Next(value))
                return std::nullopt;
            if (ReadInt(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), n))
                found = n;
        } else if (!in.Skip(2)) {
            return std::nullopt;
        }
    }
    if (!in.AtEnd())
        return std::nullopt;
    return found;
}

namespace {
// Counts elements as the parser meets them and stops it at the first one past the budget.
struct ElementBudget : msgpack::null_visitor {
    explicit ElementBudget(size_t left) : left(left) {}
    bool Take() {
        if (left == 0)
            return false;
        --left;
        return true;
    }
    // A map entry takes two from the budget, so {"a": [1, 2]} takes four: key, value and two
    // items. The outermost value itself takes none.
    bool start_array_item() { return Take(); }
    bool start_map_key() { return Take(); }
    bool start_map_value() { return Take(); }
    void parse_error(size_t, size_t) {}
    void insufficient_bytes(size_t, size_t) {}
    size_t left;
};
} // namespace

bool MsgPackRecord::HoldsAtMost(std::string_view bytes, size_t most) {
    ElementBudget budget(most);
    size_t offset = 0;
    try {
        // The parser stops after one value, so the offset shows whether bytes are left over.
        return msgpack::parse(bytes.data(), bytes.size(), offset, budget) && offset == bytes.size();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace engine

#include "engine/formats/MsgPackRecord.h"

#include <exception>

namespace engine {

std::optional<msgpack::object_handle> MsgPackRecord::Unpack(std::string_view bytes) {
    if (bytes.empty())
        return std::nullopt;
    // The limits bound what a hostile body can make the reader build: no container larger than the
    // body itself could describe, and no nesting deeper than any record goes.
    const size_t most = bytes.size();
    msgpack::unpack_limit limit(most, most, most, most, most, kMaxDepth);
    try {
        size_t offset = 0;
        msgpack::object_handle handle =
            msgpack::unpack(bytes.data(), bytes.size(), offset, nullptr, nullptr, limit);
        if (offset != bytes.size() || handle.get().type != msgpack::type::MAP)
            return std::nullopt;
        return handle;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

const msgpack::object* MsgPackRecord::Find(const msgpack::object& map, std::string_view key) {
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const msgpack::object_kv& kv = map.via.map.ptr[i];
        if (kv.key.type == msgpack::type::STR &&
            std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) == key)
            return &kv.val;
    }
    return nullptr;
}

bool MsgPackRecord::ReadInt(const msgpack::object& o, int64_t min, uint64_t max, int64_t& out) {
    if (o.type == msgpack::type::POSITIVE_INTEGER) {
        if (o.via.u64 > max)
            return false;
        out = static_cast<int64_t>(o.via.u64);
        return true;
    }
    if (o.type == msgpack::type::NEGATIVE_INTEGER) {
        if (o.via.i64 < min)
            return false;
        out = o.via.i64;
        return true;
    }
    return false;
}

std::optional<int64_t> MsgPackRecord::IntMember(std::string_view bytes, std::string_view key) {
    std::optional<msgpack::object_handle> handle = Unpack(bytes);
    if (!handle)
        return std::nullopt;
    const msgpack::object* entry = Find(handle->get(), key);
    int64_t value = 0;
    if (!entry ||
        !ReadInt(*entry, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), value))
        return std::nullopt;
    return value;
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
        return msgpack::parse(bytes.data(), bytes.size(), offset, budget) && offset == bytes.size();
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace engine

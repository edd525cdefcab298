/*
 * Turns a text into a .NET binary stream with one string as its root, and back. WriteString
 * appends a fixed header, a string record with its length and text, and an end byte. ReadString
 * takes the same fields in the same order through a Reader, whose methods advance one shared
 * position and return false on a failure, so both sides must change together.
 */
#include "engine/formats/Nrbf.h"

#include <cstdint>

namespace engine {

namespace {

constexpr uint8_t kSerializationHeader = 0x00;
constexpr uint8_t kBinaryObjectString = 0x06;
constexpr uint8_t kMessageEnd = 0x0B;
constexpr int32_t kRootId = 1;
constexpr int32_t kNoHeaders = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
// One record byte and four 4-byte integers: 1 + 4 * 4 = 17.
constexpr size_t kHeaderSize = 17;
// The length prefix of a string record is a 7-bit variable-length integer of at most five bytes.
constexpr int kMaxLengthBytes = 5;

// Writes the lowest byte first; going through unsigned makes -1 come out as FF FF FF FF.
void PutInt32(std::string& out, int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Byte(uint8_t& value) {
        if (pos_ >= bytes_.size())
            return false;
        value = static_cast<uint8_t>(bytes_[pos_++]);
        return true;
    }
    bool Int32(int32_t& value) {
        // pos_ never passes the size, so the subtraction can't wrap.
        if (bytes_.size() - pos_ < 4)
            return false;
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i);
        pos_ += 4;
        value = static_cast<int32_t>(bits);
        return true;
    }
    bool Expect(uint8_t wanted) {
        uint8_t b;
        return Byte(b) && b == wanted;
    }
    // The constant's type picks the overload: a uint8_t checks one byte, an int32_t four.
    bool Expect(int32_t wanted) {
        int32_t v;
        return Int32(v) && v == wanted;
    }
    bool Length(uint32_t& value) {
        value = 0;
        for (int i = 0; i < kMaxLengthBytes; ++i) {
            uint8_t b;
            if (!Byte(b))
                return false;
            // Worked out in 64 bits, as the fifth group is shifted by 28 and may pass 32 bits; the
            // cap keeps the length within a signed 32-bit integer.
            uint64_t part = static_cast<uint64_t>(b & 0x7F) << (7 * i);
            if (part > INT32_MAX || (value | part) > INT32_MAX)
                return false;
            value |= static_cast<uint32_t>(part);
            if ((b & 0x80) == 0)
                return true;
        }
        return false;
    }
    bool Take(size_t count, std::string_view& out) {
        if (bytes_.size() - pos_ < count)
            return false;
        out = bytes_.substr(pos_, count);
        pos_ += count;
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

} // namespace

std::string Nrbf::WriteString(std::string_view text) {
    std::string out;
    out.reserve(kHeaderSize + 1 + 4 + kMaxLengthBytes + text.size() + 1);
    out.push_back(static_cast<char>(kSerializationHeader));
    PutInt32(out, kRootId);
    PutInt32(out, kNoHeaders);
    PutInt32(out, kMajorVersion);
    PutInt32(out, kMinorVersion);
    out.push_back(static_cast<char>(kBinaryObjectString));
    PutInt32(out, kRootId);
    uint32_t length = static_cast<uint32_t>(text.size());
    // Runs once even for an empty text, which needs a zero length byte. A length of 300 gives 300
    // & 0x7F = 44 with the high bit set, 0xAC, then 300 >> 7 = 2, 0x02.
    do {
        uint8_t group = length & 0x7F;
        length >>= 7;
        out.push_back(static_cast<char>(length ? group | 0x80 : group));
    } while (length);
    out.append(text);
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

std::optional<std::string> Nrbf::ReadString(std::string_view stream) {
    Reader in(stream);
    uint32_t length = 0;
    std::string_view text;
    bool ok = in.Expect(kSerializationHeader) && in.Expect(kRootId) && in.Expect(kNoHeaders) &&
              in.Expect(kMajorVersion) && in.Expect(kMinorVersion) && in.Expect(kBinaryObjectString) &&
              in.Expect(kRootId) && in.Length(length) && in.Take(length, text) && in.Expect(kMessageEnd) &&
              in.AtEnd();
    if (!ok)
        return std::nullopt;
    return std::string(text);
}

} // namespace engine

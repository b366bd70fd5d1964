#pragma once
// Reading and writing the big-endian numbers and tags of TrueType tables.
#include <QByteArray>

#include <cstdint>

namespace ravinta::fonts {

constexpr std::uint32_t tag(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

// Numbers at `offset` of `data`; 0 where the data ends before the number does.
inline std::uint16_t u16(const QByteArray& data, int offset) {
    if (offset < 0 || offset + 2 > data.size())
        return 0;
    const auto* p = reinterpret_cast<const std::uint8_t*>(data.constData()) + offset;
    return std::uint16_t(p[0] << 8 | p[1]);
}
inline std::int16_t s16(const QByteArray& data, int offset) {
    return std::int16_t(u16(data, offset));
}
inline std::uint32_t u32(const QByteArray& data, int offset) {
    return std::uint32_t(u16(data, offset)) << 16 | u16(data, offset + 2);
}

// Appending numbers.
inline void put16(QByteArray& out, int value) {
    out.append(char(std::uint16_t(value) >> 8)).append(char(value & 0xFF));
}
inline void put32(QByteArray& out, std::uint32_t value) {
    put16(out, int(value >> 16));
    put16(out, int(value & 0xFFFF));
}

// Overwriting numbers in place; `offset` must lie inside `data`.
inline void set16(QByteArray& data, int offset, int value) {
    data[offset] = char(std::uint16_t(value) >> 8);
    data[offset + 1] = char(value & 0xFF);
}
inline void set32(QByteArray& data, int offset, std::uint32_t value) {
    set16(data, offset, int(value >> 16));
    set16(data, offset + 2, int(value & 0xFFFF));
}

} // namespace ravinta::fonts

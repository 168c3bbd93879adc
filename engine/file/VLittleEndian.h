// Unsigned little-endian numbers read from file bytes; the caller has checked
// that the bytes are there.
#pragma once

#include <cstdint>

inline std::uint32_t ReadLittle16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
inline std::uint32_t ReadLittle32(const std::uint8_t* p) { return ReadLittle16(p) | ReadLittle16(p + 2) << 16; }

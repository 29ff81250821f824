#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

// Whole files as bytes, for tests that check what a program wrote.
using Bytes = std::vector<std::uint8_t>;

// The file's bytes; none when it cannot be read (fs::exists tells a missing
// file from an empty one).
Bytes ReadBytes(const std::filesystem::path& path);

// Creates or truncates the file and writes `bytes` into it.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// A text's bytes, to compare with ReadBytes.
Bytes BytesOfText(std::string_view text);

// The unsigned 32-bit number stored little-endian at `offset`, as a BMP
// file's header holds its numbers.
std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t offset);

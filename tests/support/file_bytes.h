#pragma once

#include <cstdint>
#include <filesystem>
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

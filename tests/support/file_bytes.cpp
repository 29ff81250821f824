/*
 * Moves whole files to and from memory in binary mode, so that no line ending is translated on the
 * way.
 */
#include "file_bytes.h"

#include <fstream>
#include <iterator>

Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Bytes BytesOfText(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

std::uint32_t U32At(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    // Starts at the highest byte: 34 12 00 00 gives 0x1234. The caller must make sure that four
    // bytes follow `offset`.
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | bytes[offset + i];
    return value;
}

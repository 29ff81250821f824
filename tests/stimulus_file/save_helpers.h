#pragma once

// What the file writer's tests share on every system: the picture saved,
// files read and written, and a save's outcome as text. No Qt.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

// The picture that the tests save: a stimulus file's size.
std::span<const std::uint8_t> Picture();
std::string PictureText(std::size_t size = Picture().size());
// Other pictures, as bytes to save.
std::vector<std::uint8_t> BytesOf(const std::string& text);

// A file's bytes, "(unreadable)" when it cannot be read. On POSIX, read
// permission is lent for a moment to a file that has none.
std::string ReadFile(const std::filesystem::path& name);
void WriteFile(const std::filesystem::path& name, const std::string& bytes);
// The names in `folder`, hidden ones included, sorted, in UTF-8.
std::string Entries(const std::filesystem::path& folder);

// What a save failed with: "" when it succeeded, else the exception's name,
// its message and its reason (which says whether an earlier file was left
// incomplete), as "EFCreateError: message (reason)". The name shown is the
// name saved, unless given.
std::string SaveFailure(const std::filesystem::path& name, std::span<const std::uint8_t> bytes = Picture());
std::string SaveFailure(const std::filesystem::path& name, const std::string& shownName,
                        std::span<const std::uint8_t> bytes);

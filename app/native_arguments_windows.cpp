#include "native_arguments.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <stdexcept>

namespace {

// Unpaired surrogates, which Windows allows in names, become U+FFFD here; the
// file name itself is taken from the UTF-16 argument (PathOf).
std::string Utf8Of(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr,
                          nullptr);
    return text;
}

} // namespace

NativeArguments::NativeArguments(int, char*[])
{
    int count = 0;
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> arguments(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                                    &::LocalFree);
    if (!arguments)
        throw std::runtime_error("the command line cannot be read");
    for (int i = 0; i < count; ++i) {
        wide_.emplace_back(arguments.get()[i]);
        texts_.push_back(Utf8Of(wide_.back()));
    }
}

std::filesystem::path NativeArguments::PathOf(const std::string& text) const
{
    // The last argument of that text: OUTPUT follows the options that might
    // take the same text as their value.
    for (std::size_t i = texts_.size(); i-- > 1;)
        if (texts_[i] == text)
            return std::filesystem::path(wide_[i]);
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

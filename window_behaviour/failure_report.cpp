#include "failure_report.h"

#include "control_names.h"

#include "errors.h"

namespace {

std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// The length of the UTF-8 character that begins `text`.
std::size_t FirstCharacterLength(std::string_view text)
{
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return std::min(length, text.size());
}

} // namespace

std::string ProgramTitle(const std::filesystem::path& programFile,
                         const std::function<std::string(std::string_view)>& lowerCase)
{
    const std::string file = Utf8(programFile.filename());
    const std::string_view name = std::string_view(file).substr(0, file.find('.'));
    const std::size_t first = FirstCharacterLength(name);
    return std::string(name.substr(0, first)) + lowerCase(name.substr(first));
}

TFailureReport ReportOf(const std::exception& failure, const TForm1Controls& controls)
{
    std::string text = ReportText(FailureMessage(failure));
    if (const auto* ours = dynamic_cast<const Exception*>(&failure); ours && !ours->Detail().empty())
        text += "\n" + ours->Detail();
    // A conversion failure names the setting; assistive technology hears the
    // field that holds it. The message stays as the window words it.
    const auto* conversion = dynamic_cast<const EConvertError*>(&failure);
    return {ProgramTitle(controls.ProgramFile(), [&](std::string_view part) { return controls.LowerCase(part); }), text,
            conversion ? NameOfSettingField(conversion->Setting()) : std::string()};
}

/*
 * Gives ProgramTitle's std::string overload what it needs from Qt: the file name in the file
 * system's bytes, and Unicode lower-casing of UTF-8 text.
 */
#include "program_title.h"

#include "failure_report.h"

#include <QFile>

QString ProgramTitle(const QString& programFile)
{
    const QByteArray file = QFile::encodeName(programFile);
    const auto lowerCase = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
    };
    return QString::fromStdString(
        ProgramTitle(std::string(file.constData(), static_cast<std::size_t>(file.size())), lowerCase));
}

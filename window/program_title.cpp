#include "program_title.h"

#include <QFileInfo>

QString ProgramTitle(const QString& programFile)
{
    const QString name = QFileInfo(programFile).fileName().section(u'.', 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

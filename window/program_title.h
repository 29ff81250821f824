#pragma once

#include <QString>

// The title of the error box (failure_report.h) for a program file named in
// Qt's way ("/opt/EXPERIMENT.EXE" gives "Experiment").
QString ProgramTitle(const QString& programFile);

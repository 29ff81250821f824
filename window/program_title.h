#pragma once

#include <QString>

// The title of the error box: the name of the program's file without its
// folder, cut before its first ".", every character after the first in lower
// case ("/opt/EXPERIMENT.EXE" gives "Experiment").
QString ProgramTitle(const QString& programFile);

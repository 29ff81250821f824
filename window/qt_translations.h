#pragma once

#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include <memory>

// Qt's own texts in Japanese, like the rest of the window: the context menus
// of the fields (元に戻す, 切り取り, ...) and the buttons of the error box.
// Installs Qt's Japanese translations from `folder` into the application,
// for as long as the returned translator lives. When they cannot be loaded
// it returns nothing and Qt's texts stay English: the window works as well,
// so nothing is said.
std::unique_ptr<QTranslator> InstallQtTranslations(
    const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

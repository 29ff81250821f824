/*
 * Loads Qt's Japanese catalogue and installs it, leaving the caller to own the translator that Qt
 * merely points to.
 */
#include "qt_translations.h"

#include <QCoreApplication>

std::unique_ptr<QTranslator> InstallQtTranslations(const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ja"), folder) || !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

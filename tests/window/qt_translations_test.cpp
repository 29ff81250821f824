#include "edit.h"
#include "qt_translations.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList ContextMenuTexts()
{
    TEdit field(nullptr);
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts;
}

} // namespace

// Qt's own texts read in Japanese once its translations are installed; their
// English source texts must not show.
TEST(QtTranslationsTest, TurnQtsOwnTextsJapanese)
{
    const QStringList english = ContextMenuTexts();
    ASSERT_TRUE(english.contains("&Undo\tCtrl+Z")) << english.join(", ").toStdString();
    const auto translations = InstallQtTranslations();
    ASSERT_NE(translations, nullptr);
    const QStringList japanese = ContextMenuTexts();
    EXPECT_EQ(japanese.size(), english.size());
    for (const QString& text : japanese) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(english.contains(text));
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; }));
    }
}

// Without the file the texts stay English and nothing fails.
TEST(QtTranslationsTest, MissingFileLeavesEnglish)
{
    const QTemporaryDir empty;
    EXPECT_EQ(InstallQtTranslations(empty.path()), nullptr);
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), "&Undo");
}

#include "form_fixture.h"

#include <QApplication>
#include <QClipboard>

// A field takes a pasted text of any length whole, and a text that does not
// convert is reported whole.
TEST_F(FormTest, LongPastedTextIsKeptAndReportedWhole)
{
    const QString text = QString(99999, u'7') + u'x';
    for (const char* name : {"Edit1", "SpinEdit1"}) {
        SCOPED_TRACE(name);
        Open(0);
        auto* field = form->findChild<TEdit*>(QString::fromLatin1(name));
        field->setFocus(Qt::TabFocusReason);
        QApplication::clipboard()->setText(text);
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text().size(), 100000);
        EXPECT_EQ(field->text(), text);
    }
    // Edit1 holds the text; the next trial's test figure reports it.
    Open(0);
    form->Edit1->setText(text);
    form->Button1->click();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].text, QStringLiteral("'") + text + QStringLiteral("' は整数ではありません."));
}

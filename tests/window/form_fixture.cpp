/*
 * Builds a live TForm1 for each test and drives it with synthetic input through whichever widget
 * has focus, so a window must be open and active first. Drawn numbers and error reports pass
 * through the seams into the fixture's members. The free functions turn control texts into plain
 * values to compare a drawing against.
 */
#include "form_fixture.h"

#include "image.h"
#include "text_to_integer.h"

#include <QApplication>
#include <QEventLoop>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

void FormTest::Open(int firstDraw, const QFont& font)
{
    // Set before the window is built, so that its first trial already draws this number.
    nextDraw = firstDraw;
    OpenWith({
        .Draw = [this] {
            // Open resets neither this count nor the reports, so both add up when a test opens
            // several windows.
            ++trials;
            return nextDraw;
        },
        .Report = [this](QWidget*, const QString& title, const QString& text,
                         const QString& field) { reports.push_back({title, text, field}); },
        .Font = font,
    });
}

void FormTest::OpenWith(TForm1Seams seams)
{
    form = std::make_unique<TForm1>(std::move(seams));
    form->show();
    form->activateWindow();
    // A failed assertion here returns from this function only; the calling test runs on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void FormTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

void FormTest::Type(const char* characters)
{
    QTest::keyClicks(static_cast<QWidget*>(nullptr), QString::fromUtf8(characters));
}

void FormTest::HoldFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    // The default coarse timer may be off by about 5%, 25 ms in 500.
    QTimer::singleShot(duration, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

QString FormTest::FocusName()
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return {};
    if (qobject_cast<const QRadioButton*>(focus))
        return focus->parentWidget()->objectName();
    return focus->objectName();
}

std::span<const std::uint8_t> BytesOf(const QByteArray& bytes)
{
    // The span borrows the array's memory, so the array must outlive it unchanged.
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

TWindowFields FieldsOf(const TForm1& form)
{
    const auto text = [](const TEdit* field) { return field->text().toStdString(); };
    return {
        .Edit1 = text(form.Edit1),
        .Edit2 = text(form.Edit2),
        .Edit3 = text(form.Edit3),
        .Edit4 = text(form.Edit4),
        .Edit5 = text(form.Edit5),
        .Edit6 = text(form.Edit6),
        .Edit7 = text(form.Edit7),
        .Edit8 = text(form.Edit8),
        .Edit9 = text(form.Edit9),
        .Edit10 = text(form.Edit10),
        .Edit11 = text(form.Edit11),
        .Edit12 = text(form.Edit12),
        .Edit13 = text(form.Edit13),
        .RadioGroup1ItemIndex = form.RadioGroup1->ItemIndex(),
        .RadioGroup2ItemIndex = form.RadioGroup2->ItemIndex(),
        .SpinEdit1Value = SpinValueOf(form.SpinEdit1->text()),
        .SpinEdit2Value = SpinValueOf(form.SpinEdit2->text()),
    };
}

std::int32_t SpinValueOf(const QString& text)
{
    return TryTextToInteger(text.toStdString()).value_or(0);
}

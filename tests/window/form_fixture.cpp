#include "form_fixture.h"

#include "derived_values.h"
#include "drawings.h"
#include "image.h"

#include <QApplication>
#include <QEventLoop>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

void FormTest::Open(int firstDraw, const QFont& font)
{
    nextDraw = firstDraw;
    OpenWith({
        .Draw = [this] {
            ++trials;
            return nextDraw;
        },
        .Report = [this](QWidget*, const QString& title, const QString& text) { reports.push_back({title, text}); },
        .Font = font,
    });
}

void FormTest::OpenWith(TForm1Seams seams)
{
    form = std::make_unique<TForm1>(std::move(seams));
    form->show();
    form->activateWindow();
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
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())};
}

StimulusImage WhiteImage()
{
    return StimulusImage(StimulusSize, StimulusSize);
}

StimulusImage ComparisonAt(std::int32_t length, TWindowFields fields)
{
    StimulusImage image(StimulusSize, StimulusSize);
    fields.ComparisonLength() = length;
    DrawComparison(image, fields);
    return image;
}

StimulusImage TestFigureOf(const TWindowFields& fields)
{
    StimulusImage image(StimulusSize, StimulusSize);
    DrawTestFigure(image, fields);
    return image;
}

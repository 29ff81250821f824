#include "spin_edit.h"

#include "spin_button.h"

#include "spin_edit_rules.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>

#include <algorithm>

namespace {

// The characters a spin edit lets the user type (spin_edit_rules.h); the
// decimal separator makes the text read as 0.
bool IsAccepted(const QString& typed)
{
    const std::u32string separator = QLocale::system().decimalPoint().toStdU32String();
    const QList<uint> characters = typed.toUcs4();
    return std::all_of(characters.begin(), characters.end(),
                       [&](uint character) { return IsTypedIntoSpinEdit(char32_t{character}, separator); });
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : TEdit(parent),
      up_(new TSpinButton(Qt::UpArrow, this)),
      down_(new TSpinButton(Qt::DownArrow, this))
{
    up_->setObjectName("UpButton");
    down_->setObjectName("DownButton");
    up_->setAccessibleName(QStringLiteral("1 増やす"));
    down_->setAccessibleName(QStringLiteral("1 減らす"));
    // Composed input would bypass the filter of typed characters.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    for (TSpinButton* button : {up_, down_})
        connect(button, &QAbstractButton::pressed, this, [this] {
            if (!hasFocus())
                setFocus(Qt::OtherFocusReason);
        });
    connect(up_, &TSpinButton::Step, this, [this] { StepBy(1); });
    connect(down_, &TSpinButton::Step, this, [this] { StepBy(-1); });
    // A screen reader speaks the new value, as it does for a spin box: on
    // every change of the text, by key, arrow button, typing or the program.
    connect(this, &QLineEdit::textChanged, this, [this] {
        QAccessibleValueChangeEvent event(this, Value());
        QAccessible::updateAccessibility(&event);
    });
}

std::int32_t TSpinEdit::Value() const
{
    return SpinEditValue(text().toStdString());
}

void TSpinEdit::SetValue(std::int32_t value)
{
    setText(QString::fromStdString(SpinEditText(value)));
}

void TSpinEdit::StepBy(std::int32_t increment)
{
    setText(QString::fromStdString(SteppedText(text().toStdString(), increment)));
}

void TSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        StepBy(1);
        return;
    case Qt::Key_Down:
        StepBy(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        QApplication::beep();
        return;
    default:
        break;
    }
    // Ctrl combinations (copy, cut, paste, undo) type nothing themselves.
    const bool typing = !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (typing && !IsAccepted(event->text())) {
        QApplication::beep();
        return;
    }
    TEdit::keyPressEvent(event);
}

void TSpinEdit::resizeEvent(QResizeEvent* event)
{
    TEdit::resizeEvent(event);
    // The arrows stand inside the frame, as wide as the style's scroll bars,
    // and share its inner height; the style draws them.
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int inner = height() - 2 * frame;
    const int x = this->width() - frame - width;
    up_->setGeometry(x, frame, width, inner / 2);
    down_->setGeometry(x, frame + inner / 2, width, inner - inner / 2);
    setTextMargins(0, 0, width, 0);
}

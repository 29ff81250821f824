#include "spin_edit.h"

#include "spin_button.h"

#include "int32_wrap.h"
#include "text_to_integer.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QStyle>

#include <algorithm>

namespace {

// The characters a spin edit lets the user type: digits, signs, the decimal
// separator (which makes the text read as 0) and control characters such as
// Backspace.
bool IsAccepted(QChar character)
{
    return (character >= u'0' && character <= u'9') || character == u'+' || character == u'-' ||
           QLocale::system().decimalPoint().contains(character) || character.category() == QChar::Other_Control;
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
    return TryTextToInteger(text().toStdString()).value_or(0);
}

void TSpinEdit::SetValue(std::int32_t value)
{
    setText(QString::number(value));
}

void TSpinEdit::StepBy(std::int32_t increment)
{
    SetValue(Add32(Value(), increment));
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
    const QString typed = event->text();
    if (typing && !std::all_of(typed.begin(), typed.end(), IsAccepted)) {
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

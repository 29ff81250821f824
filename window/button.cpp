#include "button.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcutEvent>

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
}

bool TButton::HasAccessKey(int key) const
{
    return isVisible() && isEnabled() &&
           QKeySequence::mnemonic(text()) == QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
}

bool TButton::event(QEvent* event)
{
    // QPushButton answers its access key with a click animated for 100 ms;
    // the experiment wants the click at once.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
        click();
        return true;
    }
    return QPushButton::event(event);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

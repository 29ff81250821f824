/*
 * Keeps a column of radio buttons whose ids in the button group equal their positions in the item
 * list. A mouse click, an arrow key and SetItemIndex all end in the group's idToggled signal,
 * which leads to Selected, where the tab stop moves and Click is emitted. SetItems has to run
 * before an index is set.
 */
#include "radio_group.h"

#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent)
{
    // The items fill the frame below the caption, in rows of equal height.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 0, 2, 0);
    column->setSpacing(0);
    // A move toggles two buttons, the old one off and the new one on; reacting to the second alone
    // emits Click once.
    connect(&buttons_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            Selected(index);
    });
}

void TRadioGroup::SetItems(std::span<const std::string_view> captions)
{
    for (const std::string_view caption : captions) {
        auto* item = new QRadioButton(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())), this);
        // Each item takes an equal share of the height, its circle and text
        // centred in it.
        item->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        item->setMinimumHeight(1);
        item->setFocusPolicy(Qt::ClickFocus);
        item->installEventFilter(this);
        buttons_.addButton(item, static_cast<int>(items_.size()));
        layout()->addWidget(item);
        items_.append(item);
    }
}

// Setting the index that is already selected toggles nothing, so no Click follows.
void TRadioGroup::SetItemIndex(std::int32_t index)
{
    items_.at(index)->setChecked(true);
}

void TRadioGroup::Selected(int index)
{
    for (QRadioButton* item : items_)
        item->setFocusPolicy(item == items_.at(index) ? Qt::StrongFocus : Qt::ClickFocus);
    emit Click();
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    int step = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        step = 1;
        break;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
    const auto count = static_cast<int>(items_.size());
    const int from = static_cast<int>(items_.indexOf(watched));
    // Adding count keeps the sum from going negative: with 3 items, up from item 0 gives (0 - 1 +
    // 3) % 3 = 2.
    QRadioButton* target = items_.at((from + step + count) % count);
    target->setFocus(Qt::OtherFocusReason);
    target->click();
    return true;
}

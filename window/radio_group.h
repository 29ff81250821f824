#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QList>

#include <cstdint>
#include <span>
#include <string_view>

class QRadioButton;

// A framed caption over one column of mutually exclusive items, evenly spaced
// over its height. The arrow keys move the selection with wrap-around, and
// only the selected item is a tab stop, so Tab enters the group at it.
// Click() is emitted each time the selection moves to another item.
class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget* parent);

    void SetItems(std::span<const std::string_view> captions);
    const QList<QRadioButton*>& Items() const { return items_; }

    // The position of the selected item, from 0.
    std::int32_t ItemIndex() const { return buttons_.checkedId(); }
    void SetItemIndex(std::int32_t index);

signals:
    void Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Selected(int index);

    QButtonGroup buttons_;
    QList<QRadioButton*> items_;
};

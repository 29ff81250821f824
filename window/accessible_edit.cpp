/*
 * Answers assistive technology's questions about a line edit straight from the widget, keeping no
 * copy of its text, caret or selection. Qt asks interface_cast for the text and editing
 * interfaces, then calls their methods. Offsets count UTF-16 units, as QString does, and a range
 * leaves out its end. What is not particular to a text field goes to TAccessibleLabelled.
 */
#include "accessible_edit.h"

#include <QFontMetrics>
#include <QLineEdit>

TAccessibleEdit::TAccessibleEdit(QLineEdit* edit, QAccessible::Role role)
    : TAccessibleLabelled(edit, role)
{
}

QLineEdit* TAccessibleEdit::Edit() const
{
    // The cast holds because the constructor takes nothing but a QLineEdit.
    return static_cast<QLineEdit*>(widget());
}

QString TAccessibleEdit::text(QAccessible::Text t) const
{
    // The value is the field's content; name, description and the rest come from the base class.
    return t == QAccessible::Value ? Edit()->text() : TAccessibleLabelled::text(t);
}

void TAccessibleEdit::setText(QAccessible::Text t, const QString& text)
{
    if (t == QAccessible::Value)
        Edit()->setText(text);
}

QAccessible::State TAccessibleEdit::state() const
{
    QAccessible::State state = TAccessibleLabelled::state();
    state.editable = !Edit()->isReadOnly();
    state.readOnly = Edit()->isReadOnly();
    state.selectableText = true;
    return state;
}

void* TAccessibleEdit::interface_cast(QAccessible::InterfaceType type)
{
    // The caller gets a bare void*, so the cast to the exact base has to happen here: with several
    // base classes, each interface lies at its own address within the object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return TAccessibleLabelled::interface_cast(type);
}

void TAccessibleEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Both offsets are already 0 by now, so a caller reads an empty range when nothing is selected
    // or the index is not 0.
    if (selectionIndex != 0 || !Edit()->hasSelectedText())
        return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
}

int TAccessibleEdit::selectionCount() const
{
    return Edit()->hasSelectedText() ? 1 : 0;
}

// A line edit has one selection; a new one replaces it.
void TAccessibleEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TAccessibleEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Edit()->deselect();
}

void TAccessibleEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Qt takes a start and a length: offsets 2 to 5 become setSelection(2, 3).
    if (selectionIndex == 0)
        Edit()->setSelection(startOffset, endOffset - startOffset);
}

int TAccessibleEdit::cursorPosition() const
{
    return Edit()->cursorPosition();
}

void TAccessibleEdit::setCursorPosition(int position)
{
    Edit()->setCursorPosition(position);
}

QString TAccessibleEdit::text(int startOffset, int endOffset) const
{
    // A reversed range would give mid a negative length, which it takes as "up to the end": 5 to 4
    // would return everything from 5 on.
    if (startOffset > endOffset)
        return {};
    return Edit()->text().mid(startOffset, endOffset - startOffset);
}

int TAccessibleEdit::AtCaret(int offset) const
{
    // Only -2 is translated; other offsets pass through to Qt's default boundary search, which the
    // three methods below share.
    return offset == -2 ? cursorPosition() : offset;
}

QString TAccessibleEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const
{
    return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), boundaryType, startOffset, endOffset);
}

QString TAccessibleEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), boundaryType, startOffset, endOffset);
}

QString TAccessibleEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    return QAccessibleTextInterface::textAtOffset(AtCaret(offset), boundaryType, startOffset, endOffset);
}

int TAccessibleEdit::characterCount() const
{
    return static_cast<int>(Edit()->text().size());
}

QRect TAccessibleEdit::characterRect(int offset) const
{
    const QString text = Edit()->text();
    // The position after the last character is a valid caret place but holds no character, so it
    // gets an empty rectangle.
    if (offset < 0 || offset >= text.size())
        return {};
    // Qt tells where the caret stands (the middle of its rectangle) but no
    // other position: the others are measured from it in the field's font.
    const QFontMetrics metrics(Edit()->font());
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret's x plus the width of the text before `offset`, less the width of the text before
    // the caret. With characters 8 wide, the caret at position 3 and x = 20, the character at
    // offset 1 starts at 20 + 8 - 24 = 4. Measuring from the caret takes in any scrolling of the
    // field.
    const int x = caret.center().x() + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(Edit()->cursorPosition()));
    const QRect character(x, caret.top(), metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height());
    // Assistive technology works in screen coordinates, the widget in its own; offsetAtPoint
    // converts the other way.
    return character.translated(Edit()->mapToGlobal(QPoint(0, 0)));
}

int TAccessibleEdit::offsetAtPoint(const QPoint& point) const
{
    return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

// Moving the caret to the end and back scrolls the whole substring into view
// as far as the field's width allows.
void TAccessibleEdit::scrollToSubstring(int startIndex, int endIndex)
{
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

QString TAccessibleEdit::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One font and colour for the whole text: no attributes of its own.
    *startOffset = *endOffset = offset;
    return {};
}

void TAccessibleEdit::deleteText(int startOffset, int endOffset)
{
    // Works on a copy and sets the text whole, as the two methods below do, so Qt emits
    // textChanged but not textEdited. Deleting 1 to 3 from "12345" removes 2 characters and leaves
    // "145".
    Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
}

void TAccessibleEdit::insertText(int offset, const QString& text)
{
    Edit()->setText(Edit()->text().insert(offset, text));
}

void TAccessibleEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    // Replacing 1 to 3 of "12345" by "9" gives "1945": the new text may differ in length from the
    // range.
    Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
}

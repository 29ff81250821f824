/*
 * Declares the accessible object of a line edit, which joins the labelling of its base class to
 * Qt's interfaces for reading and for changing text. A client reaches those two through
 * interface_cast, and their methods work on the widget that the constructor was given. The object
 * holds no state of its own beyond its base classes, so its answers are current at each call.
 */
#pragma once

#include "accessible_labelled.h"

// Only pointers to it appear here, so the full Qt header is left to the source file.
class QLineEdit;

// A text field as assistive technology reads it, as Qt's own interface for
// a line edit gives it: an editable text with its caret and selection,
// labelled by its captions and its unit.
class TAccessibleEdit : public TAccessibleLabelled,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
public:
    // The role can be replaced for a field that should be announced as something other than a
    // plain editable text.
    explicit TAccessibleEdit(QLineEdit* edit, QAccessible::Role role = QAccessible::EditableText);

    // Not to be confused with the overload that takes two offsets: this one answers by kind of
    // text (name, value and so on), that one returns a part of the content.
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;
    // An interface added to the base list must be answered here too, or clients won't find it.
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    // Either 0 or 1, so 0 is the one selection index that the methods around it act on.
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    // These three override Qt's versions only to resolve the caret offset first (AtCaret); finding
    // the boundaries stays with Qt.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    // In screen coordinates, as is the point that offsetAtPoint takes.
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    QLineEdit* Edit() const;

private:
    // An offset of -2 asks for the caret's position.
    int AtCaret(int offset) const;
};

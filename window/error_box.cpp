/*
 * Builds the message box on the stack and blocks in exec() until it is dismissed.
 */
#include "error_box.h"

#include <QMessageBox>

void ShowErrorBox(QWidget* owner, const QString& title, const QString& text, const QString& field)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    box.setAccessibleDescription(field);
    box.exec();
}

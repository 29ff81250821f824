#include "error_box.h"

#include <QMessageBox>

void ShowErrorBox(QWidget* owner, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    box.exec();
}

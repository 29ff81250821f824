#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Whole device pixels per raster pixel on every display.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    // Lets the desktop match the window to its menu entry and icon (the
    // Wayland app id); packaging/ installs the entry under this name.
    QGuiApplication::setDesktopFileName(MUELLER_APP_ID);
    TForm1 Form1;
    Form1.show();
    return application.exec();
}

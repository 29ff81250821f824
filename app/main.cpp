#include "form1.h"
#include "qt_translations.h"
#include "window_scale.h"

#include <QApplication>

int main(int, char* argv[])
{
    // The window reads no command line: Qt gets the program's name alone, so
    // its own options (-reverse, -style, ...) change nothing either. The
    // display is still chosen by the environment (DISPLAY, WAYLAND_DISPLAY,
    // QT_QPA_PLATFORM).
    char fallbackName[] = "mueller-lyer";
    char* qtArgv[] = {argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;
    UseWindowScale(qtArgc, qtArgv);
    QApplication application(qtArgc, qtArgv);
    const auto qtTranslations = InstallQtTranslations();
    // Lets the desktop match the window to its menu entry and icon (the
    // Wayland app id); packaging/ installs the entry under this name.
    QGuiApplication::setDesktopFileName(MUELLER_APP_ID);
    TForm1 Form1;
    Form1.show();
    return application.exec();
}

#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Whole device pixels per raster pixel on every display.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication application(argc, argv);
    TForm1 Form1;
    Form1.show();
    return application.exec();
}

#include "window_scale.h"

#include "fonts.h"
#include "form1_layout.h"
#include "layout_scale.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>

int WindowScale(double screenScale, const QSize& availableDevicePixels, const QSize& outerSize)
{
    return WindowScale(screenScale, availableDevicePixels.width(), availableDevicePixels.height(), outerSize.width(),
                       outerSize.height());
}

void UseWindowScale(int& argc, char** argv)
{
    // The program chooses the scale itself; a factor or policy left in the
    // environment would multiply or round it into a fraction. The desktop's
    // own setting (its DPI, a Wayland output's scale) is what is measured.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCALE_FACTOR_ROUNDING_POLICY");
    // Rounded down, Qt's factor is whole and never above the screen's.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    double screenScale = 1;
    int scale = 1;
    {
        const QGuiApplication probe(argc, argv);
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        screenScale = screen->devicePixelRatio();
        const QSize available = (QSizeF(screen->availableSize()) * screenScale).toSize();
        const QSize client = ScaledToFont(DesignClientSize(), TextHeight(WindowFont()));
        scale = WindowScale(screenScale, available, client.grownBy(FrameAllowance));
    }
    // Qt multiplies its own factor by this one: s / f times f is s exactly
    // for the small whole numbers of screen scales.
    if (scale != screenScale)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale / screenScale, 'g', 17));
}

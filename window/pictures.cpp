#include "pictures.h"

#include <QPainter>
#include <QPolygon>

namespace {

// One main line from x1 to x2 on row y with fins of extent (dx, dy) at both
// ends: dx > 0 turns them inward (arrowheads), dx < 0 outward (tails).
void DrawFigure(QPainter& painter, int x1, int x2, int y, int dx, int dy)
{
    painter.drawLine(x1, y, x2, y);
    for (const int sign : {1, -1}) {
        painter.drawLine(x1, y, x1 + dx, y + sign * dy);
        painter.drawLine(x2, y, x2 - dx, y + sign * dy);
    }
}

} // namespace

QIcon ProgramIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawRect(0, 0, 31, 31);
    painter.setPen(QPen(Qt::black, 2));
    DrawFigure(painter, 8, 23, 10, 5, 5);
    painter.setPen(QPen(Qt::red, 2));
    DrawFigure(painter, 8, 23, 22, -5, 5);
    return QIcon(picture);
}

QPixmap CloseGlyph()
{
    QPixmap glyph(18, 18);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    // The door frame, and the door swung open towards the viewer.
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.setBrush(QColor(40, 40, 40));
    painter.drawRect(QRectF(8.5, 1.5, 8, 15));
    painter.setBrush(QColor(196, 148, 72));
    painter.drawPolygon(QPolygonF({{8.5, 1.5}, {13.5, 3.5}, {13.5, 17.5}, {8.5, 16.5}}));
    // The way out.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 140, 0));
    painter.drawPolygon(QPolygonF({{1, 9}, {5, 5}, {5, 7.5}, {9, 7.5}, {9, 10.5}, {5, 10.5}, {5, 13}}));
    return glyph;
}

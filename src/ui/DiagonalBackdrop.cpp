#include "ui/DiagonalBackdrop.h"

#include <QLinearGradient>
#include <QPainter>

namespace sz::ui {

DiagonalBackdrop::DiagonalBackdrop(QQuickItem* parent) : QQuickPaintedItem(parent) { setOpaquePainting(true); }

void DiagonalBackdrop::set(QColor& field, const QColor& color)
{
    if (field == color)
        return;
    field = color;
    update();
    emit colorsChanged();
}

void DiagonalBackdrop::setSheet(const QRectF& sheet)
{
    if (sheet == m_sheet)
        return;
    m_sheet = sheet;
    update();
    emit sheetChanged();
}

void DiagonalBackdrop::paint(QPainter* painter)
{
    const QRectF area(0, 0, width(), height());
    const QRectF along = m_sheet.isEmpty() ? area : m_sheet;
    // The surface is opaque whatever colour it is given: the item promises the renderer so.
    QColor base = m_base;
    base.setAlpha(255);
    painter->fillRect(area, base);
    QLinearGradient wash(along.topLeft(), along.bottomRight());
    wash.setColorAt(0, m_start);
    wash.setColorAt(0.5, m_middle);
    wash.setColorAt(1, m_end);
    painter->fillRect(area, wash);
}

} // namespace sz::ui

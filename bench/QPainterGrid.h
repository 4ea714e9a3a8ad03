// The bare-QPainter peer of the grid benchmarks: one image drawn into each cell of a
// window-sized target, as an application painting by hand would.
#pragma once

#include "BenchRatios.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

namespace zwbench {

// Each iteration clears a width × height target and draws source scaled into count cells of
// cellSize, the i-th at cellOrigin(i) (top-left, y down).
template <class Origin>
void paintGridWithQPainter(benchmark::State& state, const QImage& source, int width, int height,
                           int count, QSize cellSize, Origin cellOrigin) {
    QImage target(width, height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : zwbench::counted(state)) {
        target.fill(Qt::transparent);
        QPainter p(&target);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < count; ++i)
            p.drawImage(QRectF(cellOrigin(i), QSizeF(cellSize)), source, QRectF(source.rect()));
    }
}

} // namespace zwbench

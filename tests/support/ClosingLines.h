#pragma once

#include "engine/grid/GameGridUn.h"
#include "platform/values/Colors.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

// Expects the grid's closing lines on Window as it shows: the last column's
// right line beside the first and the last row, and the last row's bottom
// line under the first and the last column, in the grid's line colour.
inline void ExpectClosingLinesShown(const TCustomGameGrid& Grid, QWidget& Window) {
    const TRect first = Grid.CellRect(0, 0);
    const TRect last = Grid.CellRect(Grid.ColCount() - 1, Grid.RowCount() - 1);
    const QImage shown = Window.grab().toImage();
    const QPoint origin = Grid.mapTo(&Window, QPoint(0, 0));
    const QColor line = ToQColor(Grid.LineColour());
    const auto expectLine = [&](int x, int y, const char* which) {
        EXPECT_EQ(shown.pixelColor(origin + QPoint(x, y)), line)
            << which << " closing line at " << x << "," << y << " of a grid " << Grid.width() << "x"
            << Grid.height();
    };
    for (const int y : {(first.Top + first.Bottom) / 2, (last.Top + last.Bottom) / 2})
        expectLine(last.Right - 1, y, "right");
    for (const int x : {(first.Left + first.Right) / 2, (last.Left + last.Right) / 2})
        expectLine(x, last.Bottom - 1, "bottom");
}

// The image button's cell: paddings around the title and optional vertical centring.
#pragma once

#include "platform/ButtonCell.h"

class ZWButtonCell : public platform::ButtonCell {
public:
    ZWButtonCell() = default;

    // The title rect inside bounds b (button coordinates, y down): paddings taken off the
    // sides; with verCenter the rect is centred on a title titleHeight high (computed in
    // single precision, the bounds' y not added) and shrunk by the top and bottom pads.
    static platform::Rect titleRect(platform::Rect b, int leftPad, int rightPad, int topPad,
                                    int bottomPad, bool verCenter, double titleHeight);

    // Paddings in points.
    int leftPad() const { return m_leftPad; }
    void setLeftPad(int v) { m_leftPad = v; }
    int rightPad() const { return m_rightPad; }
    void setRightPad(int v) { m_rightPad = v; }
    int bottomPad() const { return m_bottomPad; }
    void setBottomPad(int v) { m_bottomPad = v; }
    int topPad() const { return m_topPad; }
    void setTopPad(int v) { m_topPad = v; }
    // Centre the title vertically on its own height.
    bool isVerCenter() const { return m_isVerCenter; }
    void setIsVerCenter(bool v) { m_isVerCenter = v; }
    // Kept for the host; layout does not use it.
    bool isHarCenter() const { return m_isHarCenter; }
    void setIsHarCenter(bool v) { m_isHarCenter = v; }

    platform::Rect titleRectForBounds(platform::Rect bounds) const override;

    // A cell with the same paddings, look and value (see Cell::copy).
    std::unique_ptr<ZWButtonCell> copy() const;

protected:
    std::unique_ptr<platform::Cell> cloneCell() const override { return copy(); }

private:
    int m_leftPad = 0;
    int m_rightPad = 0;
    int m_bottomPad = 0;
    int m_topPad = 0;
    bool m_isVerCenter = false;
    bool m_isHarCenter = false;
};

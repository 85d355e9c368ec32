#pragma once
#include <QProxyStyle>

// The strips' trackbar look: a sunken channel and a raised thumb (pointed towards the marks when they
// are on one side only). The thumb's travel keeps 7 pixels at the top and 8 at the bottom, the parts of
// the slider its viewport hides, so the thumb stays in view at both ends; mouse hits follow the same
// geometry because the slider asks the style for it.
class StripSliderStyle : public QProxyStyle
{
    Q_OBJECT
public:
    static constexpr int kTopMargin = 7;
    static constexpr int kBottomMargin = 8;
    static constexpr int kThumbLength = 11; // pixels along the travel
    static constexpr int kThumbWidth = 19;

    StripSliderStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

// FrmMxr: the layout pass and the view-mode commands.
#include "core/AppState.h"
#include "window/FrmMxr.h"
#include "window/Graduations.h"
#include "window/MixerSurface.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripLayout.h"
#include "window/StripSlider.h"

#include <QAction>
#include <QResizeEvent>

namespace {
// Size changes made by the pass re-enter it; a window manager that refuses a size must not make it
// recurse without end.
int g_layoutDepth = 0;
constexpr int kMaxLayoutDepth = 6;
} // namespace

int FrmMxr::clientWidth() const
{
    return width() - 2 * kBorder;
}

int FrmMxr::clientHeight() const
{
    return height() - 2 * kBorder;
}

void FrmMxr::setOuterWidth(int w)
{
    resize(w, height());
}

void FrmMxr::setOuterHeight(int h)
{
    resize(width(), h);
}

void FrmMxr::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPass();
}

void FrmMxr::layoutPass()
{
    if (g_layoutDepth >= kMaxLayoutDepth)
        return;
    ++g_layoutDepth;
    Settings& s = m_app.settings;
    if (!m_firstLayoutDone) {
        WinAmpCaptionBase = action(Command::SizeToWinAmp)->data().toString();
        m_firstLayoutDone = true;
    }
    FrameWidth = width() - clientWidth();
    const int L = LastStrip;

    int sw = clientWidth();
    const StripLayout::WidthDecision rule = StripLayout::decideWidth(sw, L, s.SingleSliderMode);
    switch (rule.action) {
    case StripLayout::WidthAction::LeaveSingle:
    case StripLayout::WidthAction::EnterSingle:
        singleSliderModeCommand();
        sw = clientWidth();
        break;
    case StripLayout::WidthAction::ClampSingle:
    case StripLayout::WidthAction::Widen:
        sw = rule.sw;
        setOuterWidth(sw + FrameWidth);
        break;
    case StripLayout::WidthAction::None:
        break;
    }
    const StripLayout::LayoutResult r = StripLayout::computeLayout(
        {sw, clientHeight(), L, s.SelectedSlider, s.SingleSliderMode, s.SpaceSlidersEvenly});
    if (r.clampHeight)
        setOuterHeight(FrameWidth + r.sh);
    m_surface->setGeometry(kBorder, kBorder, r.sw, r.sh);

    PicTitle->setGeometry(StripLayout::kTitleLeft, StripLayout::kTitleTop, r.titleWidth, PicTitle->height());
    PicControl[1]->move(r.hideButtonLeft, PicControl[1]->y());
    if (r.singleSliderMode)
        ShowSelectedStripOnly();
    if (r.selectorsVisible)
        for (int k = 0; k < 2; ++k)
            Selector[k]->move(r.selectorLeft[k], Selector[k]->y());
    for (int i = 0; i < kStrips; ++i) {
        const StripLayout::StripPlacement& p = r.strips[i];
        if (p.moved)
            PicGang[i]->move(p.left, PicGang[i]->y());
        if (!p.placed)
            continue;
        if (r.sliderShown) {
            if (PicVol[i]->x() == StripLayout::kOutOfView)
                PicVol[i]->move(0, PicVol[i]->y());
            PicVol[i]->resize(PicVol[i]->width(), r.viewportHeight);
            SldrVol[i]->resize(SldrVol[i]->width(), r.sliderHeight);
        } else {
            PicVol[i]->move(StripLayout::kOutOfView, PicVol[i]->y());
        }
        ShpMute[i]->move(ShpMute[i]->x(), r.readoutTop);
        lblVol[i]->move(lblVol[i]->x(), r.readoutTop);
    }

    action(Command::SizeToWinAmp)->setText(WinAmpCaptionBase + StripLayout::sizeMark(size()));

    if (s.ShowGraduations) {
        m_surface->clearDrawing();
        const Graduations::Marks marks = Graduations::marks(r.viewportHeight);
        if (!marks.drawn.empty()) {
            const Graduations::Extent x = Graduations::extent(r);
            std::vector<QLine> shadow, light;
            for (const Graduations::Mark& m : marks.drawn) {
                shadow.emplace_back(x.x1, m.shadowRow, x.x2, m.shadowRow);
                light.emplace_back(x.x1, m.lightRow, x.x2, m.lightRow);
            }
            m_surface->setMarks(std::move(shadow), std::move(light));
        }
    }
    --g_layoutDepth;
}

void FrmMxr::ShowSelectedStripOnly()
{
    for (int i = 0; i <= LastStrip; ++i)
        if (i != m_app.settings.SelectedSlider)
            PicGang[i]->move(StripLayout::kOutOfView, PicGang[i]->y());
    Selector[0]->show();
    Selector[1]->show();
}

void FrmMxr::singleSliderModeCommand()
{
    Settings& s = m_app.settings;
    s.SingleSliderMode = !s.SingleSliderMode;
    int target;
    if (s.SingleSliderMode) {
        action(Command::SingleSliderMode)->setChecked(true);
        ShowSelectedStripOnly();
        target = StripLayout::kSmallLimit;
    } else {
        Selector[0]->hide();
        Selector[1]->hide();
        action(Command::SingleSliderMode)->setChecked(false);
        target = StripLayout::kNormalModeWidth;
    }
    // A width the window already has raises no resize, and so no layout pass: run it here.
    if (width() == FrameWidth + target)
        layoutPass();
    else
        setOuterWidth(FrameWidth + target);
    DoChecks();
}

void FrmMxr::selectorClick(int k)
{
    auto& a = m_app.settings.SelectedSlider;
    a = static_cast<std::int16_t>(StripLayout::stepSelector(a, LastStrip, k == 1));
    focusSelectedSlider();
    layoutPass();
}

void FrmMxr::tinyCommand()
{
    if (!m_app.settings.SingleSliderMode)
        singleSliderModeCommand();
    setOuterHeight(2);
    setOuterWidth(2);
}

void FrmMxr::sizeToWinAmpCommand()
{
    if (m_app.settings.SingleSliderMode)
        singleSliderModeCommand();
    const QSize next = StripLayout::nextPlayerSize(size());
    setOuterWidth(next.width());
    setOuterHeight(next.height());
}

bool FrmMxr::ShowingGraduationMarks() const
{
    return !m_surface->shadowMarks().empty();
}

void FrmMxr::relayoutAndPaint()
{
    layoutPass();
    m_surface->update();
}

// FrmMxr: the layout pass and the view-mode commands.
#include "core/AppState.h"
#include "window/FrmMxr.h"
#include "window/Graduations.h"
#include "window/MixerStrip.h"
#include "window/MixerSurface.h"
#include "window/MuteMarker.h"
#include "window/PicBox.h"
#include "window/ReadoutLabel.h"
#include "window/StripLayout.h"
#include "window/StripSlider.h"

#include <QAction>
#include <QResizeEvent>
#include <QTimer>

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
    if (m_startupSizes.isLateAnswer(size())) {
        // Asked again at once, from within the answer, openbox leaves it unanswered.
        QTimer::singleShot(kAskAgainMs, this, [this] { resize(m_startupSizes.settled()); });
        return;
    }
    m_startupSizes.passed(size());
    layoutPass();
}

void FrmMxr::layoutPass()
{
    if (g_layoutDepth >= kMaxLayoutDepth)
        return;
    ++g_layoutDepth;
    Settings& s = m_app.settings;
    m_frameWidth = width() - clientWidth();
    const int L = m_session.lastStrip();
    const bool input = inputStripShown();

    int sw = clientWidth();
    const StripLayout::WidthDecision rule =
        StripLayout::decideWidth(sw, L + (input ? 1 : 0), s.SingleSliderMode);
    switch (rule.action) {
    case StripLayout::WidthAction::LeaveSingle:
    case StripLayout::WidthAction::EnterSingle:
        singleSliderModeCommand();
        sw = clientWidth();
        break;
    case StripLayout::WidthAction::ClampSingle:
    case StripLayout::WidthAction::Widen:
        sw = rule.sw;
        setOuterWidth(sw + m_frameWidth);
        break;
    case StripLayout::WidthAction::None:
        break;
    }
    const StripLayout::LayoutResult r =
        StripLayout::computeLayout({sw, clientHeight(), L, s.SelectedSlider, s.SingleSliderMode,
                                    s.SpaceSlidersEvenly, input ? std::min(m_session.sourceCount(), L) : -1});
    if (r.clampHeight)
        setOuterHeight(m_frameWidth + r.sh);
    m_surface->setGeometry(kBorder, kBorder, r.sw, r.sh);

    m_title->setGeometry(StripLayout::kTitleLeft, StripLayout::kTitleTop, r.titleWidth, m_title->height());
    m_controls[1]->move(r.hideButtonLeft, m_controls[1]->y());
    if (r.singleSliderMode)
        ShowSelectedStripOnly();
    if (r.selectorsVisible)
        for (int k = 0; k < 2; ++k)
            m_selectors[k]->move(r.selectorLeft[k], m_selectors[k]->y());
    placeStrips(r);
    placeInputStrip(r);
    m_session.menu().setCaptionMark(Command::SizeToWinAmp, StripLayout::sizeMark(size()));
    if (s.ShowGraduations)
        drawGraduations(r);
    --g_layoutDepth;
}

void FrmMxr::placeStrips(const StripLayout::LayoutResult& r)
{
    for (int i = 0; i < kStrips; ++i) {
        const StripLayout::StripPlacement& p = r.strips[static_cast<std::size_t>(i)];
        MixerStrip* strip = m_strips[static_cast<std::size_t>(i)];
        if (p.moved)
            strip->move(p.left, strip->y());
        if (p.placed)
            placeStripParts(*strip, r);
    }
}

void FrmMxr::placeStripParts(MixerStrip& strip, const StripLayout::LayoutResult& r)
{
    QWidget* view = strip.viewport();
    if (r.sliderShown) {
        if (view->x() == StripLayout::kOutOfView)
            view->move(0, view->y());
        view->resize(view->width(), r.viewportHeight);
        strip.slider()->resize(strip.slider()->width(), r.sliderHeight);
    } else {
        view->move(StripLayout::kOutOfView, view->y());
    }
    strip.muteMarker()->move(strip.muteMarker()->x(), r.readoutTop);
    strip.readout()->move(strip.readout()->x(), r.readoutTop);
}

void FrmMxr::drawGraduations(const StripLayout::LayoutResult& r)
{
    m_surface->clearDrawing();
    const Graduations::Marks marks = Graduations::marks(r.viewportHeight);
    if (marks.drawn.empty())
        return;
    const Graduations::Extent x = Graduations::extent(r);
    std::vector<QLine> shadow, light;
    for (const Graduations::Mark& m : marks.drawn) {
        shadow.emplace_back(x.x1, m.shadowRow, x.x2, m.shadowRow);
        light.emplace_back(x.x1, m.lightRow, x.x2, m.lightRow);
    }
    m_surface->setMarks(std::move(shadow), std::move(light));
}

void FrmMxr::ShowSelectedStripOnly()
{
    for (int i = 0; i <= m_session.lastStrip(); ++i)
        if (i != m_app.settings.SelectedSlider)
            m_strips[static_cast<std::size_t>(i)]->move(StripLayout::kOutOfView,
                                                        m_strips[static_cast<std::size_t>(i)]->y());
    m_selectors[0]->show();
    m_selectors[1]->show();
}

void FrmMxr::singleSliderModeCommand()
{
    Settings& s = m_app.settings;
    s.SingleSliderMode = !s.SingleSliderMode;
    int target;
    if (s.SingleSliderMode) {
        m_session.menu().setChecked(Command::SingleSliderMode, true);
        ShowSelectedStripOnly();
        target = StripLayout::kSmallLimit;
    } else {
        m_selectors[0]->hide();
        m_selectors[1]->hide();
        m_session.menu().setChecked(Command::SingleSliderMode, false);
        target = StripLayout::kNormalModeWidth;
    }
    // A width the window already has raises no resize, and so no layout pass: run it here.
    if (width() == m_frameWidth + target)
        layoutPass();
    else
        setOuterWidth(m_frameWidth + target);
    settingsChanged();
}

void FrmMxr::selectorClick(int k)
{
    auto& a = m_app.settings.SelectedSlider;
    a = static_cast<std::int16_t>(StripLayout::stepSelector(a, m_session.lastStrip(), k == 1));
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

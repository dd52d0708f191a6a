/*
 * Builds a vertical strip of icon buttons for a chart page: six figure tools, save, five pen
 * colours, three pen widths, undo, optional zoom in and out, and fit. Each button records an
 * action and an integer value in entries_; clicked switches on the action, writing tools, colours
 * and widths into the shared drawing state and passing save, print and undo to the chart image and
 * zoom and fit to its surface. The checked look is recomputed by refreshChecks from the drawing
 * state after each click, on show, and whenever any toolbar changes the tool or pen.
 */
#include "annotate/ChartToolbar.h"

#include "annotate/ChartImage.h"
#include "annotate/figures.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/QtHelpers.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Side of every icon pixmap in pixels; the icon drawings assume this 18-pixel square with its
// centre at (9, 9).
constexpr int kIconSide = 18;

// Control names of one toolbar, top to bottom.
struct ToolbarNames {
    const char* toolbar;
    // Same order as kTools, so index i names the button for kTools[i].
    std::array<const char*, 6> tools;
    const char* save;
    // Same order as kPenColours.
    std::array<const char*, 5> colours;
    // Same order as kPenWidths, thickest first.
    std::array<const char*, 3> widths;
    const char* undo;
    const char* zoomIn; // null: no zoom buttons
    const char* zoomOut;
    const char* fit;
};

// No zoom names, so this toolbar gets 17 buttons rather than 19.
constexpr ToolbarNames kMatrixNames{"rztlbr3",
                                    {"Line24", "Line25", "Line26", "Line27", "Line28", "Line29"},
                                    "Line30",
                                    {"Line31", "Line32", "Line33", "Line34", "Line35"},
                                    {"Line36", "Line37", "Line38"},
                                    "Line39",
                                    nullptr,
                                    nullptr,
                                    "rztlbtnfit3"};
constexpr ToolbarNames kHexagonNames{"rztlbr2",
                                     {"Line8", "Line9", "Line10", "Line11", "Line12", "Line13"},
                                     "Line14",
                                     {"Line15", "Line16", "Line17", "Line18", "Line19"},
                                     {"Line20", "Line21", "Line22"},
                                     "Line23",
                                     "rztlbtnbig101",
                                     "rztlbtnsmal102",
                                     "rztlbtnfit2"};
constexpr ToolbarNames kWheelNames{"rztlbr1",
                                   {"Line2", "Line3", "Line4", "Line5", "Line6", "Line7"},
                                   "LineSave_1",
                                   {"LineCR", "LineCO", "LineCY", "LineCg", "LineCB"},
                                   {"LineFontLager", "LineFontm", "LineFontL"},
                                   "Line1",
                                   "rztlbtnbig201",
                                   "rztlbtnsmall202",
                                   "rztlbtnfit1"};

// Any kind other than Matrix or Hexagon, Wheel included, gets the wheel's names.
const ToolbarNames& namesFor(ChartToolbar::Kind kind)
{
    switch (kind) {
    case ChartToolbar::Kind::Matrix:
        return kMatrixNames;
    case ChartToolbar::Kind::Hexagon:
        return kHexagonNames;
    case ChartToolbar::Kind::Wheel:
        break;
    }
    return kWheelNames;
}

// Pen colours 0x00BBGGRR, each XORed with the money green 0xC0DCC0 to show the colour named.
struct PenColourEntry {
    // Becomes the pen colour through Rgb::fromBgr and is compared with penColor().toBgr() to check
    // the button; shown only fills the icon.
    std::uint32_t bgr;
    QColor shown;
    const char* tip;  // QT_TRANSLATE_NOOP("ChartToolbar", …)
};
const std::array<PenColourEntry, 5> kPenColours{{
    {0xC0DC3F, QColor(255, 0, 0), QT_TRANSLATE_NOOP("ChartToolbar", "红色画笔")},
    {0xC05C3F, QColor(255, 128, 0), QT_TRANSLATE_NOOP("ChartToolbar", "橙色画笔")},
    {0xC0233F, QColor(255, 255, 0), QT_TRANSLATE_NOOP("ChartToolbar", "黄色画笔")},
    {0xC05CC0, QColor(0, 128, 0), QT_TRANSLATE_NOOP("ChartToolbar", "绿色画笔")},
    {0x3FDCC0, QColor(0, 0, 255), QT_TRANSLATE_NOOP("ChartToolbar", "蓝色画笔")},
}};

// Pen widths of the three width buttons, thickest first.
struct PenWidthEntry {
    // Both the pen width in pixels and the height of the icon's bar.
    int width;
    const char* tip;  // QT_TRANSLATE_NOOP("ChartToolbar", …)
};
constexpr std::array<PenWidthEntry, 3> kPenWidths{{
    {4, QT_TRANSLATE_NOOP("ChartToolbar", "粗线（4 像素）")},
    {2, QT_TRANSLATE_NOOP("ChartToolbar", "中线（2 像素）")},
    {1, QT_TRANSLATE_NOOP("ChartToolbar", "细线（1 像素）")},
}};

struct ToolEntry {
    xhc::FigureTool tool;
    const char* tip;  // QT_TRANSLATE_NOOP("ChartToolbar", …)
};
// The button value is the FigureTool cast to int, which DrawingState::tool() is compared with when
// buttons are checked.
constexpr std::array<ToolEntry, 6> kTools{{
    {xhc::FigureTool::Ray, QT_TRANSLATE_NOOP("ChartToolbar", "中心射线")},
    {xhc::FigureTool::Arrow, QT_TRANSLATE_NOOP("ChartToolbar", "箭头线")},
    {xhc::FigureTool::Rectangle, QT_TRANSLATE_NOOP("ChartToolbar", "矩形")},
    {xhc::FigureTool::Ellipse, QT_TRANSLATE_NOOP("ChartToolbar", "椭圆")},
    {xhc::FigureTool::Cross, QT_TRANSLATE_NOOP("ChartToolbar", "十字线")},
    {xhc::FigureTool::Star, QT_TRANSLATE_NOOP("ChartToolbar", "米字线")},
}};

const QColor kInk(40, 40, 40);

// A tooltip that names its key: "保存图片 (Ctrl+S)".
QString withKey(const QString& tip, const QKeySequence& key)
{
    // NativeText writes the key the way the platform shows it, such as Ctrl+S.
    return QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText));
}

// A blank icon canvas with a painter set up for crisp strokes.
struct IconCanvas {
    // Declared before painter, so the pixmap already exists when the constructor starts painting
    // on it.
    QPixmap pixmap{kIconSide, kIconSide};
    QPainter painter;
    IconCanvas()
    {
        // Transparent, so only the strokes show on the button.
        pixmap.fill(Qt::transparent);
        painter.begin(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
    }
    QIcon finish()
    {
        // Painting ends before the icon is made, so the icon is taken from the finished pixmap.
        painter.end();
        return QIcon(pixmap);
    }
};

void arrowHead(QPainter& p, QPointF tip, QPointF from)
{
    // d points from the tip back along the shaft; u is d scaled to 5 pixels and n is perpendicular
    // to it at half that length, so the two barbs end 5 pixels back and 2.5 to either side. For
    // tip (15.5, 2.5) and from (2.5, 15.5), u is about (-3.54, 3.54).
    const QPointF d = from - tip;
    const qreal len = std::hypot(d.x(), d.y());
    const QPointF u = d / len * 5.0;
    const QPointF n(-u.y() / 2, u.x() / 2);
    p.drawLine(tip, tip + u + n);
    p.drawLine(tip, tip + u - n);
}

QIcon toolIcon(xhc::FigureTool tool)
{
    IconCanvas c;
    QPainter& p = c.painter;
    const QPointF centre(9, 9);
    switch (tool) {
    case xhc::FigureTool::Ray:
        p.drawLine(QPointF(2, 16), QPointF(16, 2));
        p.setBrush(kInk);
        p.drawEllipse(centre, 1.6, 1.6);
        break;
    case xhc::FigureTool::Arrow:
        p.drawLine(QPointF(2.5, 15.5), QPointF(15.5, 2.5));
        arrowHead(p, QPointF(15.5, 2.5), QPointF(2.5, 15.5));
        break;
    case xhc::FigureTool::Rectangle:
        p.drawRect(QRectF(2.5, 4.5, 13, 9));
        break;
    case xhc::FigureTool::Ellipse:
        p.drawEllipse(QRectF(1.5, 4.5, 15, 9));
        break;
    case xhc::FigureTool::Cross:
        p.drawLine(QPointF(3, 15), QPointF(15, 3));
        p.drawLine(QPointF(3, 3), QPointF(15, 15));
        break;
    case xhc::FigureTool::Star:
        p.drawLine(QPointF(9, 1.5), QPointF(9, 16.5));
        p.drawLine(QPointF(1.5, 9), QPointF(16.5, 9));
        p.drawLine(QPointF(3.5, 3.5), QPointF(14.5, 14.5));
        p.drawLine(QPointF(3.5, 14.5), QPointF(14.5, 3.5));
        break;
    }
    return c.finish();
}

QIcon saveIcon()
{
    IconCanvas c;
    QPainter& p = c.painter;
    p.setBrush(QColor(70, 110, 180));
    p.drawRoundedRect(QRectF(2.5, 2.5, 13, 13), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 2.5, 7, 5));
    p.setBrush(QColor(225, 225, 225));
    p.drawRect(QRectF(4.5, 10.5, 9, 5));
    return c.finish();
}

QIcon colourIcon(const QColor& colour)
{
    IconCanvas c;
    QPainter& p = c.painter;
    p.setPen(QPen(kInk, 1));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(2.5, 2.5, 13, 13), 2, 2);
    return c.finish();
}

QIcon widthIcon(int width)
{
    IconCanvas c;
    QPainter& p = c.painter;
    // Without antialiasing the bar covers whole pixel rows: width 4 fills rows 7 to 10, width 1
    // only row 9.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(2, 9 - width / 2, 14, width), kInk);
    return c.finish();
}

QIcon undoIcon()
{
    IconCanvas c;
    QPainter& p = c.painter;
    QPainterPath path;
    // A shaft at y 7 runs right, curves down to y 15 and back left; the arrowhead sits at its left
    // end, pointing left.
    path.moveTo(4, 7);
    path.lineTo(11, 7);
    path.cubicTo(17, 7, 17, 15, 11, 15);
    path.lineTo(7, 15);
    p.drawPath(path);
    arrowHead(p, QPointF(3.5, 7), QPointF(10, 7));
    return c.finish();
}

QIcon fitIcon()
{
    IconCanvas c;
    QPainter& p = c.painter;
    for (const QPointF corner : {QPointF(2.5, 2.5), QPointF(15.5, 2.5), QPointF(15.5, 15.5),
                                 QPointF(2.5, 15.5)}) {
        // sx and sy turn each corner's two strokes inward: corner (15.5, 2.5) gives sx -1 and sy
        // 1, strokes to (11.5, 2.5) and (15.5, 6.5).
        const qreal sx = corner.x() < 9 ? 1 : -1, sy = corner.y() < 9 ? 1 : -1;
        p.drawLine(corner, corner + QPointF(4 * sx, 0));
        p.drawLine(corner, corner + QPointF(0, 4 * sy));
    }
    p.drawRect(QRectF(6.5, 6.5, 5, 5));
    return c.finish();
}

QIcon zoomIcon(bool in)
{
    IconCanvas c;
    QPainter& p = c.painter;
    p.drawEllipse(QPointF(7.5, 7.5), 5, 5);
    // The handle is drawn thicker than the lens; the horizontal bar makes a minus, and zoom in
    // adds the vertical bar for a plus.
    p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11.5, 11.5), QPointF(16, 16));
    p.setPen(QPen(kInk, 1.4));
    p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
    if (in)
        p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
    return c.finish();
}

} // namespace

QSize ChartToolbar::sizeFor(Kind kind)
{
    // Matrix has 6 tools, save, 5 colours, 3 widths, undo and fit, making 17; the other kinds add
    // zoom in and zoom out for 19. The extra 2 pixels are the 1-pixel margins above the first
    // button and below the last.
    const int count = kind == Kind::Matrix ? 17 : 19;
    return QSize(kWidth, count * kButtonStep + 2);
}

ChartToolbar::ChartToolbar(AppContext& context, Kind kind, ChartImage* image, QWidget* parent)
    : QWidget(parent), context_(context), kind_(kind), image_(image)
{
    const ToolbarNames& names = namesFor(kind);
    setObjectName(QString::fromUtf8(names.toolbar));
    resize(sizeFor(kind));
    // kTools and names.tools run in step; each tool button's value is its tool code.
    for (std::size_t i = 0; i < kTools.size(); ++i)
        addButton(names.tools[i], Action::Tool, static_cast<int>(kTools[i].tool),
                  toolIcon(kTools[i].tool), tr(kTools[i].tip));
    // The chart has no print button: the save button's tip names the printing key too.
    addButton(names.save, Action::Save, 0, saveIcon(),
              withKey(tr("保存图片"), QKeySequence::Save) + QLatin1Char('\n') +
                  withKey(tr("打印"), QKeySequence::Print));
    // Each colour button's value is the BGR number cast to int, turned back into a colour in
    // clicked.
    for (std::size_t i = 0; i < kPenColours.size(); ++i)
        addButton(names.colours[i], Action::Colour, static_cast<int>(kPenColours[i].bgr),
                  colourIcon(kPenColours[i].shown), tr(kPenColours[i].tip));
    for (std::size_t i = 0; i < kPenWidths.size(); ++i)
        addButton(names.widths[i], Action::Width, kPenWidths[i].width,
                  widthIcon(kPenWidths[i].width), tr(kPenWidths[i].tip));
    addButton(names.undo, Action::Undo, 0, undoIcon(), withKey(tr("撤销"), QKeySequence::Undo));
    if (names.zoomIn) {
        addButton(names.zoomIn, Action::ZoomIn, 0, zoomIcon(true), withKey(tr("放大"), QKeySequence::ZoomIn));
        // With ToolButtonIconOnly this text is not drawn; it only sets the button's text property.
        buttons_.back()->setText(QStringLiteral("Zoom In"));
        addButton(names.zoomOut, Action::ZoomOut, 0, zoomIcon(false), withKey(tr("缩小"), QKeySequence::ZoomOut));
        buttons_.back()->setText(QStringLiteral("Zoom Out"));
    }
    addButton(names.fit, Action::Fit, 0, fitIcon(), withKey(tr("显示全图"), QKeySequence(Qt::CTRL | Qt::Key_0)));
    // The first checks come from the shared drawing state, which other pages may already have set.
    refreshChecks();
    // A choice made on any page's toolbar shows on this one too.
    const DrawingState& drawing = context_.drawing();
    connect(&drawing, &DrawingState::toolChanged, this, &ChartToolbar::refreshChecks);
    connect(&drawing, &DrawingState::penChanged, this, &ChartToolbar::refreshChecks);

    // Ctrl+S, Ctrl+P and Ctrl+Z while the focus is anywhere on the toolbar's page (a text
    // field keeps Ctrl+Z for its own text).
    if (parent) {
        // Shortcuts are made only with a parent, because they hang on the parent with
        // WidgetWithChildrenShortcut and so fire only while the focus is inside it.
        auto* save = new QAction(tr("保存图片"), this);
        save->setShortcut(QKeySequence::Save);
        save->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(save, &QAction::triggered, this, &ChartToolbar::saveChart);
        auto* print = new QAction(tr("打印"), this);
        print->setShortcut(QKeySequence::Print);
        print->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(print, &QAction::triggered, this, &ChartToolbar::printChart);
        auto* undoLast = new QAction(tr("撤销"), this);
        undoLast->setShortcut(QKeySequence::Undo);
        undoLast->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(undoLast, &QAction::triggered, this, &ChartToolbar::undo);
        parent->addAction(save);
        parent->addAction(print);
        parent->addAction(undoLast);
    }
}

void ChartToolbar::fitHeight(int height)
{
    const int count = static_cast<int>(buttons_.size());
    // Spaces the buttons evenly in the given height within the step limits: a height of 400 with
    // 19 buttons gives 398 / 19 = 20 before clamping, and the icon becomes min(18, 20 - 5) = 15.
    // max(1, count) keeps an empty toolbar from dividing by zero.
    const int step = std::clamp((height - 2) / std::max(1, count), kMinButtonStep, kButtonStep);
    const int icon = std::min(kIconSide, step - 5);
    for (int i = 0; i < count; ++i) {
        QToolButton* button = buttons_[static_cast<std::size_t>(i)];
        // Each button is a square of step - 1 pixels, leaving a 1-pixel gap before the next.
        button->setGeometry(1, 1 + i * step, step - 1, step - 1);
        button->setIconSize(QSize(icon, icon));
    }
    // The toolbar's own height follows the step actually used, which differs from height once the
    // step is clamped.
    resize(kWidth, count * step + 2);
}

void ChartToolbar::addButton(const char* name, Action action, int value, const QIcon& icon,
                             const QString& tip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromUtf8(name));
    button->setIcon(icon);
    button->setIconSize(QSize(kIconSide, kIconSide));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    // NoFocus leaves keyboard focus where it is, so a click does not pull it out of a text field.
    button->setFocusPolicy(Qt::NoFocus);
    // Only tools, colours and widths show a chosen state; save, undo, zoom and fit act once per
    // click.
    button->setCheckable(action == Action::Tool || action == Action::Colour ||
                         action == Action::Width);
    // Placed by count at the full step; fitHeight may space them again later.
    button->setGeometry(1, 1 + static_cast<int>(buttons_.size()) * kButtonStep, kButtonStep - 1,
                        kButtonStep - 1);
    buttons_.push_back(button);
    entries_.push_back({button, action, value});
    // The lambda copies the entry, because entries_ may reallocate as later buttons are added and
    // a reference into it would not stay valid.
    const Button entry = entries_.back();
    connect(button, &QToolButton::clicked, this, [this, entry] { clicked(entry); });
}

void ChartToolbar::clicked(const Button& b)
{
    switch (b.action) {
    case Action::Tool:
        chooseTool(b.value);
        break;
    case Action::Save:
        saveChart();
        break;
    case Action::Colour:
        // The stored int goes back to the unsigned BGR number before becoming the pen colour.
        context_.drawing().setPenColor(xhc::Rgb::fromBgr(static_cast<std::uint32_t>(b.value)));
        break;
    case Action::Width:
        context_.drawing().setPenWidth(b.value);
        break;
    case Action::Undo:
        undo();
        break;
    case Action::ZoomIn:
        // Zoom and fit need a surface; with no image, or an image without a surface, they do
        // nothing.
        if (ChartSurface* s = surface())
            s->zoomIn();
        break;
    case Action::ZoomOut:
        if (ChartSurface* s = surface())
            s->zoomOut();
        break;
    case Action::Fit:
        if (ChartSurface* s = surface())
            s->fitToView();
        break;
    }
    // A click on a chosen button unchecks it, though the choice stays.
    refreshChecks();
}

void ChartToolbar::chooseTool(int code)
{
    // Only sets the shared state; its toolChanged signal then rechecks the buttons of every
    // toolbar connected to it.
    context_.drawing().setTool(code);
}

void ChartToolbar::saveChart()
{
    // A toolbar built without an image does nothing on save, print or undo.
    if (image_)
        image_->chooseFileAndSave();
}

void ChartToolbar::printChart()
{
    if (image_)
        image_->choosePrinterAndPrint();
}

void ChartToolbar::undo()
{
    if (image_)
        image_->undoSnapshot();
}

ChartSurface* ChartToolbar::surface() const
{
    return image_ ? image_->chartSurface() : nullptr;
}

void ChartToolbar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Also refreshes on show, so a toolbar that was hidden displays the current choice.
    refreshChecks();
}

void ChartToolbar::refreshChecks()
{
    const DrawingState& s = context_.drawing();
    // Only the tool, colour and width buttons are touched; in each group just the button matching
    // the state is checked, so a value held by no button leaves its whole group unchecked.
    for (const Button& b : entries_) {
        switch (b.action) {
        case Action::Tool:
            b.button->setChecked(s.tool() == b.value);
            break;
        case Action::Colour:
            b.button->setChecked(s.penColor().toBgr() == static_cast<std::uint32_t>(b.value));
            break;
        case Action::Width:
            b.button->setChecked(s.penWidth() == b.value);
            break;
        default:
            break;
        }
    }
}

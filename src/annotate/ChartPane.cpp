/*
 * Builds and lays out a page's chart area: a group box holding an optional chart surface and the
 * chart image over the same canvas rectangle, a toolbar strip to its right and a popup menu shared
 * by both. The constructor creates only the parts that Parts names; placeBox and fillPageFrom then
 * size them, and the remaining methods forward chart content and commands to the surface, its
 * label list and the node table writer.
 */
#include "annotate/ChartPane.h"

#include "annotate/ChartPopupMenu.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/NodeTableWriter.h"
#include "common/QtHelpers.h"
#include "common/TextWidths.h"

#include <QAction>
#include <QGroupBox>

#include <algorithm>

// The gap is zero without a toolbar, so stripWidth and placeBox leave no room for one.
ChartPane::ChartPane(AppContext& context, const Parts& parts, QWidget* page)
    : QWidget(page), context_(context), toolbarGap_(parts.toolbar ? parts.toolbarGap : 0),
      minimumBox_(parts.minimumBox)
{
    box_ = new QGroupBox(this);
    box_->setObjectName(QString::fromLatin1(parts.boxName));
    setBackground(box_, xhc::colors::panelGrey);

    if (parts.surfaceName) {
        // Made before the image, which receives this pointer, or null when Parts names no surface.
        surface_ = new ChartSurface(box_);
        surface_->setObjectName(QString::fromLatin1(parts.surfaceName));
    }
    // The image shows flattened charts and snapshots; a chart command hides it again. Without
    // a surface it is the drawing area itself and stays shown.
    image_ = new ChartImage(context_, QString::fromLatin1(parts.imageName), surface_, box_);
    if (surface_)
        image_->hide();
    else
        image_->lower();
    if (parts.toolbar)
        toolbar_ = new ChartToolbar(context_, *parts.toolbar, image_, this);
    if (parts.popupMenu) {
        popupMenu_ = new ChartPopupMenu(context_, this);
        if (surface_)
            popupMenu_->attachTo(surface_);
        popupMenu_->attachTo(image_);
    }
}

int ChartPane::stripWidth() const
{
    return toolbar_ ? toolbarStripWidth(toolbarGap_) : 0;
}

void ChartPane::placeBox(const QRect& box)
{
    setGeometry(box.x(), box.y(), box.width() + stripWidth(), box.height());
    box_->setGeometry(0, 0, box.width(), box.height());
    // Worked case: a 400 by 300 box gives a canvas at (1, 14) that is 398 by 285.
    const QRect canvas(kCanvasLeft, kCanvasTop, box.width() - 2 * kCanvasLeft,
                       box.height() - kCanvasTop - 1);
    if (surface_)
        surface_->setGeometry(canvas);
    image_->setGeometry(canvas);
    if (toolbar_)
        toolbar_->move(box.width() + toolbarGap_, 4);
}

void ChartPane::fillPageFrom(int left)
{
    const QWidget* page = parentWidget();
    // The page width right of left, less the strip, but never below minimumBox: a page 900 wide
    // with left 300 and a strip of 40 gives a box 560 wide.
    const int width = std::max(minimumBox_.width(), page->width() - left - stripWidth());
    const int height = std::max(minimumBox_.height(), page->height());
    placeBox(QRect(left, 0, width, height));
}

void ChartPane::showChart(xhc::ChartScene scene)
{
    image_->hide();
    // surface_ is used without a check, so this assumes a pane built with a surface name.
    surface_->show();
    surface_->setScene(std::move(scene));
}

void ChartPane::fitLabelsToText(std::vector<xhc::ChartLabel>& labels)
{
    int height = 0;
    TextWidths* widths = nullptr;
    for (xhc::ChartLabel& label : labels) {
        // Widths are looked up again only when the font height differs from the previous label's,
        // so a run of labels with one height shares one lookup.
        if (!widths || label.fontHeight != height) {
            height = label.fontHeight;
            widths = &TextWidths::of(chartFont(height));
        }
        // At least 1, so a label with empty text still gets a box of non-zero width.
        label.rect.width = std::max(1, widths->width(label.text));
        label.rect.height = widths->height();
    }
}

void ChartPane::applyHints(const std::vector<xhc::NodeEntry>& nodes, std::size_t shownHints)
{
    auto* list = dynamic_cast<xhc::LabelList*>(surface_->labels());
    // Labels of any other kind on the surface are left untouched and nothing is repainted.
    if (!list)
        return;
    xhc::applyNodeHints(list->labels, nodes, shownHints);
    surface_->labelsChanged();
}

void ChartPane::writeNodeTable(const char* fileName, std::vector<xhc::NodeEntry> nodes)
{
    context_.nodeTables().write(context_.programFile(QString::fromUtf8(fileName)), std::move(nodes));
}

void ChartPane::addChartAction(QAction* action)
{
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    if (popupMenu_)
        popupMenu_->addAction(action);
}

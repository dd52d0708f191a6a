#include "annotate/ChartPane.h"

#include "annotate/ChartPopupMenu.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/NodeTableWriter.h"
#include "common/QtHelpers.h"
#include "common/TextWidths.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>

#include <algorithm>

ChartPane::ChartPane(AppContext& context, const Parts& parts, QWidget* page)
    : QWidget(page), context_(context), toolbarGap_(parts.toolbar ? parts.toolbarGap : 0),
      canvasTop_(parts.canvasTop), minimumBox_(parts.minimumBox)
{
    box_ = new QGroupBox(this);
    box_->setObjectName(QString::fromLatin1(parts.boxName));
    setBackground(box_, xhc::colors::panelGrey);

    surface_ = new ChartSurface(box_);
    surface_->setObjectName(QString::fromLatin1(parts.surfaceName));
    // The image stays hidden: the surface shows the chart and its figures.
    image_ = new ChartImage(context_, QString::fromLatin1(parts.imageName), surface_, box_);
    image_->hide();
    if (parts.toolbar)
        toolbar_ = new ChartToolbar(context_, *parts.toolbar, image_, this);
    if (parts.popupMenu) {
        popupMenu_ = new ChartPopupMenu(context_, this);
        popupMenu_->attachTo(surface_);
    }
    if (parts.commandMenu)
        addCommandMenu();
}

void ChartPane::addCommandMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pm9"));
    const auto add = [&](const char* name, const QString& text, QKeySequence keys, auto run) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, run);
        addChartAction(action);
        menu->addAction(action);
    };
    // The toolbar's words for the same commands.
    const auto said = [](const char* text) { return ChartToolbar::tr(text); };
    add("N91", said("放大"), QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { surface_->zoomIn(); });
    add("N92", said("缩小"), QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { surface_->zoomOut(); });
    add("N93", said("显示全图"), QKeySequence(Qt::CTRL | Qt::Key_0),
        [this] { surface_->fitToView(); });
    menu->addSeparator();
    add("N94", said("撤销"), QKeySequence::Undo, [this] { image_->undoSnapshot(); });
    add("N95", said("保存图片"), QKeySequence::Save, [this] { image_->chooseFileAndSave(); });
    add("N96", said("打印"), QKeySequence::Print, [this] { image_->choosePrinterAndPrint(); });
    surface_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(surface_, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& pos) { menu->popup(surface_->mapToGlobal(pos)); });
}

int ChartPane::stripWidth() const
{
    return toolbar_ ? toolbarStripWidth(toolbarGap_) : 0;
}

void ChartPane::placeBox(const QRect& box)
{
    setGeometry(box.x(), box.y(), box.width() + stripWidth(), box.height());
    box_->setGeometry(0, 0, box.width(), box.height());
    const QRect canvas(kCanvasLeft, canvasTop_, box.width() - 2 * kCanvasLeft,
                       box.height() - canvasTop_ - 1);
    surface_->setGeometry(canvas);
    image_->setGeometry(canvas);
    if (toolbar_) {
        toolbar_->move(box.width() + toolbarGap_, 4);
        // The part of the page below the toolbar's top that shows.
        const QWidget* page = parentWidget();
        const int shown = page && page->height() > 0 ? page->height() - box.y() : box.height();
        toolbar_->fitHeight(std::min(box.height(), shown) - 4);
    }
}

void ChartPane::fillPageFrom(int left)
{
    const QWidget* page = parentWidget();
    const int width = std::max(minimumBox_.width(), page->width() - left - stripWidth());
    const int height = std::max(minimumBox_.height(), page->height());
    placeBox(QRect(left, 0, width, height));
}

void ChartPane::showChart(xhc::ChartScene scene)
{
    image_->hide();
    surface_->show();
    surface_->setScene(std::move(scene));
}

void ChartPane::fitLabelsToText(std::vector<xhc::ChartLabel>& labels)
{
    int height = 0;
    TextWidths* widths = nullptr;
    for (xhc::ChartLabel& label : labels) {
        if (!widths || label.fontHeight != height) {
            height = label.fontHeight;
            widths = &TextWidths::of(chartFont(height));
        }
        label.rect.width = std::max(1, widths->width(label.text));
        label.rect.height = widths->height();
    }
}

void ChartPane::applyHints(const std::vector<xhc::NodeEntry>& nodes, std::size_t shownHints)
{
    auto* list = dynamic_cast<xhc::LabelList*>(surface_->labels());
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

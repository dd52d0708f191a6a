#pragma once

#include "annotate/ChartImage.h"
#include "annotate/ChartToolbar.h"
#include "common/chart_model.h"
#include "common/node_table.h"

#include <QWidget>

#include <optional>
#include <vector>

class AppContext;
class ChartPopupMenu;
class ChartSurface;
class QAction;
class QGroupBox;

// The chart area of a page: a group box holding the chart surface and, lying over it, the image
// that takes flattened charts and figures; the drawing toolbar beside the box and the popup
// menu. The wheel, hexagon and matrix pages and the nine-by-nine grid (an image without surface,
// toolbar or menu) each hold one. The pane lays its parts out; the page only says where the
// box goes (placeBox) or that it fills the page right of the page's panel (fillPageFrom).
class ChartPane : public QWidget {
    Q_OBJECT
public:
    // What a page's pane is made of. The object names are those the settings file, the tests
    // and the snapshot folders know ("rzgrpbx15", "pb2", "img7").
    struct Parts {
        const char* boxName = nullptr;
        const char* surfaceName = nullptr;  // null: an image without surface
        const char* imageName = nullptr;
        std::optional<ChartToolbar::Kind> toolbar = std::nullopt;  // none: no toolbar
        bool popupMenu = false;
        // Space between the box and the toolbar, and again right of the toolbar.
        int toolbarGap = 2;
        // The box never shrinks below this size when it fills the page.
        QSize minimumBox = QSize(0, 0);
    };

    // Where the surface and the image sit inside the box: below the caption line.
    static constexpr int kCanvasLeft = 1;
    static constexpr int kCanvasTop = 14;
    // Width the toolbar strip takes right of the box.
    static constexpr int toolbarStripWidth(int gap) { return 2 * gap + ChartToolbar::kWidth; }

    ChartPane(AppContext& context, const Parts& parts, QWidget* page);

    QGroupBox* box() const { return box_; }
    ChartSurface* surface() const { return surface_; }
    ChartImage* image() const { return image_; }
    ChartToolbar* toolbar() const { return toolbar_; }
    ChartPopupMenu* popupMenu() const { return popupMenu_; }

    // Puts the box at `box` (page coordinates), the surface and the image inside it and the
    // toolbar to its right.
    void placeBox(const QRect& box);
    // The box fills the page's height and its width right of `left`, less the toolbar strip.
    void fillPageFrom(int left);

    // Hides the image and shows `scene` on the surface. The page clears the old chart first.
    void showChart(xhc::ChartScene scene);
    // Gives the labels of a chart the size of their text in the chart font: the core knows the
    // font height only.
    static void fitLabelsToText(std::vector<xhc::ChartLabel>& labels);
    // Puts the nodes' values into the hints of the labels on the surface (see applyNodeHints)
    // and repaints. Nothing when the surface shows no label list.
    void applyHints(const std::vector<xhc::NodeEntry>& nodes, std::size_t shownHints);
    // Queues a node table for writing under the program folder (AppContext::nodeTables); the
    // chart does not wait for the disk, and a failure goes to the error box later.
    void writeNodeTable(const char* fileName, std::vector<xhc::NodeEntry> nodes);

    // The one place to hang a command on a chart: its shortcut works while the focus is in the
    // pane, and the popup menu, if there is one, lists it.
    void addChartAction(QAction* action);

private:
    int stripWidth() const;

    AppContext& context_;
    int toolbarGap_ = 0;
    QSize minimumBox_;
    QGroupBox* box_ = nullptr;
    ChartSurface* surface_ = nullptr;
    ChartImage* image_ = nullptr;
    ChartToolbar* toolbar_ = nullptr;
    ChartPopupMenu* popupMenu_ = nullptr;
};

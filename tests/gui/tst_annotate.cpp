/*
 * Exercises the chart annotation widgets through Qt Test, either on bare ChartPage and Grid9Image
 * fixtures or on the full TForm5 window. Each slot presses toolbar buttons by object name, drags
 * on a ChartSurface, and compares the rendered picture with a reference that withFigure builds by
 * XORing the expected figure onto the clean picture. All fixtures built on one AppContext share
 * its drawing state (tool, colour, width, rays), which is how a choice made on one toolbar is
 * checked on the others. Undo is checked through each ChartImage history counter and through the
 * absence of snapshot bitmaps below the program folder. Every test slot ends by requiring that the
 * GuiFixture collected no messages.
 */
#include "GuiTestSupport.h"

#include "annotate/ChartImage.h"
#include "annotate/ChartPopupMenu.h"
#include "annotate/ChartToolbar.h"
#include "annotate/SaveFileDialog.h"
#include "annotate/bitmap.h"
#include "annotate/figures.h"
#include "annotate/snapshot_history.h"
#include "app/TForm5.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/QtHelpers.h"
#include "grids/Grid9Page.h"
#include "hexagon/HexagonPage.h"
#include "matrix/MatrixPage.h"
#include "matrix/run_chart.h"
#include "wheel/WheelPage.h"

#include <QCheckBox>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Opaque ARGB values as QImage::pixel returns them for RGB32 pictures: kRed marks ground pixels
// that a figure crossed, and kMoneyGreen marks ground pixels it left alone.
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kMoneyGreen = 0xFFC0DCC0;

// A chart on a money-green ground with lines, a circle and labels, like a run chart's cells.
xhc::ChartScene sampleScene()
{
    // Gives the surface varied content, so a figure crosses lines, an ellipse and labels as well
    // as plain ground.
    xhc::ChartScene scene;
    scene.background = xhc::colors::moneyGreen;
    scene.lines.push_back({{10, 20}, {300, 20}, xhc::colors::black, 1, xhc::LineStyle::Solid});
    scene.lines.push_back({{160, 0}, {160, 259}, xhc::colors::blue, 2, xhc::LineStyle::Dash});
    scene.ellipses.push_back({{60, 60, 200, 140}, xhc::colors::navy, 1});
    // Six labels with texts 100, 107, …, 135, each 40 wide starting at x = 20 + 45·i (20, 65, …,
    // 245), so neighbouring labels are 5 pixels apart. Odd i gets yellow and even i sky blue;
    // tests check the count of 6 after drawing.
    auto labels = std::make_shared<xhc::LabelList>();
    for (int i = 0; i < 6; ++i) {
        xhc::ChartLabel label;
        label.text = std::to_string(100 + i * 7);
        label.rect = {20 + i * 45, 200, 40, 16};
        label.opaque = true;
        label.background = i % 2 ? xhc::colors::yellow : xhc::colors::skyBlue;
        labels->labels.push_back(label);
    }
    scene.labels = labels;
    return scene;
}

// An empty chart on the money-green ground.
xhc::ChartScene plainScene()
{
    // Without lines or labels, every pixel a figure does not touch stays kMoneyGreen, which the
    // exact per-pixel checks rely on.
    xhc::ChartScene scene;
    scene.background = xhc::colors::moneyGreen;
    return scene;
}

// A chart page of our own: a surface, the image over it and the toolbar at its right edge.
struct ChartPage {
    // page owns the other three through Qt parenting; the raw pointers do not own them and stay
    // valid for the fixture's lifetime.
    QWidget page;
    ChartSurface* surface;
    ChartImage* image;
    ChartToolbar* toolbar;

    ChartPage(AppContext& context, ChartToolbar::Kind kind, const char* surfaceName,
              const char* imageName)
    {
        setBackground(&page, xhc::colors::moneyGreen);
        page.resize(360, 480);
        surface = new ChartSurface(&page);
        surface->setObjectName(QString::fromUtf8(surfaceName));
        // The surface is 321×261 at (1, 14), so its right edge is at x = 322, left of the toolbar
        // placed at x = 330.
        surface->setGeometry(1, 14, 321, 261);
        surface->setScene(sampleScene());
        image = new ChartImage(context, QString::fromUtf8(imageName), surface, &page);
        // The image gets the surface's geometry but starts hidden; tests check that it stays
        // hidden while drawing, zooming and saving.
        image->setGeometry(surface->geometry());
        image->hide();
        // The toolbar is bound to this image and reaches the shared drawing state through context.
        toolbar = new ChartToolbar(context, kind, image, &page);
        toolbar->move(330, 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }

    // Clicks the toolbar button whose object name is given, as a user would.
    void press(const char* button)
    {
        QTest::mouseClick(child<QToolButton>(toolbar, button), Qt::LeftButton);
    }
};

// A chart without toolbar, as the nine-by-nine page has: a blank surface and its image.
struct Grid9Image {
    // Same layout as ChartPage but with no toolbar, so any figure drawn here uses whatever tool
    // the shared context holds.
    QWidget page;
    ChartSurface* surface;
    ChartImage* image;

    explicit Grid9Image(AppContext& context)
    {
        page.resize(400, 240);
        surface = new ChartSurface(&page);
        surface->setGeometry(1, 1, 391, 223);
        surface->setScene(plainScene());
        // The name img8 is the folder name under snapshots that tests inspect for this image.
        image = new ChartImage(context, QStringLiteral("img8"), surface, &page);
        image->hide();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
};

// Presses at from, moves through every point in order and releases at the last point, or at from
// when moves is empty. This makes a plain click or a rubber band that passes through several
// intermediate positions.
void drag(QWidget* image, QPoint from, const QList<QPoint>& moves)
{
    QTest::mousePress(image, Qt::LeftButton, {}, from);
    for (const QPoint& p : moves)
        QTest::mouseMove(image, p);
    QTest::mouseRelease(image, Qt::LeftButton, {}, moves.isEmpty() ? from : moves.last());
}

// The picture with one figure XORed on it, as the core draws it.
QImage withFigure(QImage picture, xhc::FigureTool tool, QPoint from, QPoint to, bool rays,
                  std::uint32_t rgb, int width)
{
    // Tools that anchoredAtCentre reports start from the picture's centre and ignore the press
    // point; all others start at from.
    const xhc::Point anchor = xhc::anchoredAtCentre(tool)
                                  ? xhc::imageCentre(picture.width(), picture.height())
                                  : xhc::Point{from.x(), from.y()};
    // The stride is bytesPerLine / 4 because each pixel is one 32-bit word. picture is taken by
    // value, and bits() detaches the shared QImage, so the caller's picture is left unchanged.
    xhc::PixelView view{reinterpret_cast<std::uint32_t*>(picture.bits()), picture.width(),
                        picture.height(), picture.bytesPerLine() / 4};
    // Tests pass rgb = 0xFF0000 ^ 0xC0DCC0. XORed onto money-green ground (0xC0DCC0) that gives
    // 0xFF0000, so the figure shows red wherever it crosses plain ground.
    xhc::xorFigure(view, xhc::makeFigure(tool, anchor, {to.x(), to.y()}, rays), rgb, width);
    return picture;
}

// Lists the .bmp files under the program folder's snapshots/<image> folder, sorted by name. A
// folder that does not exist gives an empty list, which tests read as "no snapshot bitmaps
// written".
QStringList snapshotFiles(const AppContext& context, const char* image)
{
    QStringList files = QDir(context.programFile(QStringLiteral("snapshots/%1").arg(image)))
                            .entryList({"*.bmp"}, QDir::Files);
    files.sort();
    return files;
}

// Answers the save dialog without opening it.
class ScriptedChooser : public SaveFileChooser {
public:
    // answer is returned unchanged from every call: nullopt acts as a cancelled dialog, and a path
    // acts as the chosen file.
    std::optional<QString> answer;
    // Each call appends its filter and initial name, so tests can count calls and read back what
    // the last call was given.
    QStringList filters, initialNames;
    std::optional<QString> chooseSaveFile(QWidget*, const QString& filter,
                                          const QString& initialName) override
    {
        filters << filter;
        initialNames << initialName;
        return answer;
    }
};

// Installs the scripted chooser for the duration of the scope and removes it again on destruction.
// Tests declare it before AppContext and the pages, so the chooser outlives every widget that
// might call it.
struct ChooserScope {
    ScriptedChooser chooser;
    ChooserScope() { setSaveFileChooser(&chooser); }
    ~ChooserScope() { setSaveFileChooser(nullptr); }
};

// Shows a tool page of the main window by clicking its tab.
void showPage(TForm5& window, QWidget* page)
{
    // Clicks the centre of the page's tab, going through the tab bar like a user, and then checks
    // that the page really became current.
    QTabWidget* pages = window.toolPages();
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(page)).center());
    QCOMPARE(pages->currentWidget(), page);
}

// Opens the popup menu pm4 with a right click on `widget` and clicks one of its items.
void chooseFromPopup(QWidget* widget, ChartPopupMenu* menu, QAction* item)
{
    const QPoint at(100, 100);
    // The context menu event is sent directly to the widget at widget position (100, 100), with
    // the matching global position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    // QTRY_VERIFY polls until the menu shows, and later until it hides, because popping up and
    // closing are not immediate.
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

} // namespace

class AnnotateTest : public QObject {
    Q_OBJECT
private slots:
    // For each toolbar kind this checks the object name, the button count (17, 19 and 19), and the
    // button order. It also checks that button i sits at y = 1 + 25·i (the 17th matrix button at
    // 401), has an icon, and has a tooltip containing a CJK ideograph in U+4E00–U+9FFF.
    void toolbars_hold_their_buttons_in_order_with_chinese_tips()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        const struct {
            ChartToolbar::Kind kind;
            const char* name;
            QStringList buttons;
        } rows[] = {
            {ChartToolbar::Kind::Matrix,
             "rztlbr3",
             {"Line24", "Line25", "Line26", "Line27", "Line28", "Line29", "Line30", "Line31",
              "Line32", "Line33", "Line34", "Line35", "Line36", "Line37", "Line38", "Line39", "rztlbtnfit3"}},
            {ChartToolbar::Kind::Hexagon,
             "rztlbr2",
             {"Line8", "Line9", "Line10", "Line11", "Line12", "Line13", "Line14", "Line15",
              "Line16", "Line17", "Line18", "Line19", "Line20", "Line21", "Line22", "Line23",
              "rztlbtnbig101", "rztlbtnsmal102", "rztlbtnfit2"}},
            {ChartToolbar::Kind::Wheel,
             "rztlbr1",
             {"Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "LineSave_1", "LineCR",
              "LineCO", "LineCY", "LineCg", "LineCB", "LineFontLager", "LineFontm", "LineFontL",
              "Line1", "rztlbtnbig201", "rztlbtnsmall202", "rztlbtnfit1"}},
        };
        for (const auto& row : rows) {
            // The toolbar is built with no image, which is enough to inspect its buttons.
            ChartToolbar bar(context, row.kind, nullptr);
            QCOMPARE(bar.objectName(), QString::fromUtf8(row.name));
            QCOMPARE(int(bar.buttons().size()), row.buttons.size());
            for (int i = 0; i < row.buttons.size(); ++i) {
                QToolButton* b = bar.buttons()[i];
                QCOMPARE(b->objectName(), row.buttons[i]);
                QCOMPARE(b->y(), 1 + 25 * i);
                QVERIFY(!b->icon().isNull());
                QVERIFY2(b->toolTip().contains(
                             QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))),
                         qPrintable(b->objectName()));
            }
        }
        QVERIFY(fx.messages.empty());
    }

    void three_figures_and_three_undos_restore_the_clean_chart_pixel_for_pixel()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");

        // The reference is taken before any figure, so three undos must return to exactly this
        // picture.
        const QImage clean = m.surface->toImage();
        m.press("Line26"); // rectangle: the chart stays live under the figures
        QVERIFY(!m.image->isVisible());
        QVERIFY(m.surface->isVisible());
        // 6LL because count() returns a long long; 6 is the number of labels sampleScene adds.
        QCOMPARE(m.surface->labels()->count(), 6LL);

        drag(m.surface, {40, 40}, {{80, 70}, {120, 100}});
        m.press("Line25"); // arrow: the figures drawn so far stay
        drag(m.surface, {300, 250}, {{200, 150}, {30, 230}});
        m.press("Line29"); // star around the centre
        drag(m.surface, {10, 10}, {{200, 60}, {250, 90}});
        QCOMPARE(int(m.surface->figures().size()), 3);
        QVERIFY(m.surface->toImage() != clean);

        // Ctrl+Z on the page takes off the newest figure as the button does.
        m.page.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m.page));
        m.surface->setFocus();
        QTest::keyClick(m.surface, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(m.surface->figures().size()), 2);
        for (int i = 0; i < 2; ++i)
            m.press("Line39");
        QCOMPARE(m.surface->toImage(), clean);
        QVERIFY(snapshotFiles(context, "img6").isEmpty()); // no snapshot bitmaps any more
        // An undo with nothing left must change nothing, and the history counter must stay at 0.
        m.press("Line39"); // nothing left to undo
        QCOMPARE(m.surface->toImage(), clean);
        QCOMPARE(m.image->history().counter(), 0);
        QVERIFY(fx.messages.empty());
    }

    void rubber_band_leaves_only_the_last_figure_data()
    {
        // Rows pair a wheel toolbar button (Line2 to Line7) with the integer tool id it must
        // select (11 to 16). The id is both compared with drawing().tool() and cast to
        // xhc::FigureTool for the reference picture.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("rays");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QList<QPoint>>("moves");
        // path repeats the point (182, 150) and then steps back from (240, 200) to (230, 190).
        // Only the band to (230, 190) may remain, so every earlier rubber band has to be erased
        // exactly.
        const QList<QPoint> path{{180, 150}, {182, 150}, {182, 150}, {240, 200}, {230, 190}};
        // upLeft drags towards smaller coordinates, so rectangle and ellipse are checked with a
        // negative width and height.
        const QList<QPoint> upLeft{{90, 80}, {60, 50}, {20, 30}};
        QTest::newRow("line through the centre")
            << "Line2" << 11 << false << QPoint(10, 10) << path;
        QTest::newRow("ray ending at the centre")
            << "Line2" << 11 << true << QPoint(10, 10) << path;
        QTest::newRow("arrow") << "Line3" << 12 << false << QPoint(40, 30) << path;
        QTest::newRow("rectangle up and left")
            << "Line4" << 13 << false << QPoint(200, 180) << upLeft;
        QTest::newRow("ellipse up and left")
            << "Line5" << 14 << false << QPoint(200, 180) << upLeft;
        QTest::newRow("cross through the centre axis")
            << "Line6" << 15 << false << QPoint(0, 0)
            << QList<QPoint>{{200, 100}, {250, 130}, {300, 130}};
        QTest::newRow("star") << "Line7" << 16 << false << QPoint(0, 0) << path;
    }
    void rubber_band_leaves_only_the_last_figure()
    {
        QFETCH(QString, button);
        QFETCH(int, tool);
        QFETCH(bool, rays);
        QFETCH(QPoint, from);
        QFETCH(QList<QPoint>, moves);
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        // Rays must be set before pressing the button and dragging, because the reference in
        // withFigure is built with the same flag.
        context.drawing().setDrawRays(rays);
        ChartPage w(context, ChartToolbar::Kind::Wheel, "pb2", "img7");
        w.press(button.toUtf8().constData());
        QCOMPARE(context.drawing().tool(), tool);
        const QImage clean = w.surface->toImage();
        drag(w.surface, from, moves);
        // The expected picture is the clean one with only the final figure from `from` to
        // moves.last(), XORed with width 0.
        const QImage expected = withFigure(clean, xhc::FigureTool(tool), from, moves.last(), rays,
                                           0xFF0000 ^ 0xC0DCC0, 0);
        QCOMPARE(w.surface->toImage(), expected);
        QCOMPARE(int(w.surface->figures().size()), 1);
        QVERIFY(fx.messages.empty());
    }

    void a_click_without_a_move_keeps_the_picture_and_still_counts_for_undo()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        h.press("Line9");
        const QImage clean = h.surface->toImage();
        QTest::mouseClick(h.surface, Qt::LeftButton, {}, {100, 100});
        QCOMPARE(h.surface->toImage(), clean);
        QCOMPARE(h.image->history().counter(), 1);
        QVERIFY(fx.messages.empty());
    }

    void arrow_from_100_100_to_200_100_ends_its_barbs_at_189_105_and_189_94()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        // The plain scene makes every pixel not on the arrow money-green, so single pixels can be
        // checked.
        h.surface->setScene(plainScene());
        h.press("Line9");
        drag(h.surface, {100, 100}, {{150, 100}, {200, 100}});
        const QImage p = h.surface->toImage();
        // Both ends and the two barb tips are red. Each of the green points lies one step beyond
        // one of them: left of and below the lower barb tip, above the upper one, and past the
        // arrow tip at x = 201.
        for (QPoint red : {QPoint(100, 100), QPoint(200, 100), QPoint(189, 105), QPoint(189, 94)})
            QCOMPARE(p.pixel(red), kRed);
        for (QPoint green : {QPoint(188, 105), QPoint(189, 106), QPoint(189, 93), QPoint(201, 100)})
            QCOMPARE(p.pixel(green), kMoneyGreen);
        QVERIFY(fx.messages.empty());
    }

    void colour_buttons_show_their_colours_on_the_money_green_chart_data()
    {
        // Each row holds a colour button, a width button (Line38, Line37 or Line36), the ARGB
        // colour it must show, and the number of pixel rows a horizontal edge must cover.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QRgb>("shown");
        QTest::addColumn<int>("thickness");
        QTest::newRow("red, thin") << "Line31"
                                   << "Line38" << QRgb(0xFFFF0000) << 1;
        QTest::newRow("orange, medium") << "Line32"
                                        << "Line37" << QRgb(0xFFFF8000) << 2;
        QTest::newRow("yellow, thick") << "Line33"
                                       << "Line36" << QRgb(0xFFFFFF00) << 4;
        QTest::newRow("green") << "Line34"
                               << "Line38" << QRgb(0xFF008000) << 1;
        QTest::newRow("blue") << "Line35"
                              << "Line38" << QRgb(0xFF0000FF) << 1;
    }
    void colour_buttons_show_their_colours_on_the_money_green_chart()
    {
        QFETCH(QString, button);
        QFETCH(QString, width);
        QFETCH(QRgb, shown);
        QFETCH(int, thickness);
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
        m.surface->setScene(plainScene());
        m.press(button.toUtf8().constData());
        m.press(width.toUtf8().constData());
        // Line26 selects the rectangle; colour and width are chosen first so the figure uses them.
        m.press("Line26");
        drag(m.surface, {50, 60}, {{150, 160}});
        const QImage p = m.surface->toImage();
        // The top edge runs along y = 60; a pen `thickness` wide covers that many rows.
        int rows = 0;
        // Column x = 100 crosses the top edge at y = 60. Scanning y from 50 to 69, a 4-wide yellow
        // pen gives 4 yellow rows and 16 money-green ones, and any other colour fails the test.
        for (int y = 50; y < 70; ++y)
            if (p.pixel(100, y) == shown)
                ++rows;
            else
                QCOMPARE(p.pixel(100, y), kMoneyGreen);
        QCOMPARE(rows, thickness);
        // The colour button must stay checked after the width and tool buttons were pressed.
        QVERIFY(child<QToolButton>(m.toolbar, button.toUtf8().constData())->isChecked());
        QVERIFY(fx.messages.empty());
    }

    void after_twenty_figures_undo_reaches_back_as_far_as_the_ring_of_twenty_did()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
        m.press("Line24");
        const QImage clean = m.surface->toImage();
        // Twenty figures from (0, 0), the i-th ending at (10 + 10·i, 30 + i): (20, 31) for the
        // first and (210, 50) for the twentieth.
        for (int i = 1; i <= 20; ++i)
            drag(m.surface, {0, 0}, {{10 + 10 * i, 30 + i}});
        // After twenty figures the counter reads 0 again, so the next undo has nothing to take
        // off.
        QCOMPARE(m.image->history().counter(), 0);
        const QImage after20 = m.surface->toImage();
        m.press("Line39"); // counter 0: nothing to undo
        QCOMPARE(m.surface->toImage(), after20);
        // The 21st figure moves the counter to 1. One undo removes only it, leaving the picture
        // with twenty figures, which still differs from the clean chart.
        drag(m.surface, {0, 0}, {{250, 200}}); // the 21st figure is snapshot 1
        m.press("Line39");
        QCOMPARE(m.surface->toImage(), after20);
        QVERIFY(m.surface->toImage() != clean);
        QVERIFY(fx.messages.empty());
    }

    void saving_writes_the_format_the_name_asks_for_data()
    {
        // chosen is the name the scripted dialog returns; written is the one file that must
        // appear. An upper-case .BMP becomes .bmp, a name without an extension or with another one
        // becomes .png, and a non-ASCII .bmp name is kept as chosen.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("upper-case extension") << "chart.BMP"
                                              << "chart.bmp";
        QTest::newRow("no extension: PNG") << "chart"
                                           << "chart.png";
        QTest::newRow("png kept") << "chart.png"
                                  << "chart.png";
        QTest::newRow("other extension: PNG") << "chart.jpg"
                                              << "chart.png";
        QTest::newRow("bmp kept") << "走势.bmp"
                                  << "走势.bmp";
    }
    void saving_writes_the_format_the_name_asks_for()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        GuiFixture fx;
        ChooserScope dialog;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage w(context, ChartToolbar::Kind::Wheel, "pb2", "img7");
        dialog.chooser.answer = fx.file(chosen);
        // The wheel toolbar's save button; the image stays hidden, so what is saved is the live
        // surface.
        w.press("LineSave_1"); // the live chart, nothing flattened
        QVERIFY(!w.image->isVisible());
        // Exactly one dialog call. Its filter starts with PNG and lists png, bmp, svg and pdf
        // patterns.
        QCOMPARE(dialog.chooser.filters.size(), 1);
        QVERIFY(dialog.chooser.filters[0].startsWith("PNG"));
        for (const char* pattern : {"*.png", "*.bmp", "*.svg", "*.pdf"})
            QVERIFY(dialog.chooser.filters[0].contains(pattern));
        // The first call offers an empty initial name.
        QCOMPARE(dialog.chooser.initialNames, QStringList({""}));
        // The patterns also match wrong-case and wrong-extension variants, so any extra file
        // written would show up next to the expected one.
        const QStringList files = QDir(fx.dir()).entryList(
            {"*.bmp", "*.BMP", "*.png", "chart*", "走势*"}, QDir::Files);
        QCOMPARE(files, QStringList({written}));
        // The whole chart lies inside the surface here, so the file is what the surface shows.
        QCOMPARE(QImage(fx.file(written)).convertToFormat(QImage::Format_RGB32),
                 w.surface->toImage());
        // The dialog offers the last name the next time.
        dialog.chooser.answer.reset();
        w.press("LineSave_1");
        QCOMPARE(dialog.chooser.initialNames.last(), fx.file(written));
        QVERIFY(fx.messages.empty());
    }

    void cancelling_the_save_dialog_writes_nothing_and_keeps_the_chart_live()
    {
        GuiFixture fx;
        ChooserScope dialog;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
        // Line30 is the matrix toolbar's save button; the chooser's default answer is nullopt, so
        // the dialog is cancelled.
        m.press("Line30");
        QCOMPARE(dialog.chooser.filters.size(), 1);
        QVERIFY(m.image->isHidden());
        QVERIFY(m.surface->isVisible());
        // The program folder must stay completely empty: no file and not even a snapshots
        // directory.
        QCOMPARE(QDir(fx.dir()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(fx.messages.empty());
    }

    void a_save_that_cannot_be_written_is_reported_and_the_old_file_and_picture_stay()
    {
        GuiFixture fx;
        ChooserScope dialog;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
        const QImage before = m.surface->toImage();
        // Each extension is tried against a folder that does not exist, so no format's writer can
        // create the file.
        for (const char* name : {"missing folder/chart.bmp", "missing folder/chart.png",
                                 "missing folder/chart.svg", "missing folder/chart.pdf"}) {
            dialog.chooser.answer = fx.file(name);
            m.press("Line30");
            // Each failed save reports exactly one error naming the file. takeAll clears the
            // collected messages so the next round starts again at zero.
            QCOMPARE(fx.messages.errors.size(), 1);
            QVERIFY2(fx.messages.errors[0].contains(name), qPrintable(fx.messages.errors[0]));
            fx.messages.takeAll();
        }
        QCOMPARE(m.surface->toImage(), before);
        // A failed save must not create the missing folder.
        QVERIFY(!QDir(fx.file("missing folder")).exists());
        QVERIFY(fx.messages.empty());
    }

    void drawing_needs_no_snapshot_folder_and_the_figure_stays_on_screen()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        // A file stands where a snapshot folder used to be created.
        QDir(fx.dir()).mkdir("snapshots");
        // A plain file named img6 occupies the path where an img6 snapshot folder would go, so no
        // directory can be made there.
        QFile blocker(fx.file("snapshots/img6"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
        m.press("Line26");
        const QImage clean = m.surface->toImage();
        drag(m.surface, {20, 20}, {{100, 90}});
        // Drawing must still produce the exact figure and report nothing, even though that path is
        // blocked.
        QCOMPARE(m.surface->toImage(), withFigure(clean, xhc::FigureTool::Rectangle, {20, 20},
                                                  {100, 90}, false, 0xFF0000 ^ 0xC0DCC0, 0));
        QVERIFY(fx.messages.empty());
    }

    void zoom_in_keeps_the_tool_and_a_figure_drawn_zoomed_sits_on_the_same_chart_point()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        // Line10 selects tool 13, the rectangle, and zooming in must leave it selected.
        h.press("Line10");
        h.press("rztlbtnbig101");
        QCOMPARE(context.drawing().tool(), 13);
        QCOMPARE(h.surface->scale(), ChartSurface::kZoomStep);
        QVERIFY(!h.image->isVisible());
        // Press and release points are computed from chart coordinates (60, 50) and (150, 120)
        // mapped to the zoomed widget.
        const QPoint from = h.surface->toWidget(QPointF(60, 50)).toPoint();
        const QPoint to = h.surface->toWidget(QPointF(150, 120)).toPoint();
        // Zooms out to 100 %, captures the clean picture there and zooms back in, so the reference
        // is taken at the scale the final comparison uses.
        const QImage clean100 = [&] {
            h.press("rztlbtnsmal102");
            QImage i = h.surface->toImage();
            h.press("rztlbtnbig101");
            return i;
        }();
        drag(h.surface, from, {{(from + to) / 2}, {to}});
        QCOMPARE(int(h.surface->figures().size()), 1);
        // Maps a widget point back to chart coordinates and floors it, giving the chart pixel
        // under that widget pixel at the current zoom.
        const auto chartPixel = [&](QPoint p) {
            const QPointF c = h.surface->toChart(p);
            return QPoint(int(std::floor(c.x())), int(std::floor(c.y())));
        };
        const QPoint a = chartPixel(from), b = chartPixel(to);
        h.press("rztlbtnsmal102");
        QVERIFY(std::abs(h.surface->scale() - 1.0) < 1e-9);
        // At 100 % the chart point plus offset gives the widget point, so a + shift and b + shift
        // are where the zoomed figure must appear in the unzoomed picture.
        const QPoint shift = h.surface->offset().toPoint(); // chart to widget at 100 %
        QCOMPARE(h.surface->toImage(), withFigure(clean100, xhc::FigureTool::Rectangle, a + shift,
                                                  b + shift, false, 0xFF0000 ^ 0xC0DCC0, 0));
        // The rectangle's button must still be checked after both zoom buttons were used.
        QVERIFY(child<QToolButton>(h.toolbar, "Line10")->isChecked());
        QVERIFY(fx.messages.empty());
    }

    void each_toolbars_zoom_and_fit_buttons_act_on_its_own_chart_only()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        ChartPage w(context, ChartToolbar::Kind::Wheel, "pb2", "img7");
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
        // The tool is set on the shared context directly; zoom and fit buttons must not change it.
        context.drawing().setTool(13);
        w.press("rztlbtnbig201");
        QCOMPARE(w.surface->scale(), ChartSurface::kZoomStep);
        QCOMPARE(h.surface->scale(), 1.0);
        h.press("rztlbtnsmal102");
        // Zooming out from 1 gives exactly 1 / kZoomStep, on this page only.
        QCOMPARE(h.surface->scale(), 1 / ChartSurface::kZoomStep);
        w.press("rztlbtnsmall202");
        // Zooming back in is compared within 1e-9, because the product of the two steps may not
        // come out exactly 1.0 in floating point.
        QVERIFY(std::abs(w.surface->scale() - 1.0) < 1e-9);
        m.press("rztlbtnfit3");
        // After fit, the chart's bounds mapped through the view transform must lie inside the
        // surface's rectangle.
        const QRectF shown = m.surface->viewTransform().mapRect(*m.surface->chartBounds());
        QVERIFY(QRectF(m.surface->rect()).contains(shown));
        QCOMPARE(context.drawing().tool(), 13);
        for (ChartImage* image : {h.image, w.image, m.image})
            QVERIFY(!image->isVisible());
        QVERIFY(snapshotFiles(context, "img4").isEmpty());
        QVERIFY(fx.messages.empty());
    }

    void a_tool_chosen_on_one_page_keeps_working_on_the_others_and_on_the_nine_by_nine_image()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        ChartPage w(context, ChartToolbar::Kind::Wheel, "pb2", "img7");
        Grid9Image g(context);
        // The hexagon and wheel pages choose tools first. The arrow chosen last on the matrix page
        // replaces those choices on every page, because the tool lives in the shared context.
        h.press("Line12"); // each page has chosen a tool of its own before
        w.press("Line6");
        m.press("Line25"); // the arrow, chosen on the matrix page
        for (ChartSurface* surface : {h.surface, w.surface}) {
            const QImage before = surface->toImage();
            drag(surface, {30, 40}, {{120, 90}, {160, 110}});
            // The hexagon and wheel pages must each draw the arrow from (30, 40) to (160, 110)
            // exactly.
            QCOMPARE(surface->toImage(), withFigure(before, xhc::FigureTool::Arrow, {30, 40},
                                                    {160, 110}, false, 0xFF0000 ^ 0xC0DCC0, 0));
        }
        // The same on a chart without toolbar of its own (the nine-by-nine grid).
        const QImage before = g.surface->toImage();
        drag(g.surface, {30, 40}, {{120, 90}, {160, 110}});
        QCOMPARE(g.surface->toImage(), withFigure(before, xhc::FigureTool::Arrow, {30, 40},
                                                  {160, 110}, false, 0xFF0000 ^ 0xC0DCC0, 0));
        // Drawing on img8 must not write any snapshot bitmaps.
        QVERIFY(snapshotFiles(context, "img8").isEmpty());
        // The hexagon toolbar follows the shared choice: its arrow button (Line9) is checked and
        // its own earlier choice (Line12) is not.
        QVERIFY(child<QToolButton>(h.toolbar, "Line9")->isChecked());
        QVERIFY(!child<QToolButton>(h.toolbar, "Line12")->isChecked());
        QVERIFY(fx.messages.empty());
    }

    void every_toolbar_shows_the_shared_choice_wherever_it_was_made()
    {
        GuiFixture fx;
        AppContext context;
        // The spy is attached before any page exists, so it counts every penChanged the toolbars
        // cause.
        QSignalSpy pen(&context.drawing(), &DrawingState::penChanged);
        context.setProgramFolder(fx.dir());
        ChartPage w(context, ChartToolbar::Kind::Wheel, "pb2", "img7");
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        h.press("Line19"); // blue
        h.press("Line20"); // 4 pixels
        // Two pen changes, colour and width, and the wheel toolbar already shows both: blue LineCB
        // and wide LineFontLager.
        QCOMPARE(pen.count(), 2);
        QVERIFY(child<QToolButton>(w.toolbar, "LineCB")->isChecked());
        QVERIFY(!child<QToolButton>(w.toolbar, "LineCR")->isChecked());
        QVERIFY(child<QToolButton>(w.toolbar, "LineFontLager")->isChecked());
        // A second click on the chosen colour keeps it chosen and changes nothing.
        h.press("Line19");
        QCOMPARE(pen.count(), 2);
        QVERIFY(child<QToolButton>(h.toolbar, "Line19")->isChecked());
        // A choice made off the toolbars shows on them; a toolbar made later starts with it.
        context.drawing().setTool(14); // ellipse
        QVERIFY(child<QToolButton>(h.toolbar, "Line11")->isChecked());
        QVERIFY(child<QToolButton>(w.toolbar, "Line5")->isChecked());
        {
            // A matrix toolbar built now starts with the ellipse (Line27) and blue (Line35)
            // checked. Its red press sets red for everyone before it is destroyed at the end of
            // this block.
            ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
            QVERIFY(child<QToolButton>(m.toolbar, "Line27")->isChecked());
            QVERIFY(child<QToolButton>(m.toolbar, "Line35")->isChecked());
            m.press("Line31"); // red
        }
        // A toolbar gone leaves the others following.
        QVERIFY(child<QToolButton>(h.toolbar, "Line15")->isChecked());
        // The remaining toolbars still follow each other: blue chosen on the wheel shows as Line19
        // on the hexagon toolbar.
        w.press("LineCB");
        QVERIFY(child<QToolButton>(h.toolbar, "Line19")->isChecked());
        QVERIFY(fx.messages.empty());
    }

    void undo_never_brings_back_another_images_picture()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage w(context, ChartToolbar::Kind::Wheel, "pb2", "img7");
        Grid9Image g(context);
        w.press("Line4");
        drag(w.surface, {20, 20}, {{100, 80}});
        const QImage wheelAfterOne = w.surface->toImage();
        drag(w.surface, {150, 150}, {{200, 220}});
        // Two figures on the nine-by-nine chart in between.
        drag(g.surface, {10, 10}, {{90, 90}});
        drag(g.surface, {100, 10}, {{190, 90}});
        const QImage grid = g.surface->toImage();
        // Line1 undoes on the wheel. It must remove only the wheel's second figure and leave the
        // grid image's picture and its two figures untouched, although those were drawn after it.
        w.press("Line1");
        QCOMPARE(w.surface->toImage(), wheelAfterOne);
        QCOMPARE(g.surface->toImage(), grid);
        QCOMPARE(int(g.surface->figures().size()), 2);
        QVERIFY(fx.messages.empty());
    }

    void back_on_the_wheel_undo_shows_the_wheel_not_the_nine_by_nine_picture()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        WheelPage* wheel = window->wheelPage();
        // btn26 is clicked before drawing, and Line4 selects the wheel's rectangle.
        QTest::mouseClick(child<QPushButton>(wheel, "btn26"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(wheel, "Line4"), Qt::LeftButton);
        ChartSurface* pb2 = wheel->chartSurface();
        drag(pb2, {30, 30}, {{150, 120}});
        const QImage wheelAfterOne = pb2->toImage();
        drag(pb2, {200, 200}, {{300, 260}});
        Grid9Page* grid9 = window->grid9Page();
        showPage(*window, grid9);
        // Two figures on the nine-by-nine pane come between the wheel figures and the wheel's
        // undo.
        drag(grid9->chartPane()->surface(), {2, 2}, {{100, 3}});
        drag(grid9->chartPane()->surface(), {120, 2}, {{300, 3}});
        showPage(*window, wheel); // leaving the wheel keeps its chart and figures
        QTest::mouseClick(child<QToolButton>(wheel, "Line1"), Qt::LeftButton);
        QCOMPARE(pb2->toImage(), wheelAfterOne);
        QVERIFY(fx.messages.empty());
    }

    void a_new_chart_drops_the_figures_of_the_old_one()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        m.press("Line26");
        drag(m.surface, {20, 20}, {{100, 90}});
        QCOMPARE(int(m.surface->figures().size()), 1);
        // clearSnapshots followed by a new scene must remove the old chart's figures.
        context.clearSnapshots();
        m.surface->setScene(plainScene());
        QVERIFY(m.surface->figures().empty());
        // Choosing tools afterwards must not redraw anything, so the surface is the plain
        // money-green fill at its own size.
        h.press("Line10");
        m.press("Line26");
        QImage plain(m.surface->size(), QImage::Format_RGB32);
        plain.fill(QColor(kMoneyGreen));
        QCOMPARE(m.surface->toImage(), plain);
        QVERIFY(snapshotFiles(context, "img6").isEmpty());
        QVERIFY(fx.messages.empty());
    }

    void wheel_chart_takes_figures_and_undo_and_keeps_them_through_the_full_window_items()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        WheelPage* page = window->wheelPage();
        showPage(*window, page);
        // btn26 is clicked before the chart is read; the wheel's chart has at least one label.
        QTest::mouseClick(child<QPushButton>(page, "btn26"), Qt::LeftButton);
        ChartImage* img7 = child<ChartImage>(page, "img7");
        ChartSurface* pb2 = page->chartSurface();
        QVERIFY(!img7->isVisible());
        const QImage chart = pb2->toImage();
        const long long labels = pb2->labels()->count();
        QVERIFY(labels > 0);

        QTest::mouseClick(child<QToolButton>(page, "Line5"), Qt::LeftButton); // ellipse
        QVERIFY(!img7->isVisible());
        QVERIFY(pb2->isVisible());
        // Choosing the ellipse keeps the chart live: the image stays hidden and the label count is
        // unchanged.
        QCOMPARE(pb2->labels()->count(), labels);
        drag(pb2, {100, 100}, {{200, 180}, {260, 220}});
        drag(pb2, {300, 50}, {{400, 300}});
        // Two undos remove the two ellipses and restore the chart exactly.
        QTest::mouseClick(child<QToolButton>(page, "Line1"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(page, "Line1"), Qt::LeftButton);
        QCOMPARE(pb2->toImage(), chart);

        drag(pb2, {100, 100}, {{200, 180}});
        QCOMPARE(int(pb2->figures().size()), 1);
        // Going to full window through the popup menu resets the undo counter to 0, waited for
        // with QTRY because maximizing is asynchronous.
        chooseFromPopup(pb2, page->popupMenu(), page->popupMenu()->fullWindow());
        QTRY_VERIFY(window->isMaximized());
        QTRY_COMPARE(img7->history().counter(), 0);
        // The figure stays; the undo count starts again, as the cleared snapshots did.
        QTest::mouseClick(child<QToolButton>(page, "Line1"), Qt::LeftButton);
        QCOMPARE(int(pb2->figures().size()), 1);
        QVERIFY(!pb2->isEmpty());
        chooseFromPopup(pb2, page->popupMenu(), page->popupMenu()->normalWindow());
        QTRY_VERIFY(!window->isMaximized());
        QCOMPARE(int(pb2->figures().size()), 1);
        QVERIFY(fx.messages.empty());
    }

    void the_full_window_items_maximize_and_restore_a_page_shown_on_its_own()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        // A WheelPage without the main window is its own top-level window. Its menu actions are
        // triggered directly, without opening the popup.
        WheelPage page(context);
        page.resize(700, 480);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.popupMenu()->fullWindow()->trigger();
        QTRY_VERIFY(page.isMaximized());
        page.popupMenu()->normalWindow()->trigger();
        QTRY_VERIFY(!page.isMaximized());
        QVERIFY(fx.messages.empty());
    }

    void matrix_run_chart_takes_three_figures_and_three_undos_back_to_the_clean_chart()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        MatrixPage* page = window->matrixPage();
        AppContext& context = window->context();
        showPage(*window, page);
        // btn29 builds the run chart; its cells stay live after a tool is chosen.
        QTest::mouseClick(child<QPushButton>(page, "btn29"), Qt::LeftButton);
        QVERIFY(page->runChart());
        ChartSurface* pb3 = page->chartSurface();
        const QImage chart = pb3->toImage();

        QTest::mouseClick(child<QToolButton>(page, "Line24"), Qt::LeftButton);
        QVERIFY(!page->chartImage()->isVisible());
        QVERIFY(page->runChart()); // the cells stay live

        // "画射线" makes the ray end at the centre, on every page.
        QTest::mouseClick(child<QCheckBox>(page, "chk3"), Qt::LeftButton, {}, QPoint(6, 10));
        QVERIFY(context.drawing().drawRays());
        drag(pb3, {10, 10}, {{60, 40}, {40, 30}});
        QCOMPARE(int(pb3->figures().size()), 1);
        QTest::mouseClick(child<QToolButton>(page, "Line28"), Qt::LeftButton);
        drag(pb3, {0, 0}, {{400, 300}});
        QTest::mouseClick(child<QToolButton>(page, "Line27"), Qt::LeftButton);
        drag(pb3, {30, 300}, {{250, 420}});
        // Three undos for the three figures drawn with Line24, Line28 and Line27 restore the run
        // chart exactly, with no snapshot bitmaps written.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(child<QToolButton>(page, "Line39"), Qt::LeftButton);
        QCOMPARE(pb3->toImage(), chart);
        QVERIFY(snapshotFiles(context, "img6").isEmpty());

        // A figure stays while another page is shown; a new chart starts without figures.
        drag(pb3, {30, 300}, {{250, 420}});
        const QImage drawn = pb3->toImage();
        showPage(*window, window->wheelPage());
        showPage(*window, page);
        QCOMPARE(pb3->toImage(), drawn);
        // Clicking btn29 again builds a new chart with no figures.
        QTest::mouseClick(child<QPushButton>(page, "btn29"), Qt::LeftButton);
        QVERIFY(pb3->figures().empty());
        QVERIFY(fx.messages.empty());
    }

    void zoom_in_on_the_hexagon_page_magnifies_the_live_chart()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        HexagonPage* page = window->hexagonPage();
        AppContext& context = window->context();
        showPage(*window, page);
        QTest::mouseClick(child<QPushButton>(page, "btn19"), Qt::LeftButton);
        ChartSurface* pb1 = page->chartSurface();
        const long long labels = pb1->labels()->count();
        QVERIFY(labels > 0);
        const QImage chart = pb1->toImage();
        // Line9 selects tool 12. Zooming in changes the picture but keeps the labels and the tool,
        // and zooming out restores the chart exactly.
        QTest::mouseClick(child<QToolButton>(page, "Line9"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(page, "rztlbtnbig101"), Qt::LeftButton);
        QCOMPARE(context.drawing().tool(), 12);
        QCOMPARE(pb1->scale(), ChartSurface::kZoomStep);
        QVERIFY(!page->chartImage()->isVisible());
        QCOMPARE(pb1->labels()->count(), labels);
        QVERIFY(pb1->toImage() != chart);
        QTest::mouseClick(child<QToolButton>(page, "rztlbtnsmal102"), Qt::LeftButton);
        QCOMPARE(pb1->toImage(), chart);
        QVERIFY(fx.messages.empty());
    }

    void a_tool_chosen_on_the_matrix_page_draws_on_the_other_charts_and_the_nine_by_nine_image()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        AppContext& context = window->context();
        // Each page chooses a tool of its own first.
        HexagonPage* hexagon = window->hexagonPage();
        showPage(*window, hexagon);
        QTest::mouseClick(child<QPushButton>(hexagon, "btn19"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(hexagon, "Line13"), Qt::LeftButton);
        WheelPage* wheel = window->wheelPage();
        showPage(*window, wheel);
        QTest::mouseClick(child<QPushButton>(wheel, "btn26"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(wheel, "Line6"), Qt::LeftButton);
        MatrixPage* matrix = window->matrixPage();
        showPage(*window, matrix);
        QTest::mouseClick(child<QPushButton>(matrix, "btn29"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(matrix, "Line25"), Qt::LeftButton); // arrow

        // The static_casts give the braced list one element type, ToolPage*, so both pages fit in
        // one loop.
        for (ToolPage* page : {static_cast<ToolPage*>(hexagon), static_cast<ToolPage*>(wheel)}) {
            showPage(*window, page);
            // Each page is shown before drawing, and the arrow chosen on the matrix page must
            // appear exactly on both charts.
            auto* surface = page == hexagon ? hexagon->chartSurface() : wheel->chartSurface();
            const QImage before = surface->toImage();
            drag(surface, {40, 50}, {{100, 100}, {180, 120}});
            QCOMPARE(surface->toImage(), withFigure(before, xhc::FigureTool::Arrow, {40, 50},
                                                    {180, 120}, false, 0xFF0000 ^ 0xC0DCC0, 0));
        }
        // And on the nine-by-nine grid, over its cells.
        Grid9Page* grid9 = window->grid9Page();
        showPage(*window, grid9);
        ChartSurface* pb9 = grid9->chartPane()->surface();
        const QImage grid = pb9->toImage();
        // An arrow along the top rows of the nine-by-nine pane, from (2, 2) to (380, 2), over its
        // cells.
        drag(pb9, {2, 2}, {{200, 3}, {380, 2}});
        QCOMPARE(pb9->toImage(), withFigure(grid, xhc::FigureTool::Arrow, {2, 2}, {380, 2}, false,
                                            0xFF0000 ^ 0xC0DCC0, 0));
        QVERIFY(snapshotFiles(context, "img8").isEmpty());
        // The shared tool is still 12, and the hexagon toolbar shows it checked even though the
        // hexagon page chose Line13 itself.
        QCOMPARE(context.drawing().tool(), 12);
        QVERIFY(child<QToolButton>(hexagon, "Line9")->isChecked());
        QVERIFY(fx.messages.empty());
    }

    void maximizing_and_restoring_the_window_deletes_every_images_snapshots()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        AppContext& context = window->context();
        // These fixtures use the window's own context, so its full-window action reaches their
        // histories too.
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        Grid9Image g(context);
        h.press("Line10");
        drag(h.surface, {20, 20}, {{100, 90}});
        drag(g.surface, {20, 20}, {{100, 90}});
        const QImage drawn = h.surface->toImage();
        QVERIFY(snapshotFiles(context, "img4").isEmpty());
        // Snapshot bitmaps an earlier version left.
        QDir().mkpath(context.programFile(QStringLiteral("snapshots/img8")));
        // The test writes a 2×2 bitmap itself; QImage picks the BMP format from the .bmp suffix.
        QImage(2, 2, QImage::Format_RGB32).save(context.programFile(QStringLiteral("snapshots/img8/1.bmp")));
        QCOMPARE(snapshotFiles(context, "img8"), QStringList({"1.bmp"}));
        window->showFullWindow();
        QTRY_VERIFY(window->isMaximized());
        // Going full window must delete the img8 folder's bitmaps (polled with QTRY) and reset
        // both images' counters to 0.
        QTRY_COMPARE(snapshotFiles(context, "img8"), QStringList());
        QCOMPARE(h.image->history().counter(), 0);
        QCOMPARE(g.image->history().counter(), 0);
        // With the counter at 0, pressing Line23 leaves the picture exactly as it was drawn.
        h.press("Line23");
        QCOMPARE(h.surface->toImage(), drawn);
        window->showNormalWindow();
        QTRY_VERIFY(!window->isMaximized());
        QVERIFY(fx.messages.empty());
    }
};

QTEST_MAIN(AnnotateTest)
#include "tst_annotate.moc"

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
#include <QTest>
#include <QToolButton>

namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kMoneyGreen = 0xFFC0DCC0;

// A chart on a money-green ground with lines, a circle and labels, like a run chart's cells.
xhc::ChartScene sampleScene()
{
    xhc::ChartScene scene;
    scene.background = xhc::colors::moneyGreen;
    scene.lines.push_back({{10, 20}, {300, 20}, xhc::colors::black, 1, xhc::LineStyle::Solid});
    scene.lines.push_back({{160, 0}, {160, 259}, xhc::colors::blue, 2, xhc::LineStyle::Dash});
    scene.ellipses.push_back({{60, 60, 200, 140}, xhc::colors::navy, 1});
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
    xhc::ChartScene scene;
    scene.background = xhc::colors::moneyGreen;
    return scene;
}

// A chart page of our own: a surface, the image over it and the toolbar at its right edge.
struct ChartPage {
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
        surface->setGeometry(1, 14, 321, 261);
        surface->setScene(sampleScene());
        image = new ChartImage(context, QString::fromUtf8(imageName), surface,
                               kind == ChartToolbar::Kind::Matrix ? ChartImage::LabelSet::RunChart
                                                                  : ChartImage::LabelSet::RingChart,
                               &page);
        image->setGeometry(surface->geometry());
        image->hide();
        toolbar = new ChartToolbar(context, kind, image, &page);
        toolbar->move(330, 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }

    void press(const char* button)
    {
        QTest::mouseClick(child<QToolButton>(toolbar, button), Qt::LeftButton);
    }
};

// The nine-by-nine page's image: no surface, a blank picture under its cells.
struct Grid9Image {
    QWidget page;
    ChartImage* image;

    explicit Grid9Image(AppContext& context)
    {
        page.resize(400, 240);
        image = new ChartImage(context, QStringLiteral("img8"), nullptr, ChartImage::LabelSet::None,
                               &page);
        setBackground(image, xhc::colors::moneyGreen);
        image->setGeometry(1, 14, 391, 210);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
};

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
    const xhc::Point anchor = xhc::anchoredAtCentre(tool)
                                  ? xhc::imageCentre(picture.width(), picture.height())
                                  : xhc::Point{from.x(), from.y()};
    xhc::PixelView view{reinterpret_cast<std::uint32_t*>(picture.bits()), picture.width(),
                        picture.height(), picture.bytesPerLine() / 4};
    xhc::xorFigure(view, xhc::makeFigure(tool, anchor, {to.x(), to.y()}, rays), rgb, width);
    return picture;
}

QImage snapshot(const AppContext& context, const char* image, int number)
{
    const QString path =
        context.programFile(QStringLiteral("snapshots/%1/%2.bmp").arg(image).arg(number));
    QImage loaded(path);
    return loaded.isNull() ? loaded : loaded.convertToFormat(QImage::Format_RGB32);
}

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
    std::optional<QString> answer;
    QStringList filters, initialNames;
    std::optional<QString> chooseSaveFile(QWidget*, const QString& filter,
                                          const QString& initialName) override
    {
        filters << filter;
        initialNames << initialName;
        return answer;
    }
};

struct ChooserScope {
    ScriptedChooser chooser;
    ChooserScope() { setSaveFileChooser(&chooser); }
    ~ChooserScope() { setSaveFileChooser(nullptr); }
};

// Shows a tool page of the main window by clicking its tab.
void showPage(TForm5& window, QWidget* page)
{
    QTabWidget* pages = window.toolPages();
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(page)).center());
    QCOMPARE(pages->currentWidget(), page);
}

// Opens the popup menu pm4 with a right click on `widget` and clicks one of its items.
void chooseFromPopup(QWidget* widget, ChartPopupMenu* menu, QAction* item)
{
    const QPoint at(100, 100);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_VERIFY(!menu->isVisible());
}

} // namespace

class AnnotateTest : public QObject {
    Q_OBJECT
private slots:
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
              "Line32", "Line33", "Line34", "Line35", "Line36", "Line37", "Line38", "Line39"}},
            {ChartToolbar::Kind::Hexagon,
             "rztlbr2",
             {"Line8", "Line9", "Line10", "Line11", "Line12", "Line13", "Line14", "Line15",
              "Line16", "Line17", "Line18", "Line19", "Line20", "Line21", "Line22", "Line23",
              "rztlbtnbig101", "rztlbtnsmal102"}},
            {ChartToolbar::Kind::Wheel,
             "rztlbr1",
             {"Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "LineSave_1", "LineCR",
              "LineCO", "LineCY", "LineCg", "LineCB", "LineFontLager", "LineFontm", "LineFontL",
              "Line1", "rztlbtnbig201", "rztlbtnsmall202"}},
        };
        for (const auto& row : rows) {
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
        context.state.runChartLabelCount = 6;

        m.press("Line26"); // rectangle: flattens the chart into img6
        QVERIFY(m.image->isVisible());
        QVERIFY(!m.surface->isVisible());
        QCOMPARE(context.state.runChartLabelCount, 0LL);
        const QImage clean = m.image->picture();
        QCOMPARE(clean, m.surface->toImage());
        QCOMPARE(snapshot(context, "img6", 0), clean);

        drag(m.image, {40, 40}, {{80, 70}, {120, 100}});
        m.press("Line25"); // arrow: already flattened, the picture stays
        drag(m.image, {300, 250}, {{200, 150}, {30, 230}});
        m.press("Line29"); // star around the centre
        drag(m.image, {10, 10}, {{200, 60}, {250, 90}});
        QCOMPARE(snapshotFiles(context, "img6"), QStringList({"0.bmp", "1.bmp", "2.bmp", "3.bmp"}));
        QVERIFY(m.image->picture() != clean);

        for (int i = 0; i < 3; ++i)
            m.press("Line39");
        QCOMPARE(m.image->picture(), clean);
        QCOMPARE(snapshotFiles(context, "img6"), QStringList({"0.bmp"}));
        m.press("Line39"); // nothing left to undo
        QCOMPARE(m.image->picture(), clean);
        QCOMPARE(context.state.snapshotCounter, 0);
        QVERIFY(fx.messages.empty());
    }

    void rubber_band_leaves_only_the_last_figure_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("rays");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QList<QPoint>>("moves");
        const QList<QPoint> path{{180, 150}, {182, 150}, {182, 150}, {240, 200}, {230, 190}};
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
        context.state.drawRays = rays;
        ChartPage w(context, ChartToolbar::Kind::Wheel, "pb2", "img7");
        w.press(button.toUtf8().constData());
        QCOMPARE(int(context.state.drawTool), tool);
        const QImage clean = w.image->picture();
        drag(w.image, from, moves);
        const QImage expected = withFigure(clean, xhc::FigureTool(tool), from, moves.last(), rays,
                                           0xFF0000 ^ 0xC0DCC0, 0);
        QCOMPARE(w.image->picture(), expected);
        QCOMPARE(snapshot(context, "img7", 1), expected);
        QVERIFY(fx.messages.empty());
    }

    void a_click_without_a_move_keeps_the_picture_and_still_writes_a_snapshot()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        h.press("Line9");
        const QImage clean = h.image->picture();
        QTest::mouseClick(h.image, Qt::LeftButton, {}, {100, 100});
        QCOMPARE(h.image->picture(), clean);
        QCOMPARE(snapshot(context, "img4", 1), clean);
        QVERIFY(fx.messages.empty());
    }

    void arrow_from_100_100_to_200_100_ends_its_barbs_at_189_105_and_189_94()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        h.surface->setScene(plainScene());
        h.press("Line9");
        drag(h.image, {100, 100}, {{150, 100}, {200, 100}});
        const QImage& p = h.image->picture();
        for (QPoint red : {QPoint(100, 100), QPoint(200, 100), QPoint(189, 105), QPoint(189, 94)})
            QCOMPARE(p.pixel(red), kRed);
        for (QPoint green : {QPoint(188, 105), QPoint(189, 106), QPoint(189, 93), QPoint(201, 100)})
            QCOMPARE(p.pixel(green), kMoneyGreen);
        QVERIFY(fx.messages.empty());
    }

    void colour_buttons_show_their_colours_on_the_money_green_chart_data()
    {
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
        m.press("Line26");
        drag(m.image, {50, 60}, {{150, 160}});
        const QImage& p = m.image->picture();
        // The top edge runs along y = 60; a pen `thickness` wide covers that many rows.
        int rows = 0;
        for (int y = 50; y < 70; ++y)
            if (p.pixel(100, y) == shown)
                ++rows;
            else
                QCOMPARE(p.pixel(100, y), kMoneyGreen);
        QCOMPARE(rows, thickness);
        QVERIFY(child<QToolButton>(m.toolbar, button.toUtf8().constData())->isChecked());
        QVERIFY(fx.messages.empty());
    }

    void the_twentieth_figure_overwrites_snapshot_0()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
        m.press("Line24");
        const QImage clean = m.image->picture();
        for (int i = 1; i <= 20; ++i)
            drag(m.image, {0, 0}, {{10 + 10 * i, 30 + i}});
        QCOMPARE(context.state.snapshotCounter, 0);
        QCOMPARE(snapshot(context, "img6", 0), m.image->picture());
        const QImage after20 = m.image->picture();
        m.press("Line39"); // counter 0: nothing to undo
        QCOMPARE(m.image->picture(), after20);
        drag(m.image, {0, 0}, {{250, 200}}); // the 21st figure is snapshot 1
        m.press("Line39");
        QCOMPARE(m.image->picture(), after20);
        QVERIFY(m.image->picture() != clean);
        QVERIFY(fx.messages.empty());
    }

    void saving_writes_a_bitmap_under_the_corrected_name_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("upper-case extension") << "chart.BMP"
                                              << "chart.bmp";
        QTest::newRow("no extension") << "chart"
                                      << "chart.bmp";
        QTest::newRow("other extension") << "chart.png"
                                         << "chart.bmp";
        QTest::newRow("bmp kept") << "走势.bmp"
                                  << "走势.bmp";
    }
    void saving_writes_a_bitmap_under_the_corrected_name()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        GuiFixture fx;
        ChooserScope dialog;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage w(context, ChartToolbar::Kind::Wheel, "pb2", "img7");
        dialog.chooser.answer = fx.file(chosen);
        w.press("LineSave_1"); // flattens the live chart first
        QVERIFY(w.image->isFlattened());
        QCOMPARE(dialog.chooser.filters, QStringList({"*.bmp"}));
        QCOMPARE(dialog.chooser.initialNames, QStringList({""}));
        const QStringList files =
            QDir(fx.dir()).entryList({"*.bmp", "*.BMP", "chart*", "走势*"}, QDir::Files);
        QCOMPARE(files, QStringList({written}));
        const xhc::Raster saved = xhc::readBmpFile(fx.file(written).toStdString());
        QCOMPARE(QImage(reinterpret_cast<const uchar*>(saved.pixels.data()), saved.width,
                        saved.height, QImage::Format_RGB32),
                 w.image->picture());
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
        m.press("Line30");
        QCOMPARE(dialog.chooser.filters.size(), 1);
        QVERIFY(!m.image->isFlattened());
        QVERIFY(m.surface->isVisible());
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
        dialog.chooser.answer = fx.file("missing folder/chart.bmp");
        m.press("Line30");
        QCOMPARE(fx.messages.errors.size(), 1);
        QVERIFY2(fx.messages.errors[0].contains("missing folder/chart.bmp"),
                 qPrintable(fx.messages.errors[0]));
        fx.messages.takeAll();
        QVERIFY(!m.image->picture().isNull());
        QCOMPARE(m.image->picture(), m.surface->toImage());
        QVERIFY(fx.messages.empty());
    }

    void a_snapshot_that_cannot_be_written_is_reported_and_the_figure_stays_on_screen()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        // A file stands where the image's snapshot folder would be created.
        QDir(fx.dir()).mkdir("snapshots");
        QFile blocker(fx.file("snapshots/img6"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
        m.press("Line26");
        QCOMPARE(fx.messages.errors.size(), 1);
        QVERIFY2(fx.messages.errors[0].contains("snapshots/img6/0.bmp"),
                 qPrintable(fx.messages.errors[0]));
        const QImage clean = m.image->picture();
        QCOMPARE(clean, m.surface->toImage());
        drag(m.image, {20, 20}, {{100, 90}});
        QCOMPARE(fx.messages.errors.size(), 2);
        QCOMPARE(m.image->picture(), withFigure(clean, xhc::FigureTool::Rectangle, {20, 20},
                                                {100, 90}, false, 0xFF0000 ^ 0xC0DCC0, 0));
        fx.messages.takeAll();
        QVERIFY(fx.messages.empty());
    }

    void after_zoom_in_a_drag_draws_nothing_and_writes_no_snapshot()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        h.press("Line10");
        h.press("rztlbtnbig101");
        QCOMPARE(int(context.state.drawTool), 101);
        QVERIFY(h.image->isFlattened());
        const QImage before = h.image->picture();
        drag(h.image, {30, 30}, {{100, 120}, {200, 150}});
        QCOMPARE(h.image->picture(), before);
        QCOMPARE(snapshotFiles(context, "img4"), QStringList({"0.bmp"}));
        QVERIFY(!child<QToolButton>(h.toolbar, "Line10")->isChecked());
        QVERIFY(fx.messages.empty());
    }

    void zoom_in_flattens_a_live_hexagon_chart_and_the_other_zoom_buttons_do_nothing()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        ChartPage w(context, ChartToolbar::Kind::Wheel, "pb2", "img7");
        context.state.drawTool = 13;
        w.press("rztlbtnbig201");
        w.press("rztlbtnsmall202");
        h.press("rztlbtnsmal102");
        QCOMPARE(int(context.state.drawTool), 13);
        QVERIFY(!w.image->isFlattened());
        QVERIFY(!h.image->isFlattened());
        h.press("rztlbtnbig101");
        QVERIFY(h.image->isFlattened());
        QCOMPARE(snapshotFiles(context, "img4"), QStringList({"0.bmp"}));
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
        h.press("Line12"); // each page's chart flattened earlier by a tool of its own
        w.press("Line6");
        m.press("Line25"); // the arrow, chosen on the matrix page
        for (ChartImage* image : {h.image, w.image, g.image}) {
            QImage before = image->picture();
            if (before.isNull()) { // the nine-by-nine image starts blank
                before = QImage(image->size(), QImage::Format_RGB32);
                before.fill(QColor(kMoneyGreen));
            }
            drag(image, {30, 40}, {{120, 90}, {160, 110}});
            QCOMPARE(image->picture(), withFigure(before, xhc::FigureTool::Arrow, {30, 40},
                                                  {160, 110}, false, 0xFF0000 ^ 0xC0DCC0, 0));
        }
        QCOMPARE(snapshotFiles(context, "img8"), QStringList({"1.bmp"}));
        QVERIFY(child<QToolButton>(h.toolbar, "Line9")->isChecked());
        QVERIFY(!child<QToolButton>(h.toolbar, "Line12")->isChecked());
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
        drag(w.image, {20, 20}, {{100, 80}});
        const QImage wheelAfterOne = w.image->picture();
        drag(w.image, {150, 150}, {{200, 220}});
        // Two figures on the nine-by-nine image in between.
        drag(g.image, {10, 10}, {{90, 90}});
        drag(g.image, {100, 10}, {{190, 90}});
        const QImage grid = g.image->picture();
        w.press("Line1");
        QCOMPARE(w.image->picture(), wheelAfterOne);
        QCOMPARE(g.image->picture(), grid);
        QCOMPARE(snapshotFiles(context, "img8"), QStringList({"1.bmp", "2.bmp"}));
        QVERIFY(fx.messages.empty());
    }

    void back_on_the_wheel_undo_shows_the_wheel_not_the_nine_by_nine_picture()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        WheelPage* wheel = window->wheelPage();
        QTest::mouseClick(child<QPushButton>(wheel, "btn26"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(wheel, "Line4"), Qt::LeftButton);
        ChartImage* img7 = wheel->chartImage();
        drag(img7, {30, 30}, {{150, 120}});
        const QImage wheelAfterOne = img7->picture();
        drag(img7, {200, 200}, {{300, 260}});
        Grid9Page* grid9 = window->grid9Page();
        showPage(*window, grid9);
        drag(grid9->image(), {2, 2}, {{100, 3}});
        drag(grid9->image(), {120, 2}, {{300, 3}});
        showPage(*window, wheel); // leaving the wheel keeps its snapshots
        QTest::mouseClick(child<QToolButton>(wheel, "Line1"), Qt::LeftButton);
        QCOMPARE(img7->picture(), wheelAfterOne);
        QVERIFY(fx.messages.empty());
    }

    void redrawing_a_chart_hides_the_image_so_the_next_tool_flattens_the_new_chart()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage m(context, ChartToolbar::Kind::Matrix, "pb3", "img6");
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        m.press("Line26");
        drag(m.image, {20, 20}, {{100, 90}});
        // A new matrix chart: the page hides its image, clears the snapshots and draws.
        m.image->hide();
        context.clearSnapshots();
        m.surface->setScene(plainScene());
        m.surface->show();
        context.state.chartFlattened = false;
        h.press("Line10"); // flattening the hexagon must not count for the matrix chart
        m.press("Line26");
        QCOMPARE(m.image->picture(), m.surface->toImage());
        QCOMPARE(snapshotFiles(context, "img6"), QStringList({"0.bmp"}));
        QVERIFY(fx.messages.empty());
    }

    void wheel_chart_takes_figures_and_undo_and_the_full_window_item_clears_its_snapshots()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        WheelPage* page = window->wheelPage();
        AppContext& context = window->context();
        QTest::mouseClick(child<QPushButton>(page, "btn26"), Qt::LeftButton);
        ChartImage* img7 = child<ChartImage>(page, "img7");
        QVERIFY(!img7->isVisible());
        const QImage chart = page->chartSurface()->toImage();

        QTest::mouseClick(child<QToolButton>(page, "Line5"), Qt::LeftButton); // ellipse
        QVERIFY(img7->isVisible());
        QVERIFY(!page->chartSurface()->isVisible());
        QCOMPARE(context.state.ringChartLabelCount, 0LL);
        QCOMPARE(img7->picture(), chart);
        drag(img7, {100, 100}, {{200, 180}, {260, 220}});
        drag(img7, {300, 50}, {{400, 300}});
        QTest::mouseClick(child<QToolButton>(page, "Line1"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(page, "Line1"), Qt::LeftButton);
        QCOMPARE(img7->picture(), chart);

        drag(img7, {100, 100}, {{200, 180}});
        const QImage drawn = img7->picture();
        QCOMPARE(snapshotFiles(context, "img7"), QStringList({"0.bmp", "1.bmp"}));
        chooseFromPopup(img7, page->popupMenu(), page->popupMenu()->fullWindow());
        QTRY_VERIFY(window->isMaximized());
        QTRY_COMPARE(snapshotFiles(context, "img7"), QStringList());
        QTest::mouseClick(child<QToolButton>(page, "Line1"), Qt::LeftButton);
        QCOMPARE(img7->picture(), drawn);
        chooseFromPopup(img7, page->popupMenu(), page->popupMenu()->normalWindow());
        QTRY_VERIFY(!window->isMaximized());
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
        QTest::mouseClick(child<QPushButton>(page, "btn29"), Qt::LeftButton);
        QVERIFY(page->runChart());
        const QImage chart = page->chartSurface()->toImage();

        QTest::mouseClick(child<QToolButton>(page, "Line24"), Qt::LeftButton);
        ChartImage* img6 = page->chartImage();
        QVERIFY(img6->isVisible());
        QCOMPARE(img6->picture(), chart);
        QVERIFY(!page->runChart()); // the cells are part of the picture now
        QCOMPARE(context.state.runChartLabelCount, 0LL);

        // "画射线" makes the ray end at the centre, on every page.
        QTest::mouseClick(child<QCheckBox>(page, "chk3"), Qt::LeftButton, {}, QPoint(6, 10));
        QVERIFY(context.state.drawRays);
        drag(img6, {10, 10}, {{60, 40}, {40, 30}});
        QCOMPARE(img6->picture(), withFigure(chart, xhc::FigureTool::Ray, {}, {40, 30}, true,
                                             0xFF0000 ^ 0xC0DCC0, 0));
        QTest::mouseClick(child<QToolButton>(page, "Line28"), Qt::LeftButton);
        drag(img6, {0, 0}, {{400, 300}});
        QTest::mouseClick(child<QToolButton>(page, "Line27"), Qt::LeftButton);
        drag(img6, {30, 300}, {{250, 420}});
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(child<QToolButton>(page, "Line39"), Qt::LeftButton);
        QCOMPARE(img6->picture(), chart);
        QCOMPARE(snapshotFiles(context, "img6"), QStringList({"0.bmp"}));

        // Leaving the page clears the snapshots; a new chart is flattened afresh.
        showPage(*window, window->wheelPage());
        QCOMPARE(snapshotFiles(context, "img6"), QStringList());
        showPage(*window, page);
        QTest::mouseClick(child<QPushButton>(page, "btn29"), Qt::LeftButton);
        QVERIFY(!img6->isVisible());
        QTest::mouseClick(child<QToolButton>(page, "Line26"), Qt::LeftButton);
        QCOMPARE(snapshotFiles(context, "img6"), QStringList({"0.bmp"}));
        QVERIFY(fx.messages.empty());
    }

    void zoom_in_on_the_hexagon_page_flattens_the_chart_and_then_drags_draw_nothing()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        HexagonPage* page = window->hexagonPage();
        AppContext& context = window->context();
        showPage(*window, page);
        QTest::mouseClick(child<QPushButton>(page, "btn19"), Qt::LeftButton);
        QVERIFY(context.state.ringChartLabelCount > 0);
        const QImage chart = page->chartSurface()->toImage();
        QTest::mouseClick(child<QToolButton>(page, "Line9"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(page, "rztlbtnbig101"), Qt::LeftButton);
        QCOMPARE(int(context.state.drawTool), 101);
        ChartImage* img4 = page->chartImage();
        QVERIFY(img4->isVisible());
        QCOMPARE(img4->picture(), chart);
        QCOMPARE(context.state.ringChartLabelCount, 0LL);
        drag(img4, {50, 50}, {{200, 200}});
        QCOMPARE(img4->picture(), chart);
        QCOMPARE(snapshotFiles(context, "img4"), QStringList({"0.bmp"}));
        QVERIFY(fx.messages.empty());
    }

    void a_tool_chosen_on_the_matrix_page_draws_on_the_other_charts_and_the_nine_by_nine_image()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        AppContext& context = window->context();
        // Each chart flattened by a tool of its own page.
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

        for (ToolPage* page : {static_cast<ToolPage*>(hexagon), static_cast<ToolPage*>(wheel)}) {
            showPage(*window, page);
            auto* image = page == hexagon ? hexagon->chartImage() : wheel->chartImage();
            QVERIFY(image->isVisible());
            const QImage before = image->picture();
            drag(image, {40, 50}, {{100, 100}, {180, 120}});
            QCOMPARE(image->picture(), withFigure(before, xhc::FigureTool::Arrow, {40, 50},
                                                  {180, 120}, false, 0xFF0000 ^ 0xC0DCC0, 0));
        }
        // The nine-by-nine image is blank under its cells until something is drawn on it.
        Grid9Page* grid9 = window->grid9Page();
        showPage(*window, grid9);
        ChartImage* img8 = grid9->image();
        QImage blank(img8->size(), QImage::Format_RGB32);
        blank.fill(toQColor(xhc::colors::panelGrey));
        drag(img8, {2, 2}, {{200, 3}, {380, 2}});
        QCOMPARE(img8->picture(), withFigure(blank, xhc::FigureTool::Arrow, {2, 2}, {380, 2}, false,
                                             0xFF0000 ^ 0xC0DCC0, 0));
        QCOMPARE(snapshotFiles(context, "img8"), QStringList({"1.bmp"}));
        QCOMPARE(int(context.state.drawTool), 12);
        QVERIFY(child<QToolButton>(hexagon, "Line9")->isChecked());
        QVERIFY(fx.messages.empty());
    }

    void maximizing_and_restoring_the_window_deletes_every_images_snapshots()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        AppContext& context = window->context();
        ChartPage h(context, ChartToolbar::Kind::Hexagon, "pb1", "img4");
        Grid9Image g(context);
        h.press("Line10");
        drag(h.image, {20, 20}, {{100, 90}});
        drag(g.image, {20, 20}, {{100, 90}});
        const QImage drawn = h.image->picture();
        QCOMPARE(snapshotFiles(context, "img4"), QStringList({"0.bmp", "1.bmp"}));
        window->showFullWindow();
        QTRY_VERIFY(window->isMaximized());
        QTRY_COMPARE(snapshotFiles(context, "img4"), QStringList());
        QCOMPARE(snapshotFiles(context, "img8"), QStringList());
        QCOMPARE(context.state.snapshotCounter, 0);
        h.press("Line23");
        QCOMPARE(h.image->picture(), drawn);
        window->showNormalWindow();
        QTRY_VERIFY(!window->isMaximized());
        QVERIFY(fx.messages.empty());
    }
};

QTEST_MAIN(AnnotateTest)
#include "tst_annotate.moc"

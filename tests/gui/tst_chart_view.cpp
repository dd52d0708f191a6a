#include "GuiTestSupport.h"

#include "annotate/ChartImage.h"
#include "annotate/ChartPane.h"
#include "annotate/ChartToolbar.h"
#include "annotate/SaveFileDialog.h"
#include "app/TForm5.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/QtHelpers.h"
#include "grids/Grid9Chart.h"
#include "grids/Grid9Page.h"
#include "matrix/MatrixPage.h"
#include "wheel/WheelPage.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// A chart larger than its surface: a ring of labels around a cross, built around the centre.
xhc::ChartScene wideScene()
{
    xhc::ChartScene scene;
    scene.background = xhc::colors::moneyGreen;
    scene.lines.push_back({{-300, 150}, {700, 150}, xhc::colors::black, 1, xhc::LineStyle::Solid});
    scene.lines.push_back({{200, -250}, {200, 550}, xhc::colors::black, 1, xhc::LineStyle::Solid});
    scene.ellipses.push_back({{-100, -100, 600, 500}, xhc::colors::navy, 1});
    auto labels = std::make_shared<xhc::LabelList>();
    for (int i = 0; i < 8; ++i) {
        xhc::ChartLabel label;
        label.text = std::to_string(100 + i);
        label.rect = {-320 + i * 120, 400, 40, 16};
        label.opaque = true;
        label.background = xhc::colors::yellow;
        label.hint = "price " + std::to_string(100 + i);
        label.showHint = true;
        labels->labels.push_back(label);
    }
    scene.labels = labels;
    return scene;
}

void sendWheel(QWidget* w, QPoint at, int delta)
{
    QWheelEvent event(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

void drag(QWidget* w, Qt::MouseButton button, QPoint from, QPoint to)
{
    QTest::mousePress(w, button, {}, from);
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, button, {}, to);
}

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1.01 && std::abs(a.y() - b.y()) < 1.01;
}

// Shows a tool page of the main window by clicking its tab.
void showPage(TForm5& window, QWidget* page)
{
    QTabWidget* pages = window.toolPages();
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(page)).center());
    QCOMPARE(pages->currentWidget(), page);
}

class ScriptedChooser : public SaveFileChooser {
public:
    std::optional<QString> answer;
    double pngScale = 1.0;
    QString printTo; // empty: the print dialog is cancelled
    std::optional<QString> chooseSaveFile(QWidget*, const QString&, const QString&) override
    {
        return answer;
    }
    std::optional<double> choosePngScale(QWidget*) override { return pngScale; }
    bool choosePrinter(QWidget*, QPrinter& printer) override
    {
        if (printTo.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        return true;
    }
};

struct ChooserScope {
    ScriptedChooser chooser;
    ChooserScope() { setSaveFileChooser(&chooser); }
    ~ChooserScope() { setSaveFileChooser(nullptr); }
};

// A page of our own: the surface, the image over it and the hexagon toolbar.
struct ChartPage {
    QWidget page;
    ChartSurface* surface;
    ChartImage* image;
    ChartToolbar* bar;
    explicit ChartPage(AppContext& context)
    {
        page.resize(400, 320);
        surface = new ChartSurface(&page);
        surface->setGeometry(1, 14, 321, 261);
        surface->setScene(wideScene());
        image = new ChartImage(context, QStringLiteral("img4"), surface, &page);
        image->setGeometry(surface->geometry());
        image->hide();
        bar = new ChartToolbar(context, ChartToolbar::Kind::Hexagon, image, &page);
        bar->move(330, 0);
        page.show();
        if (!QTest::qWaitForWindowExposed(&page))
            qFatal("page not shown");
    }
    void press(const char* name) { QTest::mouseClick(child<QToolButton>(bar, name), Qt::LeftButton); }
};

int pdfPages(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page\n")) + int(pdf.count("/Type /Page\r")) +
           int(pdf.count("/Type /Page/")) + int(pdf.count("/Type /Page>")) +
           int(pdf.count("/Type /Page "));
}

} // namespace

class ChartViewTest : public QObject {
    Q_OBJECT
private slots:
    void a_new_chart_opens_at_100_percent_and_the_view_zooms_about_the_pointer_fits_and_pans()
    {
        GuiFixture fx;
        ChartSurface surface;
        surface.resize(400, 300);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        surface.setScene(wideScene());
        QCOMPARE(surface.scale(), 1.0);
        QCOMPARE(surface.offset(), QPointF(0, 0));

        // The wheel zooms about the pointer: the chart point under it stays there.
        const QPoint at(90, 70);
        const QPointF under = surface.toChart(at);
        sendWheel(&surface, at, 120);
        QCOMPARE(surface.scale(), ChartSurface::kZoomStep);
        QVERIFY(near(surface.toWidget(under), at));
        sendWheel(&surface, at, -240);
        QVERIFY(std::abs(surface.scale() - 1 / ChartSurface::kZoomStep) < 1e-9);
        QVERIFY(near(surface.toWidget(under), at));

        // Ctrl+= and Ctrl+- zoom about the centre; Ctrl+0 fits the whole chart, centred.
        surface.setFocus();
        QTest::keyClick(&surface, Qt::Key_Equal, Qt::ControlModifier);
        QVERIFY(std::abs(surface.scale() - 1.0) < 1e-9);
        QTest::keyClick(&surface, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(surface.scale() < 1.0);
        QTest::keyClick(&surface, Qt::Key_0, Qt::ControlModifier);
        const QRectF shown = surface.viewTransform().mapRect(*surface.chartBounds());
        QVERIFY(QRectF(surface.rect()).contains(shown));
        QVERIFY(shown.width() > 390 || shown.height() > 290);
        QVERIFY(near(shown.center(), QRectF(surface.rect()).center()));

        // Middle drag and Space + left drag pan by the distance dragged.
        const QPointF before = surface.offset();
        drag(&surface, Qt::MiddleButton, {100, 100}, {130, 80});
        QVERIFY(near(surface.offset(), before + QPointF(30, -20)));
        QTest::keyPress(&surface, Qt::Key_Space);
        drag(&surface, Qt::LeftButton, {200, 200}, {150, 210});
        QTest::keyRelease(&surface, Qt::Key_Space);
        QVERIFY(near(surface.offset(), before + QPointF(-20, -10)));
        QVERIFY(surface.figures().empty());

        // A resize puts the chart's centre back in the middle at the same scale.
        const double scale = surface.scale();
        surface.resize(600, 500);
        QCOMPARE(surface.scale(), scale);
        QVERIFY(near(surface.toWidget(surface.chartCentre()), QPointF(300, 250)));
        QVERIFY(fx.messages.empty());
    }

    void texts_too_small_to_read_keep_a_readable_size_where_they_have_room()
    {
        GuiFixture fx;
        ChartSurface surface;
        surface.resize(400, 300);
        // A row of labels 60 units apart and, below it, a row of cells that must fit their text,
        // in a chart large enough to be shown at 30 %.
        xhc::ChartScene scene;
        scene.lines.push_back({{-800, -600}, {1200, 900}, xhc::colors::grey, 1,
                               xhc::LineStyle::Solid});
        auto labels = std::make_shared<xhc::LabelList>();
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 8; ++i) {
                xhc::ChartLabel label;
                label.text = std::to_string(100 + i);
                label.rect = {i * 60, row * 200, 40, 16};
                label.opaque = true;
                label.background = xhc::colors::yellow;
                label.clip = row == 1;
                labels->labels.push_back(label);
            }
        scene.labels = labels;
        surface.setScene(scene);
        // 11-pixel text at 30 %: 3.3 pixels. A readable label is 9 pixels high and some 33
        // wide, so neighbours 18 pixels apart cannot both keep theirs: the label painted later
        // does, every second one from the last.
        surface.zoomBy(0.3, {200, 150});
        const QImage picture = surface.toImage();
        const auto darkIn = [&](const QRectF& chartRect, double grow) {
            const QRectF shown = surface.viewTransform().mapRect(chartRect);
            const QRect box = shown.adjusted(-grow, -grow, grow, grow).toAlignedRect() &
                              picture.rect();
            int dark = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    dark += qGray(picture.pixel(x, y)) < 100;
            return dark;
        };
        for (int i = 0; i < 8; ++i) {
            const QRectF label(i * 60, 0, 40, 16), cell(i * 60, 200, 40, 16);
            if (i % 2 == 1)
                QVERIFY2(darkIn(label, 3) > 5, qPrintable(QString::number(i)));
            else // the cell is there, all of one colour
                QCOMPARE(darkIn(label, -1), 0);
            // A cell's text too small to read is left out.
            QCOMPARE(darkIn(cell, 2), 0);
        }
        QVERIFY(fx.messages.empty());
    }

    void a_fitted_30_circle_wheel_shows_its_outer_ring_and_solar_terms_readable()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        WheelPage* page = window->wheelPage();
        showPage(*window, page);
        child<QSpinBox>(page, "se6")->setValue(30);
        QTest::mouseClick(child<QPushButton>(page, "btn26"), Qt::LeftButton);
        ChartSurface* pb2 = page->chartSurface();
        pb2->setFocus();
        QTest::keyClick(pb2, Qt::Key_0, Qt::ControlModifier);
        QVERIFY(pb2->scale() < 0.5);
        const QImage picture = pb2->toImage();
        const auto& labels = dynamic_cast<const xhc::LabelList*>(pb2->labels())->labels;
        // The last 24 labels are the solar-term dates, the 24 before them the outermost ring:
        // each shows its text, at least 9 pixels high, about the middle of its label.
        QCOMPARE(labels.back().text, std::string("5/3"));
        for (std::size_t i = labels.size() - 48; i < labels.size(); ++i) {
            const xhc::ChartLabel& label = labels[i];
            const QPointF middle = pb2->toWidget(QRectF(toQRect(label.rect)).center());
            const QRect box = QRect(middle.toPoint() - QPoint(12, 6), QSize(25, 13));
            QVERIFY2(pb2->rect().contains(box), label.text.c_str());
            int ink = 0, top = box.bottom(), bottom = box.top();
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    const QColor c = QColor::fromRgb(picture.pixel(x, y));
                    const bool inked = label.textColor == xhc::colors::red
                                           ? c.red() > 180 && c.green() < 90 && c.blue() < 90
                                           : qGray(c.rgb()) < 90;
                    if (inked) {
                        ++ink;
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            QVERIFY2(ink > 8 && bottom - top >= 5, label.text.c_str());
        }
        QVERIFY(fx.messages.empty());
    }

    void on_the_wheel_page_figures_stay_over_the_live_chart_across_zoom_and_page_switch()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        window->resize(1200, 800);
        WheelPage* page = window->wheelPage();
        showPage(*window, page);
        auto* circles = child<QSpinBox>(page, "se6");
        circles->setValue(30);
        QTest::mouseClick(child<QPushButton>(page, "btn26"), Qt::LeftButton);
        ChartSurface* pb2 = page->chartSurface();
        QVERIFY(!pb2->isEmpty());
        const QImage clean = pb2->toImage();

        // A figure tool flattens nothing: the image stays hidden and the chart live.
        QToolButton* arrow = child<QToolButton>(page->toolbar(), "Line3");
        QTest::mouseClick(arrow, Qt::LeftButton);
        QVERIFY(page->chartImage()->isHidden());
        drag(pb2, Qt::LeftButton, {40, 40}, {200, 120});
        QCOMPARE(int(pb2->figures().size()), 1);
        const QImage withArrow = pb2->toImage();
        QVERIFY(withArrow != clean);

        // Hints still answer after drawing.
        const auto* labels = dynamic_cast<const xhc::LabelList*>(pb2->labels());
        QVERIFY(labels);
        const auto hinted = std::find_if(labels->labels.begin(), labels->labels.end(),
                                         [](const xhc::ChartLabel& l) { return l.showHint; });
        QVERIFY(hinted != labels->labels.end());
        const QPoint onNumber = pb2->toWidget(QRectF(toQRect(hinted->rect)).center()).toPoint();
        QVERIFY(pb2->hintAt(onNumber).has_value());

        // Zoom in and out again: the same picture, arrow included.
        QTest::mouseClick(child<QToolButton>(page->toolbar(), "rztlbtnbig201"), Qt::LeftButton);
        QVERIFY(pb2->scale() > 1.0);
        QCOMPARE(int(pb2->figures().size()), 1);
        QTest::mouseClick(child<QToolButton>(page->toolbar(), "rztlbtnsmall202"), Qt::LeftButton);
        QVERIFY(std::abs(pb2->scale() - 1.0) < 1e-9);
        QCOMPARE(pb2->toImage(), withArrow);

        // Away to the matrix page and back: chart and figure are still there.
        showPage(*window, window->matrixPage());
        showPage(*window, page);
        QCOMPARE(pb2->toImage(), withArrow);

        // Fit shows the outermost ring whole.
        QTest::mouseClick(child<QToolButton>(page->toolbar(), "rztlbtnfit1"), Qt::LeftButton);
        QVERIFY(QRectF(pb2->rect()).contains(pb2->viewTransform().mapRect(*pb2->chartBounds())));
        QCOMPARE(int(pb2->figures().size()), 1);
        QVERIFY(fx.messages.empty());
    }

    void the_nine_by_nine_grid_is_a_chart_with_view_figures_hints_typing_and_files()
    {
        GuiFixture fx;
        ChooserScope dialogs;
        auto window = fx.openWindow();
        Grid9Page* page = window->grid9Page();
        showPage(*window, page);
        ChartSurface* pb9 = page->chartPane()->surface();
        Grid9Chart* chart = page->chart();
        QCOMPARE(pb9->scale(), 1.0);

        // At 100 % a cell looks as its edit box does: inside the outline, the same pixels.
        QLineEdit* start = page->cell(1);
        const QRect cellRect = chart->cellRect(0);
        const QRect inside(QPoint(2, 2), cellRect.size() - QSize(4, 4));
        QCOMPARE(pb9->toImage().copy(inside.translated(cellRect.topLeft())),
                 start->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(inside));
        // Its hint is the box's.
        QCOMPARE(QString::fromStdString(pb9->hintAt(cellRect.center())->hint), start->toolTip());

        // A click on a cell opens its box over it; what is typed shows in the chart.
        const QImage typedBefore = pb9->toImage();
        const QPoint fifth = chart->cellRect(4).center();
        QTest::mouseClick(pb9, Qt::LeftButton, {}, fifth);
        QCOMPARE(chart->editor(), page->cell(5));
        QVERIFY(page->cell(5)->isVisible());
        QTest::keyClicks(page->cell(5), QStringLiteral("9"));
        QTest::keyClick(page->cell(5), Qt::Key_Tab); // on to the next cell
        QCOMPARE(chart->editor(), page->cell(6));
        QTest::keyClick(page->cell(6), Qt::Key_Return);
        QVERIFY(!page->cell(5)->isVisible() && !page->cell(6)->isVisible());
        QVERIFY(chart->editor() == nullptr);
        QCOMPARE(page->cell(5)->text(), QStringLiteral("59"));
        QVERIFY(pb9->toImage() != typedBefore);

        // The arrow chosen on the matrix page draws over the grid; hints still answer.
        showPage(*window, window->matrixPage());
        QTest::mouseClick(child<QToolButton>(window->matrixPage(), "Line25"), Qt::LeftButton);
        showPage(*window, page);
        drag(pb9, Qt::LeftButton, {30, 40}, {300, 150});
        QCOMPARE(int(pb9->figures().size()), 1);
        QVERIFY(chart->editor() == nullptr);
        const QImage withArrow = pb9->toImage();
        QVERIFY(pb9->hintAt(cellRect.center()).has_value());

        // Saved: the whole grid with its arrow, here all of it on screen.
        dialogs.chooser.answer = fx.file("grid.png");
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        pb9->setFocus();
        QTest::keyClick(pb9, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(QImage(fx.file("grid.png")).convertToFormat(QImage::Format_RGB32), withArrow);

        // The wheel zooms about the pointer, the arrow stays on its chart points.
        const QPoint at(100, 60);
        const QPointF under = pb9->toChart(at);
        sendWheel(pb9, at, 240);
        QVERIFY(pb9->scale() > 1.5);
        QVERIFY(near(pb9->toWidget(under), at));
        QCOMPARE(int(pb9->figures().size()), 1);
        // Fit, then away and back: the same picture.
        QTest::keyClick(pb9, Qt::Key_0, Qt::ControlModifier);
        QVERIFY(QRectF(pb9->rect()).contains(pb9->viewTransform().mapRect(*pb9->chartBounds())));
        const QImage fitted = pb9->toImage();
        showPage(*window, window->wheelPage());
        showPage(*window, page);
        QCOMPARE(pb9->toImage(), fitted);

        // Ctrl+Z takes the arrow off.
        pb9->setFocus();
        QTest::keyClick(pb9, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(pb9->figures().empty());
        QVERIFY(fx.messages.empty());
    }

    void undo_takes_the_figures_off_newest_first_to_the_clean_chart()
    {
        GuiFixture fx;
        AppContext context;
        context.setProgramFolder(fx.dir());
        QWidget page;
        page.resize(400, 320);
        auto* surface = new ChartSurface(&page);
        surface->setGeometry(1, 14, 321, 261);
        surface->setScene(wideScene());
        auto* image = new ChartImage(context, QStringLiteral("img4"), surface, &page);
        image->setGeometry(surface->geometry());
        image->hide();
        auto* bar = new ChartToolbar(context, ChartToolbar::Kind::Hexagon, image, &page);
        bar->move(330, 0);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        const QImage clean = surface->toImage();
        std::vector<QImage> steps{clean};
        for (const char* tool : {"Line10", "Line9", "Line13"}) {
            QTest::mouseClick(child<QToolButton>(bar, tool), Qt::LeftButton);
            drag(surface, Qt::LeftButton, {30, 40}, {150 + int(steps.size()) * 20, 120});
            steps.push_back(surface->toImage());
            QVERIFY(steps.back() != steps[steps.size() - 2]);
        }
        for (int i = 2; i >= 0; --i) {
            QTest::mouseClick(child<QToolButton>(bar, "Line23"), Qt::LeftButton);
            QCOMPARE(surface->toImage(), steps[std::size_t(i)]);
        }
        QTest::mouseClick(child<QToolButton>(bar, "Line23"), Qt::LeftButton);
        QCOMPARE(surface->toImage(), clean);
        // No snapshot bitmaps are written any more.
        QVERIFY(!QFileInfo::exists(context.programFile(QStringLiteral("snapshots/img4/0.bmp"))));
        QVERIFY(!QFileInfo::exists(context.programFile(QStringLiteral("snapshots/img4/1.bmp"))));

        // Saving writes the whole chart with its figures, not only the part on screen.
        QTest::mouseClick(child<QToolButton>(bar, "Line8"), Qt::LeftButton);
        drag(surface, Qt::LeftButton, {20, 20}, {100, 60});
        ScriptedChooser chooser;
        chooser.answer = fx.file(QStringLiteral("whole.bmp"));
        setSaveFileChooser(&chooser);
        QTest::mouseClick(child<QToolButton>(bar, "Line14"), Qt::LeftButton);
        setSaveFileChooser(nullptr);
        const QImage saved(fx.file(QStringLiteral("whole.bmp")));
        QVERIFY(!saved.isNull());
        const QRect whole = surface->wholeChartArea().toAlignedRect();
        QVERIFY2(saved.size() == whole.size(), qPrintable(QStringLiteral("%1x%2 against %3x%4")
                                                              .arg(saved.width())
                                                              .arg(saved.height())
                                                              .arg(whole.width())
                                                              .arg(whole.height())));
        QVERIFY(saved.width() > surface->width());
        QVERIFY(fx.messages.empty());
    }

    void each_save_format_holds_the_whole_chart_with_its_figures_and_ctrl_p_prints_it()
    {
        GuiFixture fx;
        ChooserScope dialogs;
        AppContext context;
        context.setProgramFolder(fx.dir());
        ChartPage p(context);
        p.press("Line9"); // arrow
        drag(p.surface, Qt::LeftButton, {20, 20}, {120, 80});
        const QRect whole = p.surface->wholeChartArea().toAlignedRect();
        QVERIFY(whole.width() > p.surface->width());

        // PNG at 200 %: twice the chart's size, the figure's pixels XORed in.
        dialogs.chooser.answer = fx.file("chart");
        dialogs.chooser.pngScale = 2.0;
        p.press("Line14");
        const QImage png(fx.file("chart.png"));
        QCOMPARE(png.size(), whole.size() * 2);
        // BMP at 100 %: the same pixels as the surface where the surface shows the chart.
        dialogs.chooser.answer = fx.file("chart.bmp");
        p.press("Line14");
        const QImage bmp = QImage(fx.file("chart.bmp")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(bmp.size(), whole.size());
        const QImage shown = p.surface->toImage();
        const QPoint origin = -whole.topLeft(); // chart (0, 0) in the file
        QCOMPARE(bmp.copy(QRect(origin, shown.size())), shown);
        // SVG: a document of the chart's size that Qt's renderer reads.
        dialogs.chooser.answer = fx.file("chart.SVG");
        p.press("Line14");
        QSvgRenderer svg(fx.file("chart.svg"));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox().size(), whole.size());
        // PDF: one page.
        dialogs.chooser.answer = fx.file("chart.pdf");
        p.press("Line14");
        QFile pdf(fx.file("chart.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QCOMPARE(pdfPages(bytes), 1);

        // Ctrl+S opens the same save path; Ctrl+P prints, here into a PDF file.
        dialogs.chooser.answer = fx.file("again.png");
        dialogs.chooser.pngScale = 1.0;
        p.surface->setFocus();
        QTest::keyClick(p.surface, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(QImage(fx.file("again.png")).size(), whole.size());
        dialogs.chooser.printTo = fx.file("printed.pdf");
        QTest::keyClick(p.surface, Qt::Key_P, Qt::ControlModifier);
        QFile printed(fx.file("printed.pdf"));
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QCOMPARE(pdfPages(printed.readAll()), 1);
        QVERIFY(fx.messages.empty());
    }
};

QTEST_MAIN(ChartViewTest)
#include "tst_chart_view.moc"

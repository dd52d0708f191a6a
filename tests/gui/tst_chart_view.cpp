/*
 * Drives the chart surface, its hidden image and the hexagon toolbar with real wheel, mouse and
 * key events, then checks the scale, offset and pixels they produce and the files they write. One
 * wide scene, larger than every surface used here, is the shared input. ScriptedChooser takes the
 * place of the save, PNG-scale and printer dialogs through setSaveFileChooser, so saves and prints
 * go straight into the fixture's folder. Each test builds its own GuiFixture and ends by requiring
 * that no message was shown.
 */
#include "GuiTestSupport.h"

#include "annotate/ChartImage.h"
#include "annotate/ChartToolbar.h"
#include "annotate/SaveFileDialog.h"
#include "app/TForm5.h"
#include "common/AppContext.h"
#include "common/ChartSurface.h"
#include "common/QtHelpers.h"
#include "matrix/MatrixPage.h"
#include "wheel/WheelPage.h"

#include <QFile>
#include <QFileInfo>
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
    // Extents traced from the values below: x runs from -320 (first label) to 700 (end of the
    // horizontal line) and y from -250 to 550. The cross meets at (200, 150), which is also the
    // ellipse's centre, and no 400×300 or 321×261 surface can hold the whole scene at scale 1.
    xhc::ChartScene scene;
    scene.background = xhc::colors::moneyGreen;
    scene.lines.push_back({{-300, 150}, {700, 150}, xhc::colors::black, 1, xhc::LineStyle::Solid});
    scene.lines.push_back({{200, -250}, {200, 550}, xhc::colors::black, 1, xhc::LineStyle::Solid});
    scene.ellipses.push_back({{-100, -100, 600, 500}, xhc::colors::navy, 1});
    auto labels = std::make_shared<xhc::LabelList>();
    for (int i = 0; i < 8; ++i) {
        xhc::ChartLabel label;
        label.text = std::to_string(100 + i);
        // Each box sits 120 units right of the one before, so label i = 1 ("101") occupies (-200,
        // 400, 40, 16), the cell that the small-text test samples.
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
    // A purely angular vertical delta with no pixel delta; 120 is one notch in Qt's convention, so
    // -240 is two notches the other way. sendEvent delivers it synchronously, so scale and offset
    // can be checked right after the call.
    QWheelEvent event(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

void drag(QWidget* w, Qt::MouseButton button, QPoint from, QPoint to)
{
    // The midpoint move means a handler sees movement between press and release, not just a jump.
    // A drag from (100, 100) to (130, 80) moves by (30, -20), which is what the pan checks expect.
    QTest::mousePress(w, button, {}, from);
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, button, {}, to);
}

bool near(QPointF a, QPointF b)
{
    // Just over one pixel of tolerance absorbs the rounding between chart and widget coordinates.
    return std::abs(a.x() - b.x()) < 1.01 && std::abs(a.y() - b.y()) < 1.01;
}

// Shows a tool page of the main window by clicking its tab.
void showPage(TForm5& window, QWidget* page)
{
    QTabWidget* pages = window.toolPages();
    // Clicks the centre of the page's tab. If the QCOMPARE below fails, it returns from this
    // helper only, but the failure is still recorded against the running test.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(pages->indexOf(page)).center());
    QCOMPARE(pages->currentWidget(), page);
}

// chooseSaveFile returns whatever `answer` holds, and choosePngScale always returns pngScale.
// Tests set these fields before pressing a save control.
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
        // With PDF output and a file name, printing writes a file whose pages pdfPages can count.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        return true;
    }
};

// Installs the chooser for exactly the scope's lifetime. The destructor clears it even when a
// failing check returns early, so no later code reaches a destroyed chooser.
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
        // The surface sits at (1, 14) at 321×261, the image covers it exactly and starts hidden,
        // and the toolbar sits to the right at x = 330.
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
        // A constructor cannot use QVERIFY's early return, so a page that never appears aborts the
        // run instead.
        if (!QTest::qWaitForWindowExposed(&page))
            qFatal("page not shown");
    }
    // Finds the toolbar button by object name and clicks it, e.g. press("Line14") to save.
    void press(const char* name) { QTest::mouseClick(child<QToolButton>(bar, name), Qt::LeftButton); }
};

int pdfPages(const QByteArray& pdf)
{
    // Counts page objects only: each pattern needs a delimiter after "/Type /Page", so the "/Type
    // /Pages" tree node is not counted. A one-page file therefore gives 1.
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
        // A freshly set scene starts at scale 1 with no offset.
        QCOMPARE(surface.scale(), 1.0);
        QCOMPARE(surface.offset(), QPointF(0, 0));

        // The wheel zooms about the pointer: the chart point under it stays there.
        const QPoint at(90, 70);
        // `under` is the chart point beneath (90, 70) before zooming; after each wheel step it
        // must map back to the same widget point.
        const QPointF under = surface.toChart(at);
        sendWheel(&surface, at, 120);
        QCOMPARE(surface.scale(), ChartSurface::kZoomStep);
        QVERIFY(near(surface.toWidget(under), at));
        // From kZoomStep, two notches out divide by kZoomStep twice, which leaves 1/kZoomStep.
        sendWheel(&surface, at, -240);
        QVERIFY(std::abs(surface.scale() - 1 / ChartSurface::kZoomStep) < 1e-9);
        QVERIFY(near(surface.toWidget(under), at));

        // Ctrl+= and Ctrl+- zoom about the centre; Ctrl+0 fits the whole chart, centred.
        surface.setFocus();
        // Ctrl+= multiplies 1/kZoomStep by one step, which returns to 1.0.
        QTest::keyClick(&surface, Qt::Key_Equal, Qt::ControlModifier);
        QVERIFY(std::abs(surface.scale() - 1.0) < 1e-9);
        QTest::keyClick(&surface, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(surface.scale() < 1.0);
        QTest::keyClick(&surface, Qt::Key_0, Qt::ControlModifier);
        // After Ctrl+0 the chart bounds, mapped to the widget, must fit inside it and nearly fill
        // one side (over 390 of 400 or 290 of 300), centred.
        const QRectF shown = surface.viewTransform().mapRect(*surface.chartBounds());
        QVERIFY(QRectF(surface.rect()).contains(shown));
        QVERIFY(shown.width() > 390 || shown.height() > 290);
        QVERIFY(near(shown.center(), QRectF(surface.rect()).center()));

        // Middle drag and Space + left drag pan by the distance dragged.
        const QPointF before = surface.offset();
        drag(&surface, Qt::MiddleButton, {100, 100}, {130, 80});
        QVERIFY(near(surface.offset(), before + QPointF(30, -20)));
        QTest::keyPress(&surface, Qt::Key_Space);
        // Space held during a left drag pans instead of drawing: (200, 200) to (150, 210) adds
        // (-50, 10), so together with the earlier (30, -20) the offset has moved by (-20, -10).
        drag(&surface, Qt::LeftButton, {200, 200}, {150, 210});
        QTest::keyRelease(&surface, Qt::Key_Space);
        QVERIFY(near(surface.offset(), before + QPointF(-20, -10)));
        // Neither pan drag may leave a figure behind.
        QVERIFY(surface.figures().empty());

        // A resize puts the chart's centre back in the middle at the same scale.
        const double scale = surface.scale();
        // Resizing keeps the scale and puts the chart centre at the new widget centre, (300, 250)
        // for 600×500.
        surface.resize(600, 500);
        QCOMPARE(surface.scale(), scale);
        QVERIFY(near(surface.toWidget(surface.chartCentre()), QPointF(300, 250)));
        QVERIFY(fx.messages.empty());
    }

    void texts_too_small_to_read_leave_their_cells()
    {
        GuiFixture fx;
        ChartSurface surface;
        surface.resize(400, 300);
        surface.setScene(wideScene());
        surface.zoomBy(0.3, {200, 150}); // 16-pixel boxes of 11-pixel text: 3.3-pixel text
        const QImage small = surface.toImage();
        // The screen rectangle of label "101"'s yellow box at scale 0.3.
        const QRectF cell = surface.viewTransform().mapRect(QRectF(-200, 400, 40, 16));
        // The yellow cell is there, all of one colour: no text in it.
        const QRect inside = cell.toAlignedRect().adjusted(1, 1, -1, -1);
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                QCOMPARE(small.pixel(x, y), QColor(255, 255, 0).rgb());
        QVERIFY(fx.messages.empty());
    }

    void on_the_wheel_page_figures_stay_over_the_live_chart_across_zoom_and_page_switch()
    {
        GuiFixture fx;
        auto window = fx.openWindow();
        window->resize(1200, 800);
        WheelPage* page = window->wheelPage();
        showPage(*window, page);
        // Thirty circles, then btn26 builds the chart that the checks below draw over.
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
        // Zooming in and back to 1.0 must reproduce the arrow picture pixel for pixel.
        QCOMPARE(pb2->toImage(), withArrow);

        // Away to the matrix page and back: chart and figure are still there.
        showPage(*window, window->matrixPage());
        showPage(*window, page);
        QCOMPARE(pb2->toImage(), withArrow);

        // Fit shows the outermost ring whole.
        QTest::mouseClick(child<QToolButton>(page->toolbar(), "rztlbtnfit1"), Qt::LeftButton);
        // Fit must bring the whole chart bounds inside the widget while leaving the one figure in
        // place.
        QVERIFY(QRectF(pb2->rect()).contains(pb2->viewTransform().mapRect(*pb2->chartBounds())));
        QCOMPARE(int(pb2->figures().size()), 1);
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
        // steps[0] is the clean chart. Each stroke ends further right (x = 170, 190, 210, since
        // steps.size() is 1, 2, 3), so each picture differs from the last.
        std::vector<QImage> steps{clean};
        for (const char* tool : {"Line10", "Line9", "Line13"}) {
            QTest::mouseClick(child<QToolButton>(bar, tool), Qt::LeftButton);
            drag(surface, Qt::LeftButton, {30, 40}, {150 + int(steps.size()) * 20, 120});
            steps.push_back(surface->toImage());
            QVERIFY(steps.back() != steps[steps.size() - 2]);
        }
        // Line23 undoes: the first press restores steps[2], then steps[1], then the clean
        // steps[0], newest figure first.
        for (int i = 2; i >= 0; --i) {
            QTest::mouseClick(child<QToolButton>(bar, "Line23"), Qt::LeftButton);
            QCOMPARE(surface->toImage(), steps[std::size_t(i)]);
        }
        // One more undo with no figures left keeps the clean chart.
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
        // Installed by hand for this one save and cleared right after it, before the image is
        // read.
        setSaveFileChooser(&chooser);
        QTest::mouseClick(child<QToolButton>(bar, "Line14"), Qt::LeftButton);
        setSaveFileChooser(nullptr);
        const QImage saved(fx.file(QStringLiteral("whole.bmp")));
        QVERIFY(!saved.isNull());
        // The saved size must equal the whole chart area and be wider than the surface, so the
        // save covers more than the visible part.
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
        // whole.topLeft() is negative because the chart reaches left of and above its origin, so
        // negating it gives the file pixel of chart point (0, 0).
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
        // Ctrl+S must go through the same chooser and write a PNG at 100 %.
        QTest::keyClick(p.surface, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(QImage(fx.file("again.png")).size(), whole.size());
        // A non-empty printTo makes choosePrinter accept, so Ctrl+P prints into this PDF, which
        // must hold exactly one page.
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

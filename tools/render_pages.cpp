// Renders the main window once per tool page, and once more after each drawing button of the
// page, into PNG files: render_pages OUTDIR.
//
// It walks the tabs of the tool page control, so pages added later are picked up by
// themselves. Before a page is drawn, the sample inputs below are typed into those of its
// controls that exist; then the page is saved as OUTDIR/<page>.png and every drawing button
// found on it is clicked, the chart saved as OUTDIR/<page>-<button>.png. Everything runs in a
// fresh temporary directory, so neither settings nor node tables of the user are touched.

#include "app/TForm5.h"
#include "common/Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// File names of the pages by tab caption; a page not listed here is saved as page<tab>.png.
constexpr struct {
    const char* caption;
    const char* file;
} kPageFiles[] = {
    {"波动法则", "ratios"}, {"周期理论", "cycle"},   {"江恩四方形", "square"},
    {"九九格", "grid9"},    {"矩阵", "matrix"},      {"江恩六角形", "hexagon"},
    {"轮中轮", "wheel"},
};

// The buttons that draw or switch a chart, in the order they are clicked: the ratio diagrams,
// cycle, square, grid, matrix, hexagon and wheel.
constexpr const char* kDrawingButtons[] = {"btn1",  "btn2",  "btn3",  "btn7",  "btn10",
                                           "btn25", "btn14", "btn16", "btn29", "btn28",
                                           "btn19", "btn12", "btn21", "btn26"};

// Sample inputs, typed into the control of that name where the page has one: the worked
// examples of the README.
constexpr struct {
    const char* control;
    const char* value;
} kSampleInputs[] = {
    {"cbb1", "天"},          // cycle: one day per degree
    {"rzdtmpckr2", "09:30"}, // cycle: start 2017-03-21 09:30
    {"edt1", "3000"},        // price square: start 3000
    {"edt2", "10"},          //   step 10
    {"edt5", "1"},           // time square: every cell one day later
    {"cbb5", "天"},
    {"edt7", "3000"},        // nine-by-nine price grid: start 3000, step 10
    {"edt8", "10"},
    {"rzdtmpckr3", "2017-02-04"}, // nine-by-nine time grid: from 2017-02-04, every 10 days
    {"edt11", "10"},
    {"se112", "7"},          // matrix: cells large enough to read
    {"rzdtmpckr9", "09:30"}, // matrix: time run chart from 2017-03-21 09:30, one day a cell
    {"cbb10", "天"},
    {"se2", "3"},            // time hexagon: three rings, one day a number
    {"cbb9", "1天"},
    {"se6", "4"},            // wheel: four circles
    {"se7", "2023"},         //   counted from 2023
};

class PrintingMessages : public MessageSink {
public:
    void message(const QString& text) override { report("message", text); }
    void error(const QString& text) override { report("error", text); }

private:
    static void report(const char* kind, const QString& text)
    {
        std::fprintf(stderr, "render_pages: %s box: %s\n", kind, qPrintable(text));
    }
};

// Lets timers and deferred tasks (node tables, hints) run, as they would while a user looks.
void settle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    } while (clock.elapsed() < ms);
}

void typeInput(QWidget* control, const QString& value)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(value);
    else if (auto* spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(value.toInt());
    else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        const int index = combo->findText(value);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else if (combo->isEditable())
            combo->setEditText(value);
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(control)) {
        // "09:30" sets the time of a picker, "2017-02-04" its date.
        if (value.contains(QLatin1Char(':')))
            picker->setTime(QTime::fromString(value, QStringLiteral("HH:mm")));
        else
            picker->setDate(QDate::fromString(value, QStringLiteral("yyyy-MM-dd")));
    } else if (auto* check = qobject_cast<QCheckBox*>(control))
        check->setChecked(value == QLatin1String("1"));
}

QString pageFileName(const QString& caption, int tab)
{
    for (const auto& page : kPageFiles)
        if (caption == QString::fromUtf8(page.caption))
            return QString::fromLatin1(page.file);
    return QStringLiteral("page%1").arg(tab + 1);
}

// Prints "wrote PATH<TAB>CAPTION" for the picture index that scripts/render_pages.sh builds.
bool save(QWidget& window, const QString& path, const QString& caption)
{
    const bool ok = window.grab().save(path, "PNG");
    std::printf("%s %s\t%s\n", ok ? "wrote" : "FAILED", qPrintable(path), qPrintable(caption));
    std::fflush(stdout);
    return ok;
}

// "江恩六角形 · 时间六角形 · 计算节点": the page, the button's group box and the button.
QString buttonCaption(const QString& page, const QAbstractButton& button)
{
    QStringList parts{page};
    if (auto* box = qobject_cast<const QGroupBox*>(button.parentWidget()); box && !box->title().isEmpty())
        parts << box->title();
    parts << button.text().simplified().remove(QLatin1Char(' '));
    return parts.join(QStringLiteral(" · "));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("xinghengce"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_pages OUTDIR\n");
        return 2;
    }
    const QDir out(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "render_pages: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    QTemporaryDir work;
    if (!work.isValid() || !QDir::setCurrent(work.path())) {
        std::fprintf(stderr, "render_pages: no temporary directory\n");
        return 1;
    }
    PrintingMessages sink;
    setMessageSink(&sink);

    bool ok = true;
    {
        TForm5 window(work.path());
        window.show();
        settle(300);
        QTabWidget* pages = window.toolPages();
        for (int tab = 0; tab < pages->count(); ++tab) {
            pages->setCurrentIndex(tab);
            QWidget* page = pages->widget(tab);
            settle(200);
            for (const auto& input : kSampleInputs)
                if (auto* control = page->findChild<QWidget*>(QString::fromUtf8(input.control)))
                    typeInput(control, QString::fromUtf8(input.value));
            settle(100);
            const QString name = pageFileName(pages->tabText(tab), tab);
            ok = save(window, out.filePath(name + QStringLiteral(".png")), pages->tabText(tab)) && ok;
            for (const char* buttonName : kDrawingButtons) {
                auto* button = page->findChild<QAbstractButton*>(QString::fromLatin1(buttonName));
                if (!button || !button->isVisible())
                    continue;
                button->click();
                // Deferred node tables fire a second after a drawing.
                settle(1500);
                ok = save(window,
                          out.filePath(QStringLiteral("%1-%2.png").arg(name, QString::fromLatin1(buttonName))),
                          buttonCaption(pages->tabText(tab), *button))
                     && ok;
            }
        }
        window.hide();
    }
    setMessageSink(nullptr);
    return ok ? 0 : 1;
}

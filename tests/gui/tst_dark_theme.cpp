// Under a dark desktop theme every text of the window stays readable: on screenshots of every
// tool page, each text whose colour the program does not set itself stands out from its
// background by a contrast ratio of at least 4.5 : 1.
#include "GuiTestSupport.h"

#include "app/AppStyle.h"
#include "app/TForm5.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>

#include <cmath>

namespace {

// The palette a dark theme gives every application.
QPalette darkThemePalette()
{
    QPalette dark(QColor(53, 53, 53), QColor(45, 45, 45));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::BrightText, QPalette::ToolTipText, QPalette::PlaceholderText})
        dark.setColor(role, QColor(238, 238, 238));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::AlternateBase, QColor(40, 40, 40));
    dark.setColor(QPalette::ToolTipBase, QColor(30, 30, 30));
    return dark;
}

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text drawn in `rect`: the commonest colour is the background, the
// colour that differs most from it is the text's.
double textContrast(const QImage& shot, const QRect& rect)
{
    QHash<QRgb, int> counts;
    const QRect r = rect.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xFF000000u];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrast(background, it.key()));
    return best;
}

// Where a widget draws its text, in its own coordinates, or an empty rectangle when it shows
// none or shows it in a colour the program chose.
QRect themedTextRect(QWidget* w)
{
    const auto own = [w](QPalette::ColorRole role) { return (w->palette().resolveMask() >> role) & 1; };
    if (auto* group = qobject_cast<QGroupBox*>(w)) {
        if (group->title().isEmpty())
            return {};
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.textAlignment = group->alignment();
        return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    }
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text().isEmpty() || own(QPalette::WindowText) ? QRect() : label->rect();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text().isEmpty() || own(QPalette::ButtonText) || own(QPalette::WindowText)
                   ? QRect() : button->rect();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text().isEmpty() || own(QPalette::Text) ? QRect() : edit->rect().adjusted(2, 2, -2, -2);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return spin->text().isEmpty() || own(QPalette::Text) ? QRect() : spin->rect().adjusted(2, 2, -20, -2);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText().isEmpty() || own(QPalette::ButtonText) ? QRect()
                                                                          : combo->rect().adjusted(2, 2, -20, -2);
    return {};
}

}  // namespace

class DarkThemeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QApplication::setPalette(darkThemePalette());  // what the desktop's theme hands over
        useOwnLightStyle();                             // what the window's start does
    }

    void every_text_keeps_its_contrast_on_every_page()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        int checked = 0;
        QStringList faint;
        for (int page = 0; page < w->toolPages()->count(); ++page) {
            showToolPage(*w, page);
            const QImage shot = w->grab().toImage();
            for (QWidget* child : w->findChildren<QWidget*>()) {
                // A disabled control is greyed out on purpose.
                if (!child->isVisible() || !child->isEnabled())
                    continue;
                const QRect local = themedTextRect(child);
                if (local.isEmpty())
                    continue;
                const QRect rect(child->mapTo(w.get(), local.topLeft()), local.size());
                const double ratio = textContrast(shot, rect);
                ++checked;
                if (ratio < 4.5)
                    faint << QStringLiteral("%1 (%2) %3:1")
                                 .arg(w->toolPages()->tabText(page), child->objectName())
                                 .arg(ratio, 0, 'f', 1);
            }
        }
        QVERIFY2(checked > 100, qPrintable(QString::number(checked)));
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }

    void the_grid_page_group_titles_are_dark_on_their_panel()
    {
        GuiFixture fx;
        auto w = fx.openWindow();
        showToolPage(*w, 3);  // 九九格
        const QList<QGroupBox*> groups = w->toolPages()->currentWidget()->findChildren<QGroupBox*>();
        int titled = 0;
        for (QGroupBox* group : groups) {
            if (group->title().isEmpty())
                continue;
            ++titled;
            const QImage shot = group->grab().toImage();
            const double ratio = textContrast(shot, themedTextRect(group));
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2").arg(group->title()).arg(ratio)));
        }
        QVERIFY(titled >= 2);
    }
};

QTEST_MAIN(DarkThemeTest)
#include "tst_dark_theme.moc"

/*
 * Builds the widget beside the outer tab: a language button whose menu holds three exclusive
 * checkable choices saved through storeLanguage, and an about button that opens AboutDialog.
 */
#include "app/WindowCorner.h"

#include "app/AboutDialog.h"
#include "app/Translations.h"
#include "common/Messages.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {

QToolButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

QWidget* makeWindowCorner(QWidget* window)
{
    auto* corner = new QWidget(window);
    auto* layout = new QHBoxLayout(corner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* language = makeButton(corner, "languageButton", QStringLiteral("语言"),
                                QStringLiteral("界面语言 / Language（重新启动后生效）"));
    // InstantPopup opens the menu on the first click; the button has no action of its own.
    language->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(language);
    // A QActionGroup is exclusive by default, so checking one choice unchecks the others.
    auto* group = new QActionGroup(menu);
    const QString stored = storedLanguage();
    const struct {
        const char* name;
        QString text;
        QString code;
    } choices[] = {
        {"languageSystem", QStringLiteral("跟随系统 / System"), QString()},
        {"languageChinese", QStringLiteral("中文"), QStringLiteral("zh_CN")},
        {"languageEnglish", QStringLiteral("English"), QStringLiteral("en")},
    };
    for (const auto& c : choices) {
        QAction* action = menu->addAction(c.text);
        action->setObjectName(QString::fromUtf8(c.name));
        action->setCheckable(true);
        // An empty stored code checks "跟随系统"; a stored code matching none of the three leaves
        // every choice unchecked.
        action->setChecked(c.code == stored);
        group->addAction(action);
        // The code is captured by value because the choices array is gone once this function
        // returns. The notice appears only when the choice was stored; the checkmark moves at once
        // while the language changes at the next start.
        QObject::connect(action, &QAction::triggered, corner, [code = c.code] {
            if (storeLanguage(code))
                messages().message(QStringLiteral("界面语言将在重新启动后更改。\nThe language changes at the next start."));
        });
    }
    language->setMenu(menu);
    layout->addWidget(language);

    auto* about = makeButton(corner, "aboutButton", QStringLiteral("关于"),
                             QStringLiteral("关于星衡策；F1 打开使用说明"));
    QObject::connect(about, &QToolButton::clicked, window, [window] {
        // A new dialog on each click, deleted when closed; open() shows it window-modal and
        // returns at once.
        auto* box = new AboutDialog(window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
    layout->addWidget(about);
    return corner;
}
